// The gallery played through the real binary: drawings kept in the studio
// found from the title, newest first; one opened whole and closed; the way
// back; broken and stray files among the drawings; the strip a page at a time;
// and only the pages near the view with thumbnails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/play_script.h"
#include "support/render_fixture.h"

namespace gallery_test {
namespace {

namespace fs = std::filesystem;
using gwtest::PlayRun;
using nlohmann::json;

/// Runs the script with the writable folder given (kept across runs); extra arguments after.
PlayRun playIn(const std::string& name, std::string script, const fs::path& writable,
               std::vector<std::string> args = {}) {
  // Runs given the same folder see each other's drawings, which is how studio visits and a later
  // gallery visit are chained. Only the writable folder itself is made here; its drawings folder
  // is left to the test or the game.
  fs::create_directories(writable);
  args.insert(args.begin(), {"--writable", writable.string()});
  return gwtest::play(name, std::move(script), std::move(args));
}

// Searches depth first, a node before its children, so the first match in dump order wins. The
// pointer returned leads into the json passed in, which must outlive it; null means no such node
// at any depth.
const json* findKind(const json& nodes, const std::string& kind) {
  for (const json& n : nodes) {
    if (n.value("kind", "") == kind) return &n;
    // Indexing a const json needs the key to be there, so each node visited must carry a children
    // entry, even an empty one.
    if (const json* found = findKind(n["children"], kind)) return found;
  }
  return nullptr;
}

/// The strip's frames in their order on the strip: {tag (the drawing's number), visible, has a thumbnail}.
struct Frame {
  int number;
  bool visible;
  bool thumbnail;
};
// A dump without the strip gives an empty list rather than a failure here, so callers find out by
// comparing the numbers or the size.
std::vector<Frame> frames(const json& dump) {
  std::vector<Frame> out;
  const json* menu = findKind(dump["nodes"], "KelScrollingMenu");
  if (!menu) return out;
  for (const json& item : (*menu)["children"]) {
    // Only the frame's direct children are looked at. The picture must be a png from a drawings
    // folder, so other sprites on the frame do not count as a thumbnail.
    bool thumb = false;
    for (const json& child : item["children"])
      thumb |= child.value("kind", "") == "Sprite" && child.value("image", "").ends_with(".png") &&
               child.value("image", "").find("/drawings/") != std::string::npos;
    // Missing keys fall back to number 0 and not visible, values that the checks on real drawings
    // refuse.
    out.push_back({item.value("tag", 0), item.value("visible", false), thumb});
  }
  return out;
}
// Strip order is kept, so one comparison with a list checks the count, the numbers and
// newest-first order together.
std::vector<int> numbers(const json& dump) {
  std::vector<int> out;
  for (const Frame& f : frames(dump)) out.push_back(f.number);
  return out;
}

// Searching backwards from position 0 can only match at the very start, so this is a prefix test:
// "play x" counts for "play", "replay x" does not. Each match adds 1.
int countStarting(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& line : lines) n += line.rfind(text, 0) == 0;
  return n;
}

std::string bytesOf(const fs::path& path) {
  return gwtest::readText(path);
}

/// A drawing-shaped picture (3:4) of one colour.
void writeDrawing(const fs::path& path, int w = 48, int h = 64, uint8_t shade = 120) {
  // A failed ASSERT in a helper leaves only the helper; the calling test runs on with the failure
  // recorded. Shade sets the red channel alone, so drawings given different shades differ in their
  // pixels.
  ASSERT_TRUE(gwtest::writeTestPng(path.string(), gwtest::solidPixels(w, h, shade, 90, 200, 255)));
}

// The title's gallery button, where it lands: (150, 193), down from 1.9 s on (frame 115).
constexpr const char* kGalleryButton = "tap 150 193\n";
// The view is 768 wide and holds three frames of 256 each, so the first one is centred on x = 128.
constexpr const char* kFirstThumbnail = "tap 128 500\n";
constexpr const char* kBackButton = "tap 90 940\n";

// Three runs share one writable folder: two in the studio fill it, and the third walks from the
// title to the gallery, opens a drawing, closes it and goes back. Each dump is taken a few frames
// after its tap so the change has happened by then.
TEST(Gallery, TwoDrawingsKeptInTheStudioAreThereFromTheTitleNewestFirst) {
  gwtest::TempDir dir("gallery_two");
  const fs::path writable = dir / "writable";
  // Two visits to the studio, each leaving a picture behind: a stroke, then a stamp.
  const char* visits[] = {"wait 2\ndrag 80 500 680 500 30\nwait 2\ntap 680 720\nwait 3\n",
                          "wait 2\ntap 150 900\nwait 2\nback\nwait 3\n"};
  for (const char* visit : visits) {
    PlayRun studio = playIn("gallery_two_studio", visit, writable, {"--scene", "Design"});
    ASSERT_EQ(studio.exit_code, 0);
  }
  // The second file shows that the later visit took the next number instead of writing over the
  // first drawing.
  ASSERT_TRUE(fs::exists(writable / "drawings" / "0002.png"));
  // Both files are read before the gallery runs, to be compared with what is on disk after it.
  const std::string first = bytesOf(writable / "drawings" / "0001.png");
  const std::string second = bytesOf(writable / "drawings" / "0002.png");

  PlayRun run =
      playIn("gallery_two",
             std::string("wait 120\ndump {out}/title.json\n") + kGalleryButton +
                 "wait 3\ndump {out}/gallery.json\nscreenshot {out}/gallery.png\n" + kFirstThumbnail +
                 "wait 20\ndump {out}/open.json\n"
                 "screenshot {out}/open.png\n"
                 "tap 700 100\nwait 3\ndump {out}/closed.json\n" +
                 kBackButton + "wait 3\ndump {out}/back.json\n",
             writable);
  ASSERT_EQ(run.exit_code, 0);
  const json title = run.dump("title");
  const json* button = gwtest::findImage(title["nodes"], "Gallery_Button.png");
  ASSERT_NE(button, nullptr);
  // The script taps fixed coordinates. If the button is moved, this check names the cause, where
  // otherwise only the later gallery checks would fail.
  EXPECT_NEAR(button->value("x", 0.0), 150, 0.01);
  EXPECT_NEAR(button->value("y", 0.0), 193, 0.01);

  json gallery = run.dump("gallery");
  EXPECT_EQ(gallery["scene"], "Gallery");
  EXPECT_EQ(gallery["state"]["drawings"], 2);
  EXPECT_EQ(gallery["state"]["open"], 0);
  EXPECT_EQ(numbers(gallery), (std::vector<int>{2, 1}));
  for (const Frame& f : frames(gallery)) EXPECT_TRUE(f.visible && f.thumbnail) << f.number;

  json open = run.dump("open");
  EXPECT_EQ(open["state"]["open"], 2);  // the first on the strip: the newest
  const json* whole = gwtest::findImage(open["nodes"], (writable / "drawings" / "0002.png").string());
  EXPECT_NE(whole, nullptr) << "the drawing shown whole";
  EXPECT_EQ(run.dump("closed")["state"]["open"], 0);
  EXPECT_EQ(run.dump("closed")["scene"], "Gallery");
  EXPECT_EQ(run.dump("back")["scene"], "StartupScene");

  // The title's button, the thumbnail, the tap that closes and the back button each click once.
  EXPECT_EQ(countStarting(run.audioLines(), "play S_Object Select.m4a"), 4);
  // Looked at, never touched.
  EXPECT_EQ(bytesOf(writable / "drawings" / "0001.png"), first);
  EXPECT_EQ(bytesOf(writable / "drawings" / "0002.png"), second);
  // Comparing the two files would not notice an extra one, such as a stored thumbnail or a
  // leftover temporary file, so the folder's whole listing is checked too.
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(writable / "drawings"))
    kept.push_back(entry.path().filename());
  // A directory iterator gives no particular order, so the names are sorted before they are
  // compared.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"0001.png", "0002.png"}));
}

// Numbers 1 and 6 are good drawings, 2 to 5 are well named but unusable, and the rest have names
// that do not count. The gallery must show the first group, log one line for each of the second
// and stay silent about the third.
TEST(Gallery, BrokenFilesAreSkippedWithALineEachAndOtherNamesAreIgnored) {
  gwtest::TempDir dir("gallery_broken");
  const fs::path drawings = dir / "writable" / "drawings";
  fs::create_directories(drawings);
  writeDrawing(drawings / "0001.png", 768, 1024);
  writeDrawing(drawings / "0006.png", 48, 64, 30);
  // A healthy picture cut short after its header: only decoding finds it out.
  writeDrawing(drawings / "whole.tmp", 768, 1024, 200);
  // The bytes are kept in memory and the file is removed again, so the folder holds just the cases
  // under test. Half of them become 0004.png below.
  std::string whole = bytesOf(drawings / "whole.tmp");
  fs::remove(drawings / "whole.tmp");
  struct Broken {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // Each reason is matched as the start of what follows the path in the log line, so its wording
  // has to follow the game's message.
  const Broken broken[] = {
      {"0002.png", "these are not the bytes of a picture", "not a PNG picture"},
      {"0003.png", "", "not a PNG picture"},
      {"0004.png", whole.substr(0, whole.size() / 2), "not a whole PNG picture"},
  };
  // The unnamed stream is closed at the end of each statement, so the bytes are on disk before the
  // game starts. Binary mode keeps them exactly as given.
  for (const Broken& b : broken) std::ofstream(drawings / b.name, std::ios::binary) << b.bytes;
  writeDrawing(drawings / "0005.png", 100, 100);  // a picture, but no drawing's shape
  // Names the studio never writes.
  for (const char* stray : {"notes.png", "0007.png.tmp", "12.png", "00008.png", "0009.PNG", "0010.jpg"})
    writeDrawing(drawings / stray);
  // Its name is a valid drawing name, so only a check of the entry's type can leave it out. It
  // must not be logged either, or the count of four errors below would become five.
  fs::create_directories(drawings / "0011.png");  // a folder
  std::string before_six = bytesOf(drawings / "0006.png");

  PlayRun run =
      playIn("gallery_broken", "wait 3\ndump {out}/gallery.json\n", dir / "writable", {"--scene", "Gallery"});
  ASSERT_EQ(run.exit_code, 0);
  json gallery = run.dump("gallery");
  EXPECT_EQ(gallery["state"]["drawings"], 2);
  EXPECT_EQ(numbers(gallery), (std::vector<int>{6, 1}));
  const std::vector<std::string> log = run.logLines();
  // Three from the table of broken files and one for 0005.png, which decodes but has the wrong
  // shape.
  EXPECT_EQ(countStarting(log, "ERROR: Gallery: skipped "), 4);
  for (const Broken& b : broken)
    EXPECT_EQ(countStarting(log, "ERROR: Gallery: skipped " + (drawings / b.name).string() + ": " + b.why), 1)
        << b.name;
  EXPECT_EQ(countStarting(log, "ERROR: Gallery: skipped " + (drawings / "0005.png").string() +
                                   ": 100x100 is no drawing's size"),
            1);
  EXPECT_EQ(countStarting(log, "ERROR: "), 4) << "one line a file, and none for the names ignored";
  // Nothing changed or deleted, the broken ones neither.
  EXPECT_EQ(bytesOf(drawings / "0002.png"), broken[0].bytes);
  // Index 2 is the entry for 0004.png, the picture cut in half.
  EXPECT_EQ(bytesOf(drawings / "0004.png"), broken[2].bytes);
  EXPECT_EQ(bytesOf(drawings / "0006.png"), before_six);
}

// Each case starts in the gallery, dumps its first frames, plays its own script and dumps again. A
// row therefore needs only the steps in between and the scene and open drawing expected at the
// end.
TEST(Gallery, NoDrawingsShowTheEmptyFrameAndEveryWayBackLeadsToTheTitle) {
  struct Case {
    const char* name;
    bool drawing;
    std::string script;  // from the gallery's first frames
    const char* scene;   // where it ends
    int open;            // of the gallery at the end
  };
  const Case cases[] = {
      {"empty_back_key", false, "back\nwait 3\n", "StartupScene", 0},
      {"empty_back_button", false, std::string(kBackButton) + "wait 3\n", "StartupScene", 0},
      {"empty_tap_elsewhere", false, "tap 384 500\nwait 3\n", "Gallery", 0},
      // With a drawing open, the back button only closes it; the back key leads home all the same.
      {"open_back_key", true, std::string(kFirstThumbnail) + "wait 3\nback\nwait 3\n", "StartupScene", 0},
      {"open_back_button", true, std::string(kFirstThumbnail) + "wait 3\n" + kBackButton + "wait 3\n",
       "Gallery", 0},
      {"open_back_button_twice", true,
       std::string(kFirstThumbnail) + "wait 3\n" + kBackButton + "wait 3\n" + kBackButton + "wait 3\n",
       "StartupScene", 0},
      {"open_stays", true, std::string(kFirstThumbnail) + "wait 3\n", "Gallery", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case keeps the drawing written for one from showing up in another.
    gwtest::TempDir dir(std::string("gallery_") + c.name);
    // Without a drawing the drawings folder is not made at all, so the empty cases start from a
    // missing folder, as on a first launch.
    if (c.drawing) {
      fs::create_directories(dir / "writable" / "drawings");
      writeDrawing(dir / "writable" / "drawings" / "0001.png");
    }
    PlayRun run = playIn(
        std::string("gallery_") + c.name,
        "wait 3\ndump {out}/first.json\nscreenshot {out}/first.png\n" + c.script + "dump {out}/end.json\n",
        dir / "writable", {"--scene", "Gallery"});
    ASSERT_EQ(run.exit_code, 0);
    json first = run.dump("first");
    EXPECT_EQ(first["state"]["drawings"], c.drawing ? 1 : 0);
    // Two truth values are compared, so the empty picture must be there without drawings and must
    // be gone as soon as there is one.
    EXPECT_EQ(gwtest::findImage(first["nodes"], "Gallery_Empty.png") != nullptr, !c.drawing);
    EXPECT_EQ(findKind(first["nodes"], "Label"), nullptr) << "no words";
    json end = run.dump("end");
    EXPECT_EQ(end["scene"], c.scene);
    // The open count belongs to the gallery's own state, so it is read only when the run ends
    // there; for cases ending on the title the column is not used.
    if (end["scene"] == "Gallery") {
      EXPECT_EQ(end["state"]["open"], c.open);
    }
  }
}

TEST(Gallery, SoundSwitchedOffOnTheTitleStaysOff) {
  gwtest::TempDir dir("gallery_quiet");
  fs::create_directories(dir / "writable" / "drawings");
  writeDrawing(dir / "writable" / "drawings" / "0001.png");
  PlayRun run =
      playIn("gallery_quiet",
             std::string("wait 130\ntap 618 193\nwait 5\n") + kGalleryButton + "wait 3\n" + kFirstThumbnail +
                 "wait 3\ntap 400 400\nwait 3\n" + kBackButton + "wait 3\ndump {out}/end.json\n",
             dir / "writable");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("end")["scene"], "StartupScene");
  EXPECT_EQ(run.dump("end")["state"]["music"], 0);
  std::vector<std::string> audio = run.audioLines();
  // The index of the line that silences the effects, negative if there is none. Lines before it
  // belong to the time when sound was still on and are not checked.
  int off = gwtest::findAudio(audio, "effectsVolume 0");
  ASSERT_GE(off, 0);
  for (size_t i = static_cast<size_t>(off); i < audio.size(); ++i) {
    EXPECT_NE(audio[i], "musicResume") << i;
    // Reads as: if the line sets the effects volume, it must set it to 0. A line such as
    // "effectsVolume 1" fails, while lines about anything else pass.
    EXPECT_TRUE(audio[i].rfind("effectsVolume", 0) != 0 || audio[i] == "effectsVolume 0") << audio[i];
  }
}

// Eight drawings at three a page make pages 0, 1 and 2, the last holding two. All cases share one
// folder, and every run starts afresh on page 0.
TEST(Gallery, TheStripTurnsAPageAtATime) {
  gwtest::TempDir dir("gallery_pages");
  fs::create_directories(dir / "writable" / "drawings");
  for (int n = 1; n <= 8; ++n) {
    char name[16];
    // Padding to four digits gives the names the gallery accepts: 1 becomes 0001.png.
    std::snprintf(name, sizeof name, "%04d.png", n);
    writeDrawing(dir / "writable" / "drawings" / name, 48, 64, static_cast<uint8_t>(n * 20));
  }
  struct Case {
    const char* name;
    std::string drags;
    int page;
  };
  // Directions are those of the finger: dragging left brings the next page, dragging right the one
  // before. The wait after each drag lets the strip come to rest before the next one starts.
  const std::string left = "drag 600 500 300 500 15\nwait 20\n", right = "drag 200 500 500 500 15\nwait 20\n";
  // Besides plain turns, the table holds the limits: both ends stop the strip, 25 pixels are too
  // few to turn it, a drag at y = 900 misses it, and a fast 300 pixel drag still turns just one
  // page.
  const Case cases[] = {
      {"one_left", left, 1},
      {"two_left", left + left, 2},
      {"past_the_end", left + left + left, 2},  // three pages for eight drawings
      {"before_the_start", right, 0},
      {"left_then_right", left + right, 0},
      {"short_drag_settles_back", "drag 600 500 575 500 10\nwait 20\n", 0},
      {"outside_the_strip", "drag 600 900 100 900 15\nwait 20\n", 0},
      {"quick_drag", "drag 700 500 400 500 4\nwait 20\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRun run =
        playIn(std::string("gallery_pages_") + c.name, "wait 3\n" + c.drags + "dump {out}/end.json\n",
               dir / "writable", {"--scene", "Gallery"});
    ASSERT_EQ(run.exit_code, 0);
    json end = run.dump("end");
    EXPECT_EQ(end["state"]["page"], c.page);
    EXPECT_EQ(end["state"]["open"], 0) << "a drag opens nothing";
    const json* menu = findKind(end["nodes"], "KelScrollingMenu");
    ASSERT_NE(menu, nullptr);
    // At rest on the page: its first frame at x = 128 on screen (gap / 2 + half a frame).
    const double half = 8 * 256 / 2.0;
    // The strip is 8 * 256 = 2048 wide and placed by its middle, so page 0 rests at x = 1024, page
    // 1 at 256 and page 2 at -512.
    EXPECT_NEAR(menu->value("x", 0.0), half - c.page * 768, 0.01);
    // No action left means the strip has stopped moving. The default of -1 makes a dump without
    // the key fail.
    EXPECT_EQ(menu->value("actions", -1), 0);
  }
}

// Forty drawings fill pages 0 to 13, enough that page 5 has pages beyond the near range on both
// sides.
TEST(Gallery, OnlyThePagesNearTheViewHaveThumbnails) {
  gwtest::TempDir dir("gallery_near");
  fs::create_directories(dir / "writable" / "drawings");
  constexpr int kDrawings = 40;
  for (int n = 1; n <= kDrawings; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", n);
    writeDrawing(dir / "writable" / "drawings" / name);
  }
  std::string script = "wait 3\ndump {out}/start.json\n";
  // One drag turns one page, so five of them lead from page 0 to page 5.
  for (int i = 0; i < 5; ++i) script += "drag 600 500 300 500 15\nwait 20\n";
  script += "wait 30\ndump {out}/page5.json\n";
  PlayRun run = playIn("gallery_near", script, dir / "writable", {"--scene", "Gallery"});
  ASSERT_EQ(run.exit_code, 0);
  struct Expect {
    const char* dump;
    int page;
  };
  for (const Expect& e : {Expect{"start", 0}, Expect{"page5", 5}}) {
    SCOPED_TRACE(e.dump);
    json d = run.dump(e.dump);
    EXPECT_EQ(d["state"]["drawings"], kDrawings);
    EXPECT_EQ(d["state"]["page"], e.page);
    std::vector<Frame> all = frames(d);
    ASSERT_EQ(all.size(), static_cast<size_t>(kDrawings));
    // With the newest first, index 0 is number 40, and page 5 holds indexes 15 to 17, which are
    // numbers 25 to 23.
    EXPECT_EQ(all.front().number, kDrawings);
    for (int i = 0; i < kDrawings; ++i) {
      const int page = i / 3;
      SCOPED_TRACE(i);
      // The page shown has its thumbnails (its neighbours' are on their way); none beyond two pages.
      if (page == e.page) {
        EXPECT_TRUE(all[i].thumbnail && all[i].visible);
      }
      // Pages one or two away are left unchecked, as their thumbnails may or may not have arrived.
      // On page 5 that leaves pages 0 to 2 and 8 to 13, which must have none.
      if (std::abs(page - e.page) > 2) {
        EXPECT_FALSE(all[i].thumbnail);
        EXPECT_FALSE(all[i].visible);
      }
    }
  }
}

}  // namespace
}  // namespace gallery_test

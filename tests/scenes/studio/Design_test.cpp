// The drawing studio played through the real binary: painting, the eraser and
// the rainbow pen seen in screenshots, the strips and their buttons, stickers
// dropped, dragged and pinched, the saved picture behind the canvas and the
// ways out. Screenshots stay in <test dir>/e2e-out/studio_*/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/pack_check.h"
#include "support/play_script.h"
#include "support/render_fixture.h"
#include "support/script_text.h"

namespace design_test {
namespace {

using gwtest::PlayRun;
using nlohmann::json;

// Screen places (design units, y up). Colour k of the strip at its start: x = 33 + 66 (k - 1).
constexpr int kStripY = 190;
constexpr int kEraserX = 33, kRainbowX = 99, kColour5X = 297;
constexpr int kBarY = 65;
constexpr int kBarX[6] = {0, 114, 249, 384, 519, 654};  // category k
constexpr int kBrush5X = 333;
constexpr int kFirstStickerTag = 999999;

// Builds a play script line by line.
class Script : public gwtest::script_text::ScriptLines<Script> {
 public:
  /// Moves the finger one step a frame from where it is by (dx, dy) per step.
  Script& walk(int& x, int& y, int dx, int dy, int steps, int id = 0) {
    for (int i = 0; i < steps; ++i) {
      x += dx, y += dy;
      move(x, y, id).wait(1);
    }
    return *this;
  }
};

// Plays the studio; `saved` (when not empty) is written as the saved picture before the start; `writable`
// (when not empty) is a writable directory kept from run to run instead of the run's own.
PlayRun playStudio(const std::string& name, const Script& script, const std::string& saved = "",
                   std::filesystem::path writable = {}) {
  PlayRun run;
  run.out = std::filesystem::current_path() / "e2e-out" / name;
  std::filesystem::remove_all(run.out);
  if (writable.empty()) writable = run.out / "writable";
  std::filesystem::create_directories(run.out);
  std::filesystem::create_directories(writable);
  if (!saved.empty()) std::filesystem::copy_file(saved, writable / "Image_Save.png");
  std::string text = script.str();
  for (size_t at; (at = text.find("{out}")) != std::string::npos;) text.replace(at, 5, run.out.string());
  std::ofstream(run.out / "play.script") << text;
  run.exit_code =
      gwtest::runGrinwell({"--headless", "--scene", "Design", "--seed", "7", "--script",
                           (run.out / "play.script").string(), "--log", (run.out / "log.txt").string(),
                           "--audio-log", (run.out / "audio.txt").string(), "--writable", writable.string()},
                          (run.out / "stderr.txt").string());
  return run;
}

const json& layer(const json& dump) {
  return dump["nodes"][0];
}
// The first top-level child of the layer with the image.
json sprite(const json& dump, const std::string& image) {
  for (const json& n : layer(dump)["children"])
    if (n.value("image", "") == image) return n;
  return json();
}
json byTag(const json& dump, int tag) {
  for (const json& n : layer(dump)["children"])
    if (n.value("tag", 0) == tag) return n;
  return json();
}
json brush(const json& dump) {
  return layer(dump)["children"][0];  // the only child below the picture
}
json strip(const json& dump, const char* name) {
  return dump["state"][name];
}
// The k-th button (from 1) of the n-th strip (from 0: tinted pencils, colour buttons, brushes, buttons,
// stickers).
json stripItem(const json& dump, int n, int k) {
  int seen = 0;
  for (const json& c : layer(dump)["children"])
    if (c.value("kind", "") == "KelScroll" && seen++ == n) return c["children"][0]["children"][k - 1];
  return json();
}
std::vector<int> rgb(const json& node) {
  return node["color"].get<std::vector<int>>();
}
std::vector<int> state(const json& dump, const char* name) {
  return dump["state"][name].get<std::vector<int>>();
}

// A pixel of a screenshot at a design point (y up).
struct Rgb {
  int r, g, b;
};
Rgb pixel(const gwtest::PngImage& png, int x, int y) {
  const unsigned char* p = png.at(x, png.height - 1 - y);
  return {p[0], p[1], p[2]};
}
gwtest::PngImage screenshot(const PlayRun& run, const std::string& name) {
  gwtest::PngImage png;
  EXPECT_TRUE(gwtest::readPng(run.out / (name + ".png"), png)) << name;
  return png;
}
::testing::AssertionResult near(Rgb got, Rgb want, int tolerance) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.r << "," << got.g << "," << got.b << ") is not near ("
                                       << want.r << "," << want.g << "," << want.b << ")";
}
int count(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0;
  return n;
}

class DesignPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gwtest::packBesideBinaryHas("Background_Drawing.png"))
      GW_MISSING_PACK("no asset pack next to the binary");
  }
};

TEST_F(DesignPlay, PaintsWithColoursEraserRainbowAndBrushes) {
  Script s;
  s.wait(2).dump("entry").shot("entry");
  s.tap(150, 900).wait(2).dump("tap");                     // one red stamp
  s.drag(80, 500, 680, 500, 30).wait(2);                   // a red line across
  s.tap(kEraserX, kStripY).wait(2).dump("eraser");         // eraser before any colour
  s.drag(300, 420, 300, 580, 16).wait(2);                  // rubs through the line
  s.tap(kRainbowX, kStripY).wait(2).dump("rainbow_pen");   // the rainbow pen
  s.drag(100, 400, 600, 400, 25).wait(2).dump("rainbow");  // 25 moves of 20 units
  s.tap(kColour5X, kStripY).wait(2).dump("colour5");
  s.drag(600, kStripY, 400, kStripY, 40).wait(10).dump("scrolled");  // slow pull to the left: no press
  s.tap(559, kStripY).wait(2).dump("colour12");                      // colour 12, moved 200 to the left
  s.tap(kBarX[1], kBarY).wait(3).dump("colours_again");
  s.tap(kBarX[2], kBarY).wait(3).tap(kBrush5X, kStripY).wait(2).dump("brush5");
  s.drag(100, 650, 600, 650, 25).wait(2).shot("painted").dump("painted");
  PlayRun run = playStudio("studio_paint", s);
  ASSERT_EQ(run.exit_code, 0);

  json entry = run.dump("entry");
  EXPECT_EQ(entry["scene"], "Design");
  json b = brush(entry);
  EXPECT_EQ(b["image"], "Main_Brush_1.png");
  EXPECT_EQ(b["z"], -1);
  EXPECT_EQ(rgb(b), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(sprite(entry, "Background_Drawing.png")["x"], 384);
  EXPECT_EQ(layer(entry)["children"][2]["kind"], "RenderTexture");
  EXPECT_EQ(layer(entry)["children"][2]["width"], 768);
  EXPECT_EQ(sprite(entry, "Setting_Home.png")["z"], 10);
  EXPECT_NEAR(sprite(entry, "Mainpanel.png")["scaleX"].get<double>(), 1.2, 1e-6);
  EXPECT_NEAR(sprite(entry, "panel_down.png")["scaleY"].get<double>(), 1.15, 1e-6);
  EXPECT_EQ(state(entry, "currentColor"), (std::vector<int>{38, 43, 26}));  // left by the build
  EXPECT_EQ(rgb(stripItem(entry, 0, 5)), (std::vector<int>{100, 150, 236}));
  EXPECT_EQ(stripItem(entry, 1, 5)["image"], "pencil-icon02.png");
  for (const char* name : {"Paint1_Button_Panel_Menu", "Paint2_Button_Panel_Menu"}) {
    EXPECT_TRUE(strip(entry, name)["visible"].get<bool>()) << name;
    EXPECT_TRUE(strip(entry, name)["touchable"].get<bool>()) << name;
    EXPECT_EQ(strip(entry, name)["x"], 792) << name;
  }
  for (const char* name :
       {"Brush_Button_Panel_Menu", "Buttons_Button_Panel_Menu", "Stickers_Button_Panel_Menu"}) {
    EXPECT_FALSE(strip(entry, name)["visible"].get<bool>()) << name;
    EXPECT_FALSE(strip(entry, name)["touchable"].get<bool>()) << name;
  }

  // A tap leaves one stamp and does not move the rainbow.
  EXPECT_EQ(state(run.dump("tap"), "rainbowColor"), (std::vector<int>{255, 0, 0}));
  json eraser = run.dump("eraser");
  EXPECT_EQ(eraser["state"]["brushBlend"], "eraser");
  EXPECT_EQ(rgb(brush(eraser)), (std::vector<int>{38, 43, 26}));
  EXPECT_GT(stripItem(eraser, 1, 1)["y"].get<double>(), 0);  // the button hops ...
  EXPECT_GT(stripItem(eraser, 0, 1)["y"].get<double>(), 0);  // ... with the picture under it
  json pen = run.dump("rainbow_pen");
  EXPECT_EQ(pen["state"]["brushBlend"], "normal");
  EXPECT_TRUE(pen["state"]["multiColor"].get<bool>());
  // 25 moves of 21 stamps each: round red → blue and 15 steps towards cyan.
  json rainbow = run.dump("rainbow");
  EXPECT_EQ(state(rainbow, "rainbowColor"), (std::vector<int>{0, 15, 255}));
  EXPECT_EQ(rainbow["state"]["rainbowPhase"], 3);
  EXPECT_EQ(rgb(brush(rainbow)), (std::vector<int>{0, 15, 255}));
  json colour5 = run.dump("colour5");
  EXPECT_FALSE(colour5["state"]["multiColor"].get<bool>());
  EXPECT_EQ(rgb(brush(colour5)), (std::vector<int>{100, 150, 236}));
  EXPECT_EQ(state(colour5, "rainbowColor"), (std::vector<int>{0, 15, 255}));

  // The two colour strips move together; the pull pressed nothing.
  json scrolled = run.dump("scrolled");
  EXPECT_EQ(strip(scrolled, "Paint1_Button_Panel_Menu")["x"], 592);
  EXPECT_EQ(strip(scrolled, "Paint2_Button_Panel_Menu")["x"], 592);
  EXPECT_EQ(state(scrolled, "currentColor"), (std::vector<int>{100, 150, 236}));
  EXPECT_EQ(state(run.dump("colour12"), "currentColor"), (std::vector<int>{120, 236, 50}));
  json again = run.dump("colours_again");
  EXPECT_EQ(strip(again, "Paint1_Button_Panel_Menu")["x"], 792);
  EXPECT_TRUE(strip(again, "Paint2_Button_Panel_Menu")["visible"].get<bool>());
  json brush5 = run.dump("brush5");
  EXPECT_EQ(brush(brush5)["image"], "Main_Brush_5.png");
  EXPECT_EQ(rgb(brush(brush5)), (std::vector<int>{120, 236, 50}));
  EXPECT_EQ(brush5["state"]["category"], 2);
  EXPECT_TRUE(strip(brush5, "Brush_Button_Panel_Menu")["touchable"].get<bool>());
  EXPECT_FALSE(strip(brush5, "Paint2_Button_Panel_Menu")["visible"].get<bool>());
  EXPECT_FALSE(strip(brush5, "Paint2_Button_Panel_Menu")["touchable"].get<bool>());
  // Seven presses, each with its sound; the pull made none.
  EXPECT_EQ(count(run.audioLines(), "play S_Scissor.m4a"), 7);

  gwtest::PngImage before = screenshot(run, "entry"), after = screenshot(run, "painted");
  ASSERT_GT(after.width, 0);
  EXPECT_TRUE(near(pixel(after, 150, 900), {255, 0, 0}, 40));             // the tap's stamp
  EXPECT_TRUE(near(pixel(after, 195, 900), pixel(before, 195, 900), 2));  // only one, and small
  EXPECT_TRUE(near(pixel(after, 500, 500), {255, 0, 0}, 40));             // the red line
  EXPECT_TRUE(near(pixel(after, 300, 500), pixel(before, 300, 500), 2));  // rubbed out again
  Rgb start = pixel(after, 140, 400), end = pixel(after, 590, 400);       // the rainbow runs red → blue
  EXPECT_GT(start.r, 200);
  EXPECT_LT(start.b, 120);
  EXPECT_GT(end.b, 200);
  EXPECT_LT(end.r, 100);
  EXPECT_TRUE(near(pixel(after, 350, 650), {120, 236, 50}, 16));  // the heart brush in colour 12
}

TEST_F(DesignPlay, ACategoryPressPutsACoastingStripBackAtItsStart) {
  // A quick pull to the left (50 units a frame) makes the strip coast on for 0.2 s after the lift;
  // the category press comes in the first frame of the coast.
  struct Case {
    const char* name;
    int before;  // category shown for the flick
    int after;   // category pressed while the strip coasts
    const char* strip;
  };
  const Case cases[] = {{"colours_then_brushes", 1, 2, "Paint2_Button_Panel_Menu"},
                        {"colours_again", 1, 1, "Paint1_Button_Panel_Menu"},
                        {"brushes_then_colours", 2, 1, "Brush_Button_Panel_Menu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script s;
    s.wait(2).tap(kBarX[c.before], kBarY).wait(3).dump("start");
    s.drag(600, kStripY, 400, kStripY, 4).dump("flicked");
    s.tap(kBarX[c.after], kBarY).wait(20).dump("pressed").shot("pressed");
    PlayRun run = playStudio(std::string("studio_coast_") + c.name, s);
    ASSERT_EQ(run.exit_code, 0);
    const double start = strip(run.dump("start"), c.strip)["x"].get<double>();
    EXPECT_LT(strip(run.dump("flicked"), c.strip)["x"].get<double>(), start - 150);
    json pressed = run.dump("pressed");
    EXPECT_EQ(strip(pressed, c.strip)["x"].get<double>(), start);
    // The two colour strips move as one.
    EXPECT_EQ(strip(pressed, "Paint1_Button_Panel_Menu")["x"],
              strip(pressed, "Paint2_Button_Panel_Menu")["x"]);
  }
}

TEST_F(DesignPlay, StickersDropDragAndPinch) {
  Script s;
  s.wait(2).tap(kBarX[3], kBarY).wait(3);
  s.tap(50, kStripY).wait(1).dump("dropped").wait(35).dump("landed");
  s.tap(650, kStripY).wait(1).dump("dropped_right").wait(35);  // a sticker near the strip's right end
  // Both lie at the same place: a finger takes the later one up and to the right, back a little, then
  // down towards the panels.
  int x = 370, y = 450;
  s.down(x, y).wait(1).dump("picked");
  s.walk(x, y, 10, 13, 15).dump("dragged");
  s.walk(x, y, -10, 0, 6).dump("back_left");
  s.walk(x, y, 0, -25, 16).dump("over_panels").up(x, y).wait(2);
  // Two fingers on the first sticker spread apart.
  int x0 = 340, y0 = 450, x1 = 400, y1 = 450;
  s.down(x0, y0, 0).wait(1).down(x1, y1, 1).wait(1).dump("two_down");
  s.walk(x1, y1, 5, 0, 24, 1).dump("pinched");
  s.up(x1, y1, 1).wait(1).walk(x0, y0, -8, 0, 5, 0).dump("one_left").up(x0, y0, 0).wait(1).dump("all_up");
  // Two fingers on bare canvas: the second finger's touch paints nothing.
  s.down(150, 850, 0).wait(1).down(250, 850, 1).wait(1).dump("two_on_canvas");
  s.up(250, 850, 1).wait(1).up(150, 850, 0).wait(2).shot("before_clear");
  s.tap(kBarX[5], kBarY).wait(2).dump("cleared").shot("cleared");
  s.tap(50, kStripY).wait(2).dump("after_clear");
  s.drag(150, kStripY, 160, kStripY, 2).wait(1).dump("short_pull");  // a little travel still presses
  PlayRun run = playStudio("studio_stickers", s);
  ASSERT_EQ(run.exit_code, 0);

  json dropped = run.dump("dropped");
  json first = byTag(dropped, kFirstStickerTag);
  EXPECT_EQ(first["image"], "Category1_Clip_Art_1.png");
  EXPECT_EQ(first["x"], 50);  // where the finger was lifted
  EXPECT_EQ(first["y"], kStripY);
  EXPECT_EQ(dropped["state"]["stickerCount"], 1);
  json landed = byTag(run.dump("landed"), kFirstStickerTag);
  EXPECT_EQ(landed["x"], 370);
  EXPECT_EQ(landed["y"], 450);
  json right = byTag(run.dump("dropped_right"), kFirstStickerTag + 1);
  EXPECT_EQ(right["image"], "Category1_Clip_Art_7.png");
  EXPECT_EQ(right["x"], 650);

  EXPECT_EQ(run.dump("picked")["state"]["selectedSticker"], kFirstStickerTag + 1);  // the later one
  json dragged = run.dump("dragged");
  EXPECT_EQ(byTag(dragged, kFirstStickerTag + 1)["x"], 520);
  EXPECT_EQ(byTag(dragged, kFirstStickerTag + 1)["y"], 645);
  EXPECT_TRUE(byTag(dragged, kFirstStickerTag + 1)["flipX"].get<bool>());  // faces right
  EXPECT_EQ(byTag(dragged, kFirstStickerTag)["x"], 370);
  EXPECT_FALSE(byTag(run.dump("back_left"), kFirstStickerTag + 1)["flipX"].get<bool>());
  json low = byTag(run.dump("over_panels"), kFirstStickerTag + 1);
  EXPECT_EQ(low["x"], 460);
  EXPECT_EQ(low["y"], 320);  // the last point above the panels

  json two = run.dump("two_down");
  EXPECT_EQ(two["state"]["selectedSticker"], kFirstStickerTag);
  EXPECT_EQ(two["state"]["touchMode"], 2);
  json pinched = byTag(run.dump("pinched"), kFirstStickerTag);
  EXPECT_FLOAT_EQ(pinched["scaleX"].get<float>(), 1.5f);  // held at the limit
  EXPECT_FLOAT_EQ(pinched["scaleY"].get<float>(), 1.5f);
  // Between the fingers while growing (385 at 1.5), then half of each further step while the moving
  // finger is still on it (to 470 inclusive).
  EXPECT_NEAR(pinched["x"].get<double>(), 405, 1e-3);
  EXPECT_NEAR(pinched["y"].get<double>(), 450, 1e-3);
  // One finger up: the other still holds the sticker and moves nothing.
  json one = run.dump("one_left");
  EXPECT_EQ(one["state"]["touchMode"], 2);
  EXPECT_EQ(byTag(one, kFirstStickerTag)["x"], pinched["x"]);
  EXPECT_EQ(run.dump("all_up")["state"]["selectedSticker"], 0);
  EXPECT_EQ(run.dump("all_up")["state"]["touchMode"], 1);
  EXPECT_EQ(run.dump("two_on_canvas")["state"]["touchMode"], 2);

  json cleared = run.dump("cleared");
  for (int n = 0; n < 2; ++n) EXPECT_GT(byTag(cleared, kFirstStickerTag + n)["x"].get<double>(), 5e7) << n;
  EXPECT_EQ(cleared["state"]["category"], 5);
  EXPECT_TRUE(strip(cleared, "Buttons_Button_Panel_Menu")["visible"].get<bool>());  // panels stay
  json after = run.dump("after_clear");
  EXPECT_EQ(after["state"]["stickerCount"], 3);
  EXPECT_EQ(byTag(after, kFirstStickerTag + 2)["image"], "Category1_Clip_Art_1.png");
  json pulled = run.dump("short_pull");
  EXPECT_EQ(byTag(pulled, kFirstStickerTag + 3)["image"], "Category1_Clip_Art_2.png");
  EXPECT_EQ(byTag(pulled, kFirstStickerTag + 3)["x"], 160);
  EXPECT_EQ(pulled["state"]["getposX"], 160);

  gwtest::PngImage painted = screenshot(run, "before_clear"), clean = screenshot(run, "cleared");
  ASSERT_GT(clean.width, 0);
  EXPECT_TRUE(near(pixel(painted, 150, 850), {255, 0, 0}, 40));            // the first finger's stamp
  EXPECT_TRUE(near(pixel(painted, 250, 850), pixel(clean, 250, 850), 2));  // none for the second
  EXPECT_FALSE(near(pixel(clean, 150, 850), {255, 0, 0}, 40));
  // The finger on the stickers painted nothing on its way.
  EXPECT_TRUE(near(pixel(painted, 420, 520), pixel(clean, 420, 520), 2));
}

TEST_F(DesignPlay, SavedPictureBehindTheCanvasAndHomeButton) {
  gwtest::TempDir dir("studio_saved");
  std::string saved = (dir / "Image_Save.png").string();
  ASSERT_TRUE(gwtest::writeTestPng(saved, gwtest::solidPixels(768, 1024, 40, 90, 200, 255)));
  Script s;
  s.wait(2).dump("entry").drag(200, 600, 560, 600, 20).wait(2);
  s.tap(kEraserX, kStripY).wait(2).drag(380, 680, 380, 520, 16).wait(2).shot("erased");
  s.tap(680, 720).wait(3).dump("home");
  PlayRun run = playStudio("studio_saved", s, saved);
  ASSERT_EQ(run.exit_code, 0);
  json background = layer(run.dump("entry"))["children"][1];
  EXPECT_NE(background.value("image", "").find("Image_Save.png"), std::string::npos);
  EXPECT_EQ(background["x"], 384);
  EXPECT_EQ(background["scaleX"], 1);
  gwtest::PngImage erased = screenshot(run, "erased");
  ASSERT_GT(erased.width, 0);
  EXPECT_TRUE(near(pixel(erased, 250, 600), {255, 0, 0}, 40));
  EXPECT_TRUE(near(pixel(erased, 380, 600), {40, 90, 200}, 2));  // the picture shows through
  EXPECT_TRUE(near(pixel(erased, 600, 800), {40, 90, 200}, 2));
  EXPECT_EQ(run.dump("home")["scene"], "StartupScene");
  EXPECT_EQ(count(run.audioLines(), "play S_Object Select.m4a"), 1);
}

TEST_F(DesignPlay, BrokenSavedPictureFallsBackAndBackKeyLeaves) {
  gwtest::TempDir dir("studio_broken");
  std::string saved = (dir / "Image_Save.png").string();
  std::ofstream(saved) << "not a picture";
  Script s;
  s.wait(2).dump("entry").back().wait(2).dump("after");
  PlayRun run = playStudio("studio_broken", s, saved);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(layer(run.dump("entry"))["children"][1]["image"], "Background_Drawing.png");
  bool explained = false;
  for (const std::string& line : run.logLines())
    explained |= line.rfind("ERROR: saved picture ", 0) == 0 &&
                 line.find("Background_Drawing.png") != std::string::npos;
  EXPECT_TRUE(explained);
  EXPECT_EQ(run.dump("after")["scene"], "StartupScene");
  EXPECT_EQ(count(run.audioLines(), "play "), 0);  // the back key plays nothing
}

// --- kept drawings

std::vector<std::string> drawings(const std::filesystem::path& writable) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(writable / "drawings", ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(DesignPlay, LeavingAfterPaintingOrAStickerKeepsThePicture) {
  struct Case {
    const char* name;
    std::string work;  // from the entry on; the studio is then left
    bool back_key;     // else the home button
    bool kept;
  };
  const Case cases[] = {
      {"nothing_done", "", false, false},
      {"one_stamp_home", "tap 150 900\nwait 2\n", false, true},
      {"stroke_back", "drag 80 500 680 500 30\nwait 2\n", true, true},
      {"sticker_home", "tap 519 65\nwait 3\ntap 210 190\nwait 40\n", false, true},
      {"category_only", "tap 519 65\nwait 3\n", true, false},
      {"painted_then_cleared", "drag 80 500 680 500 30\nwait 2\ntap 654 65\nwait 3\n", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script s;
    s.wait(2).line(c.work);
    if (c.back_key)
      s.back();
    else
      s.tap(680, 720);
    s.wait(3).dump("left");
    PlayRun run = playStudio(std::string("studio_keep_") + c.name, s);
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.dump("left")["scene"], "StartupScene");
    std::vector<std::string> kept = drawings(run.out / "writable");
    EXPECT_EQ(kept, c.kept ? std::vector<std::string>{"0001.png"} : std::vector<std::string>{});
    bool logged = false;
    for (const std::string& line : run.logLines()) logged |= line.rfind("Drawing kept: ", 0) == 0;
    EXPECT_EQ(logged, c.kept);
  }
}

// The PNG is made ahead while the picture stands still: what is kept is the same file either way, and a
// stroke after it is kept too.
TEST_F(DesignPlay, APictureMadeAheadIsKeptAsItIsShownThen) {
  auto keptBytes = [](const std::string& name, const std::string& work) {
    Script s;
    s.wait(2).line(work).tap(680, 720).wait(3);
    PlayRun run = playStudio(name, s);
    EXPECT_EQ(run.exit_code, 0);
    std::ifstream in(run.out / "writable" / "drawings" / "0001.png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string one = "drag 80 500 680 500 30\n", other = "drag 80 300 680 300 30\n";
  const std::string at_once = keptBytes("studio_ahead_at_once", one);
  const std::string after_pause = keptBytes("studio_ahead_after_pause", one + "wait 20\n");
  ASSERT_FALSE(at_once.empty());
  EXPECT_TRUE(after_pause == at_once);

  // The next stroke or stamp comes while the picture is being drawn, read back, or written ahead, or after.
  for (const std::string& next : {other, std::string("tap 150 900\n")}) {
    SCOPED_TRACE(next);
    const std::string both = keptBytes("studio_ahead_both", one + next);
    ASSERT_FALSE(both.empty());
    EXPECT_FALSE(both == at_once);
    for (int pause : {1, 2, 3, 20}) {
      SCOPED_TRACE(pause);
      const std::string changed = keptBytes("studio_ahead_changed_" + std::to_string(pause),
                                            one + "wait " + std::to_string(pause) + "\n" + next);
      EXPECT_TRUE(changed == both);
    }
  }
}

TEST_F(DesignPlay, AKeptPictureHasThePatientTheCanvasAndTheStickersAndTheNextVisitStartsClean) {
  gwtest::TempDir dir("studio_keep_visits");
  std::string saved = (dir / "Image_Save.png").string();
  ASSERT_TRUE(gwtest::writeTestPng(saved, gwtest::solidPixels(768, 1024, 40, 90, 200, 255)));
  const std::filesystem::path writable = dir / "writable";
  Script first;
  first.wait(2).shot("entry").drag(80, 500, 680, 500, 30).wait(2);
  first.tap(519, 65).wait(3).tap(210, 190).wait(40).shot("before_leaving").tap(680, 720).wait(3);
  PlayRun one = playStudio("studio_keep_first", first, saved, writable);
  ASSERT_EQ(one.exit_code, 0);
  ASSERT_EQ(drawings(writable), std::vector<std::string>{"0001.png"});

  gwtest::PngImage kept;
  ASSERT_TRUE(gwtest::readPng(writable / "drawings" / "0001.png", kept));
  EXPECT_EQ(kept.width, 768);
  EXPECT_EQ(kept.height, 1024);
  EXPECT_TRUE(near(pixel(kept, 600, 800), {40, 90, 200}, 2));  // the patient's picture behind
  EXPECT_TRUE(near(pixel(kept, 200, 500), {255, 0, 0}, 40));   // the stroke
  EXPECT_EQ(kept.at(600, 1023 - 800)[3], 255);                 // opaque where the picture is
  // The sticker lies where it came to rest, as on the screen before leaving.
  gwtest::PngImage shown = screenshot(one, "before_leaving");
  EXPECT_TRUE(near(pixel(kept, 370, 450), pixel(shown, 370, 450), 3));
  EXPECT_FALSE(near(pixel(kept, 370, 450), {40, 90, 200}, 10));

  // A second visit starts from a clean canvas, and its picture is the next number.
  Script second;
  second.wait(2).shot("entry").tap(150, 900).wait(2).back().wait(3);
  PlayRun two = playStudio("studio_keep_second", second, "", writable);
  ASSERT_EQ(two.exit_code, 0);
  gwtest::PngImage a = screenshot(one, "entry"), b = screenshot(two, "entry");
  ASSERT_EQ(a.rgba.size(), b.rgba.size());
  EXPECT_TRUE(a.rgba == b.rgba);
  EXPECT_EQ(drawings(writable), (std::vector<std::string>{"0001.png", "0002.png"}));
}

TEST_F(DesignPlay, AnUnwritableDrawingsFolderCostsOneErrorLineAndTheChildGoesOn) {
  gwtest::TempDir dir("studio_keep_blocked");
  const std::filesystem::path writable = dir / "writable";
  std::filesystem::create_directories(writable);
  std::ofstream(writable / "drawings") << "a file where the folder should be";
  Script s;
  s.wait(2).drag(80, 500, 680, 500, 30).wait(2).tap(680, 720).wait(3).dump("left");
  PlayRun run = playStudio("studio_keep_blocked", s, "", writable);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("left")["scene"], "StartupScene");
  int errors = 0;
  for (const std::string& line : run.logLines()) errors += line.rfind("ERROR: ", 0) == 0;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(gwtest::readText(writable / "drawings"), "a file where the folder should be");
}

}  // namespace
}  // namespace design_test

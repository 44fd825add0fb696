// The brushing scene played through the real binary: a whole session the way a
// child plays it, the four germ layouts, the rules of each tool and their
// rewards, and the ways out (next with the saved picture, the back key).
// Script points are screen points; the scene lifts every touch by 80 (its
// layer sits 80 lower), so a script y of Y reaches the scene's y + 80.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tour/tour.h"
#include "support/play_script.h"
#include "support/script_text.h"

namespace phase_4_test {
namespace {

using namespace gwtest::script_text;

using gwtest::findAudio;
using gwtest::node;
using gwtest::play;
using gwtest::PlayRun;

std::vector<std::string> args(int seed, int patient = 1) {
  return {"--scene", "Phase_4", "--character", std::to_string(patient), "--seed", std::to_string(seed)};
}

// Tool buttons of the open bag as drawn (the layer's 80 down included): button k at y.
constexpr float kButtonX = 109;
constexpr float kButtonY[6] = {0, 237, 372, 507, 647, 787};
constexpr float kNextX = 684, kNextY = 682;
constexpr int kBubbles = 18;

// The germ layouts and the tools used the natural way, as the demo's tour does it (the bag is out again
// after each).
using grinwell::tour::phase4::pickAndDrag;
using grinwell::tour::phase4::scrub;
using grinwell::tour::phase4::tapGerm;
using grinwell::tour::phase4::ToolUse;
using Layout = grinwell::tour::phase4::GermLayout;
const auto& kLayouts = grinwell::tour::phase4::kGermLayouts;
const std::string kStart = "wait 90\n";
const std::string kWaitBag = "wait 90\n";
const ToolUse kTongueCleaner = grinwell::tour::phase4::tongueCleaner();
const ToolUse kToothBrush = grinwell::tour::phase4::toothBrush();
const ToolUse kShower = grinwell::tour::phase4::shower();
const ToolUse kWaterRemover = grinwell::tour::phase4::waterRemover();
const ToolUse kFreshener = grinwell::tour::phase4::freshener();
const std::string kNext = fmt("tap %.0f %.0f\nwait 2\n", kNextX, kNextY);

// Every node of the tree, depth first.
void collect(const nlohmann::json& nodes, std::vector<nlohmann::json>& out) {
  for (const nlohmann::json& n : nodes) {
    out.push_back(n);
    if (n.contains("children")) collect(n["children"], out);
  }
}
std::vector<nlohmann::json> all(const nlohmann::json& dump) {
  std::vector<nlohmann::json> out;
  collect(dump["nodes"], out);
  return out;
}

std::vector<int> bubbleOpacities(const nlohmann::json& dump) {
  std::vector<int> out;
  for (const nlohmann::json& n : all(dump))
    if (n.value("image", "") == "brushbubble3_ipad.png") out.push_back(n["opacity"]);
  return out;
}

// The sparkles of finished steps: particle systems scaled beyond the stretch, as (x, y, scaleX, scaleY).
std::vector<std::array<double, 4>> rewards(const nlohmann::json& dump) {
  std::vector<std::array<double, 4>> out;
  for (const nlohmann::json& n : all(dump))
    if (n.value("kind", "") == "ParticleSystem" && n["scaleX"].get<double>() > 1.5)
      out.push_back(
          {n["x"].get<double>(), n["y"].get<double>(), n["scaleX"].get<double>(), n["scaleY"].get<double>()});
  return out;
}

double waterScale(const nlohmann::json& dump) {
  return node(dump, "Character_Water.png")["scaleX"].get<double>();
}

int countAudio(const PlayRun& run, const std::string& prefix) {
  int n = 0;
  for (const std::string& line : run.audioLines()) n += line.rfind(prefix, 0) == 0;
  return n;
}

TEST(Phase4, WholeSessionEachToolRewardedThenNextSavesThePicture) {
  const Layout& layout = kLayouts[2];
  std::string germs;
  for (const auto& at : layout.germs) germs += tapGerm(at);
  const std::string script =
      kStart + shot("1_start") + dump("start") + germs + "wait 60\n" + shot("2_germs_gone") + dump("germs") +
      kTongueCleaner.held + shot("3_tongue_cleaner") + kTongueCleaner.release + dump("tongue") +
      kToothBrush.held + shot("4_brushing") + kToothBrush.release + dump("foam") + kShower.held +
      shot("5_shower") + kShower.release + dump("rinsed") + kWaterRemover.held + shot("6_water_remover") +
      kWaterRemover.release + dump("drained") + kFreshener.held + shot("7_freshener") + kFreshener.release +
      dump("freshened") + shot("8_clean") + kNext + shot("9_next") + dump("next");
  PlayRun run = play("phase4_session", script, args(layout.seed, 2));
  ASSERT_EQ(run.exit_code, 0);

  // On entry: bag open with all five usable, foam invisible, no water, nothing picked.
  const nlohmann::json start = run.dump("start");
  EXPECT_EQ(start["scene"], "Phase_4");
  EXPECT_EQ(start["state"]["bagState"], 2);
  EXPECT_EQ(start["state"]["germHits"], 1);
  for (int k = 1; k <= 5; ++k) {
    const nlohmann::json button = node(start, "Phase4_Bag_Button" + std::to_string(k) + ".png");
    EXPECT_TRUE(button["enabled"].get<bool>()) << k;
    EXPECT_EQ(button["opacity"], 255) << k;
  }
  EXPECT_EQ(bubbleOpacities(start), std::vector<int>(kBubbles, 0));
  // Each bubble drew its pulse: 0 s steps stay at full size, 1 s steps are half way back from 0.8.
  int still = 0, pulsing = 0;
  for (const nlohmann::json& n : all(start)) {
    if (n.value("image", "") != "brushbubble3_ipad.png") continue;
    const double scale = n["scaleX"].get<double>();
    still += std::abs(scale - 1) < 1e-6;
    pulsing += std::abs(scale - 0.9) < 0.01;
  }
  EXPECT_GT(still, 0);
  EXPECT_GT(pulsing, 0);
  EXPECT_EQ(still + pulsing, kBubbles);
  EXPECT_EQ(waterScale(start), 0);
  for (const char* flag : {"foamRewardReady", "rinseRewardReady", "drainRewardReady", "loopSoundArmed"})
    EXPECT_EQ(start["state"][flag], 1) << flag;

  // Five germs gone: one sparkle, for the fifth hit.
  const nlohmann::json germsGone = run.dump("germs");
  EXPECT_EQ(germsGone["state"]["germHits"], 6);
  EXPECT_EQ(rewards(germsGone).size(), 1u);
  EXPECT_EQ(countAudio(run, "play GermsMoveKill.mp3"), 5);

  // The tongue is clean.
  const nlohmann::json tongue = run.dump("tongue");
  EXPECT_EQ(node(tongue, "Character_Tongue_Dirt.png")["opacity"], 0);
  EXPECT_EQ(rewards(tongue).size(), 2u);

  // Brushing: every bubble full; the brushing sparkle in the middle of the screen.
  const nlohmann::json foam = run.dump("foam");
  EXPECT_EQ(bubbleOpacities(foam), std::vector<int>(kBubbles, 255));
  EXPECT_EQ(foam["state"]["foamRewardReady"], 0);
  ASSERT_EQ(rewards(foam).size(), 3u);
  EXPECT_EQ(rewards(foam)[2], (std::array<double, 4>{384, 512, 2.5, 2.5}));

  // Rinsing: no foam, the mouth full of water, the rinse sparkle at the water.
  const nlohmann::json rinsed = run.dump("rinsed");
  EXPECT_EQ(bubbleOpacities(rinsed), std::vector<int>(kBubbles, 0));
  EXPECT_NEAR(waterScale(rinsed), 1.0, 1e-3);  // full after 125 frames
  EXPECT_EQ(rinsed["state"]["rinseRewardReady"], 0);
  EXPECT_EQ(rinsed["state"]["foamRewardReady"], 1);
  ASSERT_EQ(rewards(rinsed).size(), 4u);
  EXPECT_EQ(rewards(rinsed)[3], (std::array<double, 4>{382, 290, 2, 2}));

  // Draining: the water is gone, the drain sparkle at the water.
  const nlohmann::json drained = run.dump("drained");
  EXPECT_LT(waterScale(drained), 0);
  EXPECT_EQ(drained["state"]["drainRewardReady"], 0);
  EXPECT_EQ(drained["state"]["rinseRewardReady"], 1);
  ASSERT_EQ(rewards(drained).size(), 5u);
  EXPECT_EQ(rewards(drained)[4], (std::array<double, 4>{382, 290, 3, 2}));

  // The freshener let go: its sparkle; it slid off to the left.
  const nlohmann::json freshened = run.dump("freshened");
  ASSERT_EQ(rewards(freshened).size(), 6u);
  EXPECT_EQ(rewards(freshened)[5], (std::array<double, 4>{384, 512, 2.5, 2.5}));
  EXPECT_EQ(node(freshened, "Mouth_Freashner.png")["x"], -500);
  EXPECT_EQ(freshened["state"]["selectedTool"], 0);
  EXPECT_EQ(freshened["state"]["bagState"], 2);

  // Each tool's sound, in the order of use.
  const auto audio = run.audioLines();
  int at = 0;
  for (const char* sound :
       {"play S_Tongue Cleaner.m4a loop=1", "play S_Brushing.m4a loop=1", "play S_Shower.m4a loop=1",
        "play S_Vaccume.m4a loop=1", "play S_Mouth freshner.m4a loop=1"}) {
    at = findAudio(audio, sound, at);
    ASSERT_GE(at, 0) << sound;
  }
  EXPECT_EQ(countAudio(run, "play S_Object Select.m4a"), 6);  // five tools and next
  EXPECT_GE(findAudio(audio, "effectsVolume 1"), 0);          // this scene's "on" volume

  // Next: the picture is saved, then the tongue scene.
  EXPECT_EQ(run.dump("next")["scene"], "LingoraPhase5");
  EXPECT_TRUE(run.logged("Image Captured Successfully"));
  gwtest::PngImage picture;
  ASSERT_TRUE(gwtest::readPng(run.out / "writable" / "Image_Save.png", picture));
  EXPECT_EQ(picture.width, 768);
  EXPECT_EQ(picture.height, 1024);
  EXPECT_EQ(picture.at(384, 512)[3], 255);  // the room behind the patient is opaque
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(run.out / "writable"))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary file left behind
}

// The world y of the first node showing the image, its parents' positions added (null: none).
std::optional<double> worldY(const nlohmann::json& node, const std::string& image, double parentY = 0) {
  const double y = parentY + node.value("y", 0.0);
  if (node.value("image", "") == image) return y;
  for (const char* list : {"children", "nodes"})
    if (node.contains(list))
      for (const nlohmann::json& child : node[list])
        if (auto found = worldY(child, image, list[0] == 'n' ? 0 : y)) return found;
  return std::nullopt;
}

TEST(Phase4, TheBagStandsWholeAndThePictureHoldsTheRoomAsSeen) {
  PlayRun run = play("phase4_as_seen", kStart + dump("start") + shot("seen") + kNext, args(7, 2));
  ASSERT_EQ(run.exit_code, 0);
  // The bag (136 high in the pack, stretched 1:1 here) clears the bottom edge.
  const auto bagY = worldY(run.dump("start"), "Bag_Opened.png");
  ASSERT_TRUE(bagY);
  EXPECT_GE(*bagY - 136 / 2.0, 0);
  // The picture for the studio shows the room where the child saw it: the window frame's top corner is
  // where the screen showed it (the room lies 80 lower than its nodes' own positions).
  gwtest::PngImage seen, picture;
  ASSERT_TRUE(gwtest::readPng(run.out / "seen.png", seen));
  ASSERT_TRUE(gwtest::readPng(run.out / "writable" / "Image_Save.png", picture));
  for (const auto& [x, y] : {std::pair{480, 72}, std::pair{520, 240}, std::pair{20, 20}})
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(picture.at(x, y)[c], seen.at(x, y)[c], 8) << x << "," << y;
}

TEST(Phase4, EachSeedDrawsOneOfFourLayoutsAndEveryGermBursts) {
  const std::array<unsigned char, 3> tints[5] = {
      {126, 20, 28}, {48, 56, 150}, {126, 20, 28}, {150, 200, 83}, {48, 56, 150}};
  for (size_t l = 0; l < kLayouts.size(); ++l) {
    const Layout& layout = kLayouts[l];
    SCOPED_TRACE("layout " + std::to_string(l));
    std::string script = "wait 2\n" + dump("entry");
    for (int g = 0; g < 4; ++g) script += tapGerm(layout.germs[g], 20);
    script += dump("four") + tapGerm(layout.germs[4], 20) + dump("five");
    // The first layout also hits a germ again during its blast, then waits for them all to leave.
    if (l == 0) script += tapGerm(layout.germs[4]) + dump("again") + "wait 200\n" + dump("gone");
    PlayRun run = play("phase4_layout" + std::to_string(l), script, args(layout.seed));
    ASSERT_EQ(run.exit_code, 0);

    const nlohmann::json entry = run.dump("entry");
    for (int g = 0; g < 5; ++g) {
      const nlohmann::json germ = node(entry, "Main_Germs_" + std::to_string(g + 1) + ".png");
      EXPECT_NEAR(germ["x"].get<double>(), layout.germs[g][0], 1e-3) << g;
      EXPECT_NEAR(germ["y"].get<double>(), layout.germs[g][1], 1e-3) << g;
      EXPECT_EQ(germ["actions"], 1) << g;  // the twitch
    }
    // The sparkle comes with the fifth hit, at the tongue.
    const nlohmann::json four = run.dump("four"), five = run.dump("five");
    EXPECT_EQ(four["state"]["germHits"], 5);
    EXPECT_TRUE(rewards(four).empty());
    EXPECT_EQ(five["state"]["germHits"], 6);
    ASSERT_EQ(rewards(five).size(), 1u);
    EXPECT_EQ(rewards(five)[0][2], 3);
    EXPECT_EQ(rewards(five)[0][3], 2);
    EXPECT_NEAR(rewards(five)[0][0], 382, 1e-3);
    // Every germ shows its blast in its own colour, still in place.
    int blasts = 0;
    for (const nlohmann::json& n : all(five)) {
      if (n.value("image", "").rfind("playarea_gems_blast_", 0) != 0) continue;
      for (int g = 0; g < 5; ++g)
        if (std::abs(n["x"].get<double>() - layout.germs[g][0]) < 1e-3) {
          EXPECT_EQ(n["color"], nlohmann::json(tints[g])) << g;
          ++blasts;
        }
    }
    EXPECT_EQ(blasts, 5);
    EXPECT_EQ(countAudio(run, "play GermsMoveKill.mp3"), l == 0 ? 6 : 5);

    if (l != 0) continue;
    // A germ still bursting is hit again: it counts and sparkles again.
    const nlohmann::json again = run.dump("again");
    EXPECT_EQ(again["state"]["germHits"], 7);
    EXPECT_EQ(rewards(again).size(), 2u);
    for (const nlohmann::json& n : all(run.dump("gone")))
      if (n.value("image", "").rfind("playarea_gems_blast_", 0) == 0) {
        EXPECT_EQ(n["x"], 564645);
      }
  }
}

TEST(Phase4, WaterAndTongueRules) {
  const std::string script =
      kStart +
      // The water remover first: it follows only below 394, and the dry mouth gives its sparkle at once.
      pickAndDrag(3, 200, 330, 20) + dump("remover_high") + moves(200, 330, 200, 300, 5) +
      dump("remover_in") + moves(200, 300, 250, 290, 10) + up(250, 290) + kWaitBag +
      // Then the shower: it follows only below 580, and the foamless mouth gives its sparkle at the first
      // move inside its box.
      down(kButtonX, kButtonY[4]) + moves(kButtonX, kButtonY[4], 150, 540, 10) + dump("shower_high") +
      moves(150, 540, 170, 390, 10) + dump("shower_outside") + moves(170, 390, 170, 380, 1) +
      dump("shower_in") + moves(170, 380, 300, 300, 125) + "wait 5\n" + dump("full") + up(300, 300) +
      kWaitBag +
      // The tongue cleaner: up and sideways strokes do nothing; 50 downward ones take the dirt to 5, the next
      // one scrapes it off.
      // (it comes from its button below the tongue's height first, so the way there is no downward stroke)
      down(kButtonX, kButtonY[2]) + moves(kButtonX, kButtonY[2], kButtonX, 280, 10) +
      moves(kButtonX, 280, 600, 300, 20) + moves(600, 300, 600, 320, 5) + moves(600, 320, 650, 320, 5) +
      moves(650, 320, 600, 320, 5) + dump("no_scrape") + moves(600, 320, 590, 120, 50) + dump("fifty") +
      moves(590, 120, 590, 116, 1) + dump("scraped") + up(590, 116) + kWaitBag +
      // With no tool picked and the bag closed, a touch does not open the bag.
      fmt("tap %.0f %.0f\nwait 40\n", kButtonX, 112) + fmt("tap %.0f %.0f\nwait 30\n", 384, 520) +
      dump("closed");
  PlayRun run = play("phase4_rules", script, args(7));
  ASSERT_EQ(run.exit_code, 0);

  const nlohmann::json high = run.dump("remover_high"), in = run.dump("remover_in");
  EXPECT_EQ(node(high, "Water_remover.png")["x"], 107);
  EXPECT_EQ(node(high, "Water_remover.png")["y"], 465);
  EXPECT_EQ(high["state"]["drainRewardReady"], 1);
  EXPECT_EQ(node(in, "Water_remover.png")["x"], 200);
  EXPECT_EQ(in["state"]["drainRewardReady"], 0);
  EXPECT_EQ(in["state"]["rinseRewardReady"], 1);
  ASSERT_EQ(rewards(in).size(), 1u);
  EXPECT_EQ(rewards(in)[0], (std::array<double, 4>{382, 290, 3, 2}));

  const nlohmann::json shower_high = run.dump("shower_high"), outside = run.dump("shower_outside"),
                       shower_in = run.dump("shower_in");
  EXPECT_EQ(node(shower_high, "Main_Shower.png")["x"], 103);
  EXPECT_EQ(node(shower_high, "Main_Shower.png")["y"], 584);
  EXPECT_EQ(node(outside, "Main_Shower.png")["y"], 470);  // follows, but on the box's edge
  EXPECT_EQ(outside["state"]["rinseRewardReady"], 1);
  EXPECT_LT(waterScale(outside), 0);  // drained just below empty
  EXPECT_EQ(shower_in["state"]["rinseRewardReady"], 0);
  EXPECT_EQ(shower_in["state"]["foamRewardReady"], 1);
  EXPECT_EQ(shower_in["state"]["drainRewardReady"], 1);
  ASSERT_EQ(rewards(shower_in).size(), 2u);
  EXPECT_EQ(rewards(shower_in)[1], (std::array<double, 4>{382, 290, 2, 2}));
  EXPECT_NEAR(waterScale(run.dump("full")), 1.0, 1e-3);

  const std::string dirt = "Character_Tongue_Dirt.png";
  EXPECT_EQ(node(run.dump("no_scrape"), dirt)["opacity"], 255);
  const nlohmann::json fifty = run.dump("fifty"), scraped = run.dump("scraped");
  EXPECT_EQ(node(fifty, dirt)["opacity"], 5);
  EXPECT_EQ(rewards(fifty).size(), 2u);
  EXPECT_EQ(node(scraped, dirt)["opacity"], 0);
  ASSERT_EQ(rewards(scraped).size(), 3u);
  EXPECT_EQ(rewards(scraped)[2][2], 3);
  EXPECT_EQ(rewards(scraped)[2][3], 2);
  // The cleaner's sound: started paused at the pick, resumed by each of the 51 scraping moves.
  const auto audio = run.audioLines();
  const int started = findAudio(audio, "play S_Tongue Cleaner.m4a loop=1");
  ASSERT_GE(started, 0);
  const std::string id = audio[started].substr(audio[started].rfind('=') + 1);
  EXPECT_EQ(audio[started + 1], "pause " + id);
  EXPECT_EQ(countAudio(run, "resume " + id), 51);

  const nlohmann::json closed = run.dump("closed");
  EXPECT_EQ(closed["state"]["bagState"], 1);
  EXPECT_TRUE(run.logged("X==384.000000 ,600.000000"));
}

TEST(Phase4, BackKeyLeadsToTheTitleEvenWithAToolInHand) {
  PlayRun run =
      play("phase4_back",
           kStart + pickAndDrag(5, 500, 300, 10) + dump("held") + "back\nwait 2\n" + dump("title"), args(7));
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.dump("held")["state"]["selectedTool"], 5);
  EXPECT_EQ(run.dump("title")["scene"], "StartupScene");
  // The brush was sounding when the scene went: its loop does not play on in the title.
  const auto audio = run.audioLines();
  const int started = findAudio(audio, "play S_Brushing.m4a loop=1");
  ASSERT_GE(started, 0);
  const std::string id = audio[started].substr(audio[started].rfind('=') + 1);
  EXPECT_GT(findAudio(audio, "resume " + id, started), started);
  EXPECT_GT(findAudio(audio, "stop " + id, started), started);
  EXPECT_FALSE(std::filesystem::exists(run.out / "writable" / "Image_Save.png"));
}

TEST(Phase4, APictureThatCannotBeSavedIsLoggedAndNextStillLeadsOn) {
  // A folder in the picture's place: the save fails, the folder stays as it was.
  gwtest::TempDir dir("phase4-blocked");
  std::filesystem::create_directories(dir / "writable" / "Image_Save.png");
  { std::ofstream(dir / "writable" / "Image_Save.png" / "keep") << "x"; }
  {
    std::ofstream script(dir / "play.script");
    script << kStart << kNext << "dump " << (dir / "next.json").string() << "\n";
  }
  std::vector<std::string> all_args = {"--headless",
                                       "--script",
                                       (dir / "play.script").string(),
                                       "--log",
                                       (dir / "log.txt").string(),
                                       "--writable",
                                       (dir / "writable").string()};
  for (const std::string& a : args(7)) all_args.push_back(a);
  ASSERT_EQ(gwtest::runGrinwell(all_args, (dir / "stderr.txt").string()), 0);
  const auto log = PlayRun::lines(dir / "log.txt");
  bool error = false, captured = false;
  for (const std::string& line : log) {
    error |= line.rfind("ERROR: ", 0) == 0 && line.find("Image_Save.png") != std::string::npos;
    captured |= line == "Image Captured Successfully";
  }
  EXPECT_TRUE(error);
  EXPECT_FALSE(captured);
  EXPECT_EQ(nlohmann::json::parse(gwtest::readText(dir / "next.json"))["scene"], "LingoraPhase5");
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "writable")) entries += entry.exists();
  EXPECT_EQ(entries, 1);  // nothing left behind but the folder
  EXPECT_TRUE(std::filesystem::exists(dir / "writable" / "Image_Save.png" / "keep"));
}

}  // namespace
}  // namespace phase_4_test

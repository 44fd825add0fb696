// The grown-ups panel the title's back key opens, played through the real
// binary: the lock refuses taps, short holds and a finger that slides off,
// opens the parents' page after a full three-second hold, and the game under
// the panel stands still and sees none of its touches.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/play_script.h"

namespace {

using gwtest::play;
using gwtest::PlayRun;
using nlohmann::json;

// The title has settled after a second; its back key asks for the web view.
const std::string kOpen = "wait 60\nback\nwait 1\ndump {out}/opened.json\n";
constexpr const char* kLock = "518 540";  // the lock, inside its ring of lights
constexpr const char* kPageOpened = "Host: parents' page ";

const json& panel(const json& dump) {
  return dump["host"]["panel"];
}
bool pageLogged(const PlayRun& run) {
  for (const std::string& line : run.logLines())
    if (line.rfind(kPageOpened, 0) == 0) return true;
  return false;
}

TEST(GrownUpsPanel, TheLockOpensTheParentsPageOnlyAfterAFullHold) {
  struct Case {
    const char* name;
    std::string touches;
    bool passes;
  };
  const std::string lock = kLock;
  const Case cases[] = {
      {"tap", "tap " + lock + "\nwait 200\n", false},
      {"short_hold", "down " + lock + "\nwait 120\nup " + lock + "\nwait 200\n", false},
      {"two_short_holds",
       "down " + lock + "\nwait 100\nup " + lock + "\nwait 1\ndown " + lock + "\nwait 100\nup " + lock +
           "\nwait 100\n",
       false},
      {"slides_off", "down " + lock + "\nwait 60\nmove 700 900\nwait 200\nup 700 900\nwait 1\n", false},
      {"full_hold", "down " + lock + "\nwait 200\nup " + lock + "\nwait 1\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRun run = play(std::string("panel_") + c.name, kOpen + c.touches + "dump {out}/end.json\n");
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_TRUE(panel(run.dump("opened"))["open"].get<bool>());
    EXPECT_EQ(panel(run.dump("end"))["open"].get<bool>(), !c.passes);
    EXPECT_EQ(pageLogged(run), c.passes);
    EXPECT_EQ(run.dump("end")["scene"], "StartupScene");
  }
}

TEST(GrownUpsPanel, TheDrawingsButtonOpensTheDrawingsFolderOnlyAfterAFullHold) {
  struct Case {
    const char* name;
    std::string touches;
    bool passes;
    const char* held;  // what the dump says is held one second in
  };
  const std::string drawings = "600 830";
  const Case cases[] = {
      {"tap", "tap " + drawings + "\nwait 200\n", false, ""},
      {"short_hold",
       "down " + drawings + "\nwait 60\ndump {out}/held.json\nwait 60\nup " + drawings + "\nwait 200\n",
       false, "drawings"},
      // Sliding from one gated button onto the other starts nothing: the hold is of the button touched first.
      {"slides_to_the_lock",
       "down " + drawings + "\nwait 30\nmove " + kLock +
           "\nwait 30\ndump {out}/held.json\n"
           "wait 200\nup " +
           kLock + "\nwait 1\n",
       false, ""},
      {"full_hold",
       "down " + drawings + "\nwait 60\ndump {out}/held.json\nwait 140\nup " + drawings + "\nwait 1\n", true,
       "drawings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRun run = play(std::string("panel_drawings_") + c.name, kOpen + c.touches + "dump {out}/end.json\n");
    ASSERT_EQ(run.exit_code, 0);
    if (run.dump("held").is_object()) EXPECT_EQ(panel(run.dump("held"))["held"], c.held);
    EXPECT_EQ(panel(run.dump("end"))["open"].get<bool>(), !c.passes);
    const std::string folder = (run.out / "writable" / "drawings").string();
    EXPECT_EQ(run.logCount("Host: drawings folder file://" + folder + " (headless, not opened)"),
              c.passes ? 1 : 0);
    EXPECT_EQ(std::filesystem::is_directory(folder), c.passes) << "made for the file manager to open";
    EXPECT_FALSE(pageLogged(run)) << "the lock's page stays shut";
    EXPECT_EQ(run.dump("end")["scene"], "StartupScene");
  }
}

TEST(GrownUpsPanel, TheHoldTakesThreeSecondsAndShowsHowFarItIs) {
  // Down after frame F: frames F+1 ... F+180 hold it; the page opens in frame F+180.
  PlayRun run = play("panel_timing", kOpen + "down " + std::string(kLock) +
                                         "\nwait 90\ndump {out}/half.json\nscreenshot {out}/half.png\n"
                                         "wait 89\ndump {out}/almost.json\nwait 1\ndump {out}/passed.json\n"
                                         "up " +
                                         kLock + "\n");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_NEAR(panel(run.dump("half"))["hold"].get<double>(), 0.5, 1e-3);
  EXPECT_TRUE(panel(run.dump("half"))["holding"].get<bool>());
  EXPECT_NEAR(panel(run.dump("almost"))["hold"].get<double>(), 179.0 / 180, 1e-3);
  EXPECT_TRUE(panel(run.dump("almost"))["open"].get<bool>());
  EXPECT_FALSE(panel(run.dump("passed"))["open"].get<bool>());
  // Headless, the page is named but not opened; it is a local file, never a network address.
  bool named = false;
  for (const std::string& line : run.logLines())
    if (line.rfind(kPageOpened, 0) == 0) {
      named = true;
      EXPECT_NE(line.find("file:///"), std::string::npos) << line;
      EXPECT_NE(line.find("/parents/index.html"), std::string::npos) << line;
      EXPECT_NE(line.find("(headless, not opened)"), std::string::npos) << line;
    }
  EXPECT_TRUE(named);
}

TEST(GrownUpsPanel, TheGameUnderneathStandsStillAndGetsNoTouch) {
  // While the panel is open: a drag over the sound button and presses on the lock change nothing below.
  PlayRun run = play("panel_untouched", kOpen +
                                            "drag 618 300 618 190 5\nwait 2\n"
                                            "down 518 540\nwait 30\nup 518 540\nwait 200\n"
                                            "dump {out}/still.json\nback\ndump {out}/closed.json\n"
                                            "wait 60\ndump {out}/later.json\n");
  ASSERT_EQ(run.exit_code, 0);
  json opened = run.dump("opened"), still = run.dump("still");
  EXPECT_EQ(still["state"], opened["state"]);
  EXPECT_EQ(still["nodes"], opened["nodes"]);  // not a single action stepped
  EXPECT_EQ(still["state"]["music"], 1);
  EXPECT_FALSE(panel(run.dump("closed"))["open"].get<bool>());
  EXPECT_EQ(run.dump("closed")["nodes"], opened["nodes"]);  // the game goes on from where it stood
  EXPECT_NE(run.dump("later")["nodes"], opened["nodes"]);
  EXPECT_EQ(run.logCount("Open Web View......"), 1);  // back closed the panel; it did not reach the title
}

TEST(GrownUpsPanel, EachWayOut) {
  struct Case {
    const char* name;
    std::string touches;
    bool open_after, left;
    const char* scene;
  };
  const Case cases[] = {
      {"back_key", "back\nwait 2\n", false, false, "StartupScene"},
      {"back_arrow", "tap 150 760\nwait 2\n", false, false, "StartupScene"},
      // Beside the card, on the title's play button: the panel closes and play is not pressed.
      {"tap_beside", "tap 384 268\nwait 20\n", false, false, "StartupScene"},
      {"tap_on_card", "tap 384 700\nwait 2\n", true, false, "StartupScene"},
      {"slide_off_the_arrow", "drag 150 760 384 700 5\nwait 2\n", true, false, "StartupScene"},
      {"leave", "tap 250 540\nwait 2\n", false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRun run = play(std::string("panel_way_") + c.name, kOpen + c.touches + "dump {out}/end.json\n");
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.logged("Host: leaving the game"), c.left);
    if (c.left) {
      EXPECT_TRUE(run.dump("end").is_discarded());  // the run ended at the tap
      continue;
    }
    json end = run.dump("end");
    EXPECT_EQ(end["scene"], c.scene);
    EXPECT_EQ(panel(end)["open"].get<bool>(), c.open_after);
  }
}

TEST(GrownUpsPanel, FingersOnTheGameLetGoWhenThePanelOpens) {
  // A finger is down on the title when back comes: the game gets it cancelled, the panel gets the next one.
  PlayRun run =
      play("panel_finger_down", "wait 60\ndown 100 900\nwait 2\nback\nwait 1\n" + std::string("down ") +
                                    kLock + " 1\nwait 200\ndump {out}/end.json\nup " + kLock + " 1\n");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(pageLogged(run));
  EXPECT_EQ(run.dump("end")["scene"], "StartupScene");
}

}  // namespace

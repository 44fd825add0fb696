// The toolkit showcase runs in the real binary and reports the gestures of a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/render_fixture.h"
#include "support/run_grinwell.h"

namespace {

// Plays a tap, a drag and a hold from a script file, then checks them twice: in the text the scene
// logs and in the state the script's last command dumps. The exit code is asserted first, so a
// failed run ends the test before its output is read.
TEST(ToolkitShowcaseRun, LogsTheGesturesOfAScript) {
  gwtest::PictureDir dir;
  std::string script = dir.file("gestures.txt");
  // The stream is a temporary, so the script is flushed and closed at the end of this statement,
  // before the game starts.
  std::ofstream(script) << "wait 5\n"
                           "tap 300 500\n"
                           "wait 30\n"
                           "drag 100 600 600 600 6\n"
                           "wait 30\n"
                           "down 400 400\nwait 130\nup 400 400\n"
                           "wait 5\n"
                           "dump "
                        << dir.file("dump.json") << "\n";
  std::string log = dir.file("log.txt");
  int code = gwtest::runGrinwell({"--headless", "--scene", "ToolkitShowcase", "--script", script,
                                  "--writable", dir.path(), "--log", log});
  ASSERT_EQ(code, 0);
  std::string text = gwtest::readText(log);
  EXPECT_NE(text.find("ToolkitShowcase: ready"), std::string::npos);
  EXPECT_NE(text.find("ToolkitShowcase: tap 300 500"), std::string::npos);
  // The drag goes from x 100 to x 600 at a constant y, hence 600 - 100 = 500 to the right.
  EXPECT_NE(text.find("ToolkitShowcase: swipe right 500"), std::string::npos);
  EXPECT_NE(text.find("ToolkitShowcase: long tap 400 400"), std::string::npos);
  nlohmann::json dump = nlohmann::json::parse(gwtest::readText(dir.file("dump.json")));
  EXPECT_EQ(dump["scene"], "ToolkitShowcase");
  // One tap, one swipe and one long tap make three.
  EXPECT_EQ(dump["state"]["gestures"], 3);
}

TEST(ToolkitShowcaseRun, TheOpenAlertTakesATapOnTheStrip) {
  gwtest::PictureDir dir;
  std::string script = dir.file("alert.txt");
  // The strip button first fires alone; then the alert opens over it and the same tap does nothing.
  std::ofstream(script) << "wait 5\ntap 40 190\nwait 5\ndump " << dir.file("before.json")
                        << "\ntap 474 912\nwait 30\ntap 40 190\nwait 5\ndump " << dir.file("open.json")
                        << "\n";
  std::string log = dir.file("log.txt");
  int code = gwtest::runGrinwell({"--headless", "--scene", "ToolkitShowcase", "--script", script,
                                  "--writable", dir.path(), "--log", log});
  ASSERT_EQ(code, 0);
  nlohmann::json before = nlohmann::json::parse(gwtest::readText(dir.file("before.json")), nullptr, false);
  nlohmann::json open = nlohmann::json::parse(gwtest::readText(dir.file("open.json")), nullptr, false);
  ASSERT_EQ(before["state"]["stripFired"], 1001);
  std::string text = gwtest::readText(log);
  ASSERT_NE(text.find("ToolkitShowcase: strip button 1001"), std::string::npos);
  // The inner search finds the first match and the outer one starts a character later, so it can
  // only find a repeat. The assertion above has to come first: without a match, npos + 1 wraps to
  // 0.
  EXPECT_EQ(
      text.find("ToolkitShowcase: strip button 1001", text.find("ToolkitShowcase: strip button 1001") + 1),
      std::string::npos);
  EXPECT_EQ(open["state"]["alertAnswer"], "");
}

}  // namespace

// The host's small parts: the hold gate on host time, the window that fits a
// display, the parents' page address.
#include <gtest/gtest.h>

#include "host/grownups/hold_gate.h"
#include "host/grownups/parents_page.h"
#include "host/tour/tour.h"
#include "host/window_fit.h"

namespace {

constexpr float kFrame = 1.0f / 60;

int framesToPass(grinwell::HoldGate& gate, int limit) {
  for (int f = 1; f <= limit; ++f)
    if (gate.advance(kFrame)) return f;
  return -1;
}

TEST(HoldGate, PassesOnceAfterTheWholeHoldAndStartsOverOnRelease) {
  grinwell::HoldGate gate(3);
  EXPECT_FALSE(gate.advance(10));  // time alone opens nothing
  gate.press();
  EXPECT_EQ(framesToPass(gate, 400), 180);
  EXPECT_FALSE(gate.holding());  // passed once; the finger still there does not pass again
  EXPECT_EQ(framesToPass(gate, 400), -1);

  gate.press();
  for (int f = 0; f < 179; ++f) EXPECT_FALSE(gate.advance(kFrame));
  EXPECT_NEAR(gate.progress(), 179.0 / 180, 1e-4);
  gate.release();
  EXPECT_EQ(gate.progress(), 0);
  gate.press();
  gate.press();  // a second finger adds nothing
  EXPECT_EQ(framesToPass(gate, 400), 180);
  gate.press();
  EXPECT_FALSE(gate.advance(-5));  // a clock that goes back does not help
  EXPECT_EQ(gate.progress(), 0);
}

TEST(WindowFit, KeepsThreeToFourWithinNinetyPercentOfTheUsableHeightAndTheWidth) {
  struct Case {
    int usable_w, usable_h, width, height;
  };
  const Case cases[] = {
      {1366, 768 - 32, 495, 660},   // a laptop screen with a panel
      {1920, 1080 - 40, 702, 936},  // full HD with a task bar
      {3840, 2160, 1458, 1944},     // larger than the design: scaled up
      {600, 2000, 600, 800},        // a narrow display: the width decides
      {0, 0, 768, 1024},            // nothing known: the design size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.usable_w) + "x" + std::to_string(c.usable_h));
    grinwell::WindowFit fit = grinwell::fitPortrait(c.usable_w, c.usable_h);
    EXPECT_EQ(fit.width, c.width);
    EXPECT_EQ(fit.height, c.height);
    if (c.usable_h <= 0) continue;
    EXPECT_EQ(fit.width * 4, fit.height * 3);
    EXPECT_LE(fit.height, c.usable_h * 9 / 10);
    EXPECT_LE(fit.width, c.usable_w);
  }
}

TEST(ParentsPage, TheAddressIsALocalFileWithEveryOddByteEncoded) {
  EXPECT_EQ(grinwell::fileUrl("/opt/grinwell/parents/index.html"), "file:///opt/grinwell/parents/index.html");
  EXPECT_EQ(grinwell::fileUrl("/home/a b/x;$(rm -rf ~)#?.html"),
            "file:///home/a%20b/x%3B%24%28rm%20-rf%20~%29%23%3F.html");
  EXPECT_EQ(grinwell::fileUrl("/h\xc3\xa9/p"), "file:///h%C3%A9/p");
}

TEST(Tour, EveryRoomOnceInTheGamesOrderEndingAtHome) {
  std::vector<std::string> scenes;
  for (const grinwell::tour::Room& room : grinwell::tour::wholeGame()) {
    scenes.push_back(room.scene);
    EXPECT_FALSE(room.steps.empty()) << room.scene;
    for (const grinwell::tour::Step& step : room.steps) EXPECT_FALSE(step.script.empty()) << step.name;
  }
  EXPECT_EQ(scenes,
            (std::vector<std::string>{"StartupScene", "CharacterScene", "Phase_1", "Phase_2", "Phase_3",
                                      "Phase_4", "LingoraPhase5", "Design", "StartupScene"}));
  const grinwell::tour::Room exam = grinwell::tour::examination();
  EXPECT_EQ(exam.until("x-ray"), exam.step("settle") + exam.step("film holder"));
  EXPECT_EQ(exam.all(), exam.until("no such step"));
  EXPECT_TRUE(exam.step("no such step").empty());
}

}  // namespace

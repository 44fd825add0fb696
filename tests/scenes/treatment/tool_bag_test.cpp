#include "scenes/treatment/tool_bag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/base/ref_string.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/buttons.h"
#include "support/patient_fixture.h"

namespace {

using treatment::ToolBag;

class ToolBagTest : public gwtest::PatientSceneTest {
 protected:
  // Starts a scene with the given bag; without a patient the scene gets no mouth. The bag opens by
  // itself, so a test that needs the buttons out has to advance about 1.5 s first.
  gwtest::FrameScene* open(const treatment::ToolBagLayout& layout, bool with_patient = true) {
    gwtest::FrameConfig config;
    config.toolBag = &layout;
    if (!with_patient) config.mouth = nullptr;
    return run(1, config);
  }
  // Compares with a small tolerance because the buttons arrive by moves in floating point. The
  // count keeps the loop off the fifth button, which is null in a bag of four.
  static bool allAt(const ToolBag& bag, int count, const std::array<gw::Vec2, 5>& at) {
    for (int k = 0; k < count; ++k)
      if (bag.toolButtons[k]->position().distance(at[k]) > 1e-3) return false;
    return true;
  }
  // Closed means exactly at the layout's closed point, which all buttons of a bag share.
  static bool allClosed(const ToolBag& bag) {
    for (int k = 0; k < bag.layout().buttons; ++k)
      if (bag.toolButtons[k]->position() != bag.layout().closed) return false;
    return true;
  }
};

TEST_F(ToolBagTest, BagOpensByItselfWhenTheSceneStarts) {
  for (const auto* layout : {&treatment::kPhase1ToolBag, &treatment::kPhase2ToolBag,
                             &treatment::kPhase3ToolBag, &treatment::kPhase4ToolBag}) {
    SCOPED_TRACE(layout->phase);
    gwtest::FrameScene* scene = open(*layout);
    ToolBag& bag = scene->bag;
    EXPECT_EQ(scene->bagState, 2);
    EXPECT_EQ(buttons::imageName(bag.bagButton), "Bag_Opened.png");
    EXPECT_EQ(bag.bagButton->tag(), 1000);
    EXPECT_EQ(bag.bagButton->position(), layout->bag);
    EXPECT_EQ(bag.bagFront->position(), layout->bag);
    EXPECT_EQ(bag.toolMenu->zOrder(), 12);
    const auto& items = bag.toolMenu->children();
    // The menu holds the tool buttons plus two images of the bag. The bag button is first and the
    // bag's front last, so the tool buttons lie between them in child order.
    ASSERT_EQ(items.size(), size_t(layout->buttons + 2));
    EXPECT_EQ(items.front(), bag.bagButton);
    EXPECT_EQ(items.back(), bag.bagFront);
    for (int k = 1; k <= layout->buttons; ++k) {
      EXPECT_EQ(bag.toolButtons[k - 1]->tag(), 1000 + k);
      EXPECT_TRUE(buttons::isEnabled(bag.toolButtons[k - 1]));
    }
    if (layout->buttons == 4) {
      EXPECT_EQ(bag.toolButtons[4], nullptr);
    }
    // The top button leaves first: at 0.85 s none is out yet; by 1.35 s all are.
    advance(0.85f);
    // Together with the check at 1.35 s this brackets the opening: no button has arrived at 0.85
    // s, and all have by the later time.
    for (int k = 0; k < layout->buttons; ++k) EXPECT_NE(bag.toolButtons[k]->position(), layout->open[k]);
    advance(0.5f);
    EXPECT_TRUE(allAt(bag, layout->buttons, layout->open));
  }
}

// Unlike the settings bag of Phase 1, this bag takes a tap while its buttons are flying. State and
// buttons change at the tap, but the picture changes only when the last button is back.
TEST_F(ToolBagTest, TappingTheBagWhileItOpensClosesItAtOnce) {
  gwtest::FrameScene* scene = open(treatment::kPhase1ToolBag);
  ToolBag& bag = scene->bag;
  advance(1.0f);  // some buttons are out, others still flying
  startAudioLog();
  tap(bag.bagButton);
  EXPECT_EQ(audioCalls("play S_Bag Open.m4a"), 1);
  EXPECT_EQ(scene->bagState, 1);
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(buttons::isEnabled(bag.toolButtons[k]));
  EXPECT_EQ(buttons::imageName(bag.bagButton), "Bag_Opened.png");  // drawn open while the buttons go in
  advance(0.6f);
  EXPECT_EQ(buttons::imageName(bag.bagButton), "Bag_Opened.png");
  advance(0.15f);  // 0.7 s after the tap the top button is back and the bag is drawn closed
  EXPECT_TRUE(allClosed(bag));
  EXPECT_EQ(buttons::imageName(bag.bagButton), "Bag_Closed.png");
  EXPECT_EQ(buttons::imageName(bag.bagFront), "Bag_Closed.png");
  tap(bag.bagButton);
  EXPECT_EQ(scene->bagState, 2);
}

// The swap to the closed picture falls between 0.58 s and 0.66 s, earlier than the 0.7 s of Phase
// 1's bag of five. A fixed delay for all layouts would fail here.
TEST_F(ToolBagTest, RinseBagIsDrawnClosedAfterItsFourthButton) {
  gwtest::FrameScene* scene = open(treatment::kPhase3ToolBag);
  advance(1.5f);
  scene->bag.Close_Buttons();
  advance(0.58f);
  EXPECT_EQ(buttons::imageName(scene->bag.bagButton), "Bag_Opened.png");
  advance(0.08f);
  EXPECT_EQ(buttons::imageName(scene->bag.bagButton), "Bag_Closed.png");
}

TEST_F(ToolBagTest, AToolButtonDoesNothingWhileTheBagCloses) {
  gwtest::FrameScene* scene = open(treatment::kPhase3ToolBag);
  ToolBag& bag = scene->bag;
  advance(1.5f);
  scene->bag.Close_Buttons();
  step();
  // The button is still near its open place after one step, but it is disabled, so the scene is
  // not even asked whether it accepts the tool.
  tap(bag.toolButtons[3]);
  EXPECT_TRUE(scene->events.empty());
  EXPECT_EQ(scene->selectedTool, 0);
}

// One step of a fixed order: lit is the number of the button wanted at that step, counted from 1,
// and arrow is where the arrow must come to rest.
struct LitCase {
  const treatment::ToolBagLayout* layout;
  int step, lit;
  gw::Vec2 arrow;
};

// In Phase 1 the wanted button is 6 minus the step, so step 1 lights button 5 and step 5 lights
// button 1. Phase 2 has gaps between its steps: 1, 3, 6, 7 and 8 want buttons 5 down to 1.
TEST_F(ToolBagTest, FixedOrderLightsTheStepsButtonAndPointsTheArrowAtIt) {
  const LitCase cases[] = {
      {&treatment::kPhase1ToolBag, 1, 5, {261, 867}}, {&treatment::kPhase1ToolBag, 2, 4, {261, 730}},
      {&treatment::kPhase1ToolBag, 3, 3, {261, 580}}, {&treatment::kPhase1ToolBag, 4, 2, {261, 460}},
      {&treatment::kPhase1ToolBag, 5, 1, {261, 320}}, {&treatment::kPhase2ToolBag, 1, 5, {261, 752}},
      {&treatment::kPhase2ToolBag, 3, 4, {261, 615}}, {&treatment::kPhase2ToolBag, 6, 3, {261, 465}},
      {&treatment::kPhase2ToolBag, 7, 2, {261, 345}}, {&treatment::kPhase2ToolBag, 8, 1, {261, 205}},
  };
  for (const LitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.layout->phase) + " step " + std::to_string(c.step));
    gwtest::FrameScene* scene = open(*c.layout, false);
    ToolBag& bag = scene->bag;
    // A rotation left over from earlier flapping must be cleared by the opening, or the arrow
    // would point askew.
    bag.toolArrow->setRotation(40);
    // The step has to be set before Open_Buttons, which picks the lit button and the arrow's
    // target from it.
    scene->treatmentStep = c.step;
    bag.Open_Buttons();
    EXPECT_EQ(bag.toolArrow->rotation(), 0);
    advance(0.45f);
    EXPECT_NE(bag.toolArrow->position(), c.arrow);  // waits 0.5 s, then 0.2 s on the way
    // Now 0.75 s after opening, just past the 0.7 s that the wait and the move take together.
    advance(0.3f);
    EXPECT_EQ(bag.toolArrow->position(), c.arrow);
    EXPECT_GT(bag.toolArrow->numberOfRunningActions(), 0u);  // still flapping
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(bag.toolButtons[k - 1]->opacity(), k == c.lit ? 255 : 150) << k;
    // Only the lit tool can be picked; the others do nothing at all, not even a sound.
    advance(1.0f);
    startAudioLog();
    for (int k = 1; k <= 5; ++k)
      if (k != c.lit) tap(bag.toolButtons[k - 1]);
    EXPECT_TRUE(scene->events.empty());
    EXPECT_EQ(audioCalls("play"), 0);
    tap(bag.toolButtons[c.lit - 1]);
    EXPECT_EQ(audioCalls("play S_Object Select.m4a"), 1);
    ASSERT_FALSE(scene->events.empty());
    // The event holds the button's tag and the step: button 5 at step 1 gives "accepts 1005 1". It
    // is the first event because the dimmed buttons left none.
    EXPECT_EQ(scene->events.front(),
              "accepts " + std::to_string(1000 + c.lit) + " " + std::to_string(c.step));
  }
}

TEST_F(ToolBagTest, StepsWithoutAnArrowLeaveArrowAndOpacitiesAlone) {
  for (int past : {6, 2}) {  // 6: past Phase 1's last tool; 2 names no tool in Phase 2
    const auto& layout = past == 6 ? treatment::kPhase1ToolBag : treatment::kPhase2ToolBag;
    gwtest::FrameScene* scene = open(layout, false);
    ToolBag& bag = scene->bag;
    advance(1.5f);
    const gw::Vec2 arrow = bag.toolArrow->position();
    // 77 is neither the lit 255 nor the dimmed 150, so any write to the opacity would be noticed.
    bag.toolButtons[0]->setOpacity(77);
    scene->treatmentStep = past;
    bag.Open_Buttons();
    advance(1.0f);
    EXPECT_EQ(bag.toolArrow->position(), arrow);
    EXPECT_EQ(bag.toolButtons[0]->opacity(), 77);
    EXPECT_EQ(bag.toolButtons[4]->opacity(), 255);
    for (int k = 0; k < 5; ++k) tap(bag.toolButtons[k]);
    EXPECT_TRUE(scene->events.empty());  // nothing is wanted, nothing can be picked
  }
}

// The order matters: the scene is asked first, the bag closes, the tool is prepared, and only then
// are the settings turned off. Phase 4 has no arrow and no fixed order here, so button 3 can be
// picked at step 1.
TEST_F(ToolBagTest, APickPlaysClosesPreparesThenTurnsTheSettingsOff) {
  gwtest::FrameScene* scene = open(treatment::kPhase4ToolBag);
  ToolBag& bag = scene->bag;
  EXPECT_EQ(bag.toolArrow, nullptr);
  advance(1.5f);
  gwtest::Finger finger;  // the tool stays in use while the finger is down
  finger.down(gwtest::centreOf(bag.toolButtons[2]));
  ASSERT_EQ(scene->events.size(), 2u);
  EXPECT_EQ(scene->events[0], "accepts 1003 1");
  EXPECT_EQ(scene->events[1], "prepare 3 bag 1 settings on");  // the bag closed, the settings not yet off
  EXPECT_EQ(scene->selectedTool, 3);
  EXPECT_EQ(scene->bagState, 1);
  EXPECT_FALSE(buttons::isEnabled(scene->settings.settingsButton));
  EXPECT_FALSE(buttons::isEnabled(scene->settings.nextButton));
}

// The single event is the question itself. After a refusal neither the bag, the selected tool nor
// the settings may change.
TEST_F(ToolBagTest, ARefusedPickChangesNothing) {
  gwtest::FrameScene* scene = open(treatment::kPhase3ToolBag);
  scene->refuseAll = true;
  advance(1.5f);
  tap(scene->bag.toolButtons[0]);
  EXPECT_EQ(scene->events.size(), 1u);
  EXPECT_EQ(scene->bagState, 2);
  EXPECT_EQ(scene->selectedTool, 0);
  EXPECT_TRUE(buttons::isEnabled(scene->settings.settingsButton));
}

TEST_F(ToolBagTest, TheHintComesOncePerToolUseAndGoesBackOnRelease) {
  for (const auto* layout : {&treatment::kPhase2ToolBag, &treatment::kPhase4ToolBag}) {
    SCOPED_TRACE(layout->phase);
    gwtest::FrameScene* scene = open(*layout, layout->phase != 2);
    ToolBag& bag = scene->bag;
    advance(1.5f);
    EXPECT_EQ(bag.hintImage->position(), layout->hintAway);
    EXPECT_EQ(bag.hintImage->zOrder(), 45);
    gwtest::Finger finger;
    finger.down(gwtest::centreOf(bag.toolButtons[4]));  // the same touch picks and drags the tool
    EXPECT_EQ(scene->selectedTool, 5);
    EXPECT_EQ(scene->hintState, 1);
    finger.move({300, 300});
    EXPECT_EQ(scene->hintState, 2);
    EXPECT_EQ(gwtest::imageOf(bag.hintImage), layout->hints[4]);
    advance(0.3f);
    const unsigned running = bag.hintImage->numberOfRunningActions();
    finger.move({310, 310});  // shown already: nothing new starts
    EXPECT_EQ(bag.hintImage->numberOfRunningActions(), running);
    advance(1.0f);
    EXPECT_EQ(bag.hintImage->position(), layout->hintShown);
    EXPECT_NEAR(bag.hintImage->scaleX(), 1, 1e-3);  // the press is over
    finger.up();
    EXPECT_EQ(scene->hintState, 1);
    // The settings bag is back at once, over the card's corner: the card has gone already.
    EXPECT_EQ(bag.hintImage->position(), layout->hintAway);
    EXPECT_EQ(bag.hintImage->numberOfRunningActions(), 0u);
    advance(0.6f);
    EXPECT_EQ(bag.hintImage->position(), layout->hintAway);
  }
}

TEST_F(ToolBagTest, AToolButtonForgivesANearMissAndWinsOverTheBag) {
  // Just below the lowest button, where the bag's picture reaches too, and just beside a button, outside
  // its picture: the button, never the bag (the fixed-order rooms refuse an unlit tool, and the bag stays
  // open all the same). The bag and the buttons at the pack's sizes, so they overlap as in the game.
  makeFrameImages();
  for (const char* bag : {"Bag_Closed.png", "Bag_Opened.png", "Bag_Opened_upside.png"})
    makeImage(bag, 210, 136);
  for (int phase = 1; phase <= 4; ++phase)
    for (int k = 1; k <= 5; ++k) makeImage(gw::formatText("Phase%d_Bag_Button%d.png", phase, k), 124, 124);
  for (const auto* layout : {&treatment::kPhase1ToolBag, &treatment::kPhase2ToolBag,
                             &treatment::kPhase3ToolBag, &treatment::kPhase4ToolBag}) {
    SCOPED_TRACE(layout->phase);
    struct Miss {
      int button;
      gw::Vec2 by;  // from the button's edge, in its own units
    };
    for (const Miss miss : {Miss{1, {0, -8}}, Miss{2, {8, 0}}}) {
      gwtest::FrameScene* scene = open(*layout, layout->phase != 2);
      advance(1.5f);
      const gw::MenuItemImage* button = scene->bag.toolButtons[miss.button - 1];
      const gw::Size size = button->contentSize();
      const gw::Vec2 local = miss.by.x != 0 ? gw::Vec2{size.width + miss.by.x, size.height / 2}
                                            : gw::Vec2{size.width / 2, miss.by.y};
      const gw::Vec2 at = button->convertToWorldSpace(local);
      ASSERT_FALSE(button->containsWorldPoint(at));
      if (miss.button == 1) {
        ASSERT_TRUE(scene->bag.bagButton->containsWorldPoint(at));
      }
      gwtest::Finger finger;
      finger.down(at);
      EXPECT_EQ(scene->bagState, layout->arrowStops.empty() ? 1 : 2) << "the bag took the touch";
      if (layout->arrowStops.empty()) {
        EXPECT_EQ(scene->selectedTool, miss.button);
      }
      finger.up();
    }
  }
  // Far from every button the bag still toggles.
  gwtest::FrameScene* scene = open(treatment::kPhase4ToolBag);
  advance(1.5f);
  tap(scene->bag.bagButton);
  EXPECT_EQ(scene->bagState, 1);
}

// Closing puts the arrow at its parking place at once, without a flight, and clears the rotation.
// Exactly one action may be running on it then; another left from the opening would raise the
// count.
TEST_F(ToolBagTest, ClosingWithTheBagParksTheArrow) {
  gwtest::FrameScene* scene = open(treatment::kPhase1ToolBag);
  advance(1.5f);
  scene->bag.toolArrow->setRotation(30);
  tap(scene->bag.bagButton);
  EXPECT_EQ(scene->bag.toolArrow->position(), treatment::kArrowAway);
  EXPECT_EQ(scene->bag.toolArrow->rotation(), 0);
  EXPECT_EQ(scene->bag.toolArrow->numberOfRunningActions(), 1u);
}

// In the fixed-order rooms the lit buttons, stop by stop, hold the tools in their order; every room's tool
// buttons hold each of its tools once, and the bag and tags past the last button hold none.
TEST(ToolOfTag, TheLitButtonsHoldTheToolsInOrderAndEveryToolHasOneButton) {
  struct Case {
    const char* room;
    const treatment::ToolBagLayout* layout;
  };
  const Case cases[] = {{"examination", &treatment::kPhase1ToolBag},
                        {"socket care", &treatment::kPhase2ToolBag},
                        {"rinse", &treatment::kPhase3ToolBag},
                        {"brushing", &treatment::kPhase4ToolBag}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    const treatment::ToolBagLayout& layout = *c.layout;
    int next = 1;
    for (const treatment::ArrowStop& stop : layout.arrowStops)
      EXPECT_EQ(treatment::toolOfTag(layout, treatment::kBagTag + stop.button), next++)
          << "step " << stop.step;
    std::vector<int> tools;
    for (int k = 1; k <= layout.buttons; ++k)
      tools.push_back(treatment::toolOfTag(layout, treatment::kBagTag + k));
    std::sort(tools.begin(), tools.end());
    std::vector<int> expected(static_cast<size_t>(layout.buttons));
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(tools, expected);
    for (int tag :
         {treatment::kBagTag, treatment::kBagTag + layout.buttons + 1, treatment::kBagTag - 1, 0, 5})
      EXPECT_EQ(treatment::toolOfTag(layout, tag), treatment::kNoTool) << "tag " << tag;
  }
}

}  // namespace

/*
 * Checks a two-button alert laid over a running scene: its layout, opening animation, answers,
 * hold on touches and failure without images. The fixture makes images of known sizes first, since
 * the expected positions follow from them, and puts a touch-enabled Answer layer under the alert
 * to record selector calls and stray touches. Tests open the alert through open(), which also runs
 * one frame, then step frames and send touches at window points. Answers arrive a frame after the
 * touch, so a step has to come between the tap and the check.
 */
#include "toolkit/AlertView.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/log.h"
#include "support/menu_items.h"
#include "support/render_fixture.h"
#include "support/touch_driver.h"
#include "toolkit/KelScrollview.h"
#include "toolkit/MenuTouchDown.h"

namespace {

using gw::Vec2;

// Serves as both the alert's target and the layer beneath it. Calls are stored as the button
// number with the argument received; touches counts the touch starts that got past the alert.
class Answer : public gw::Layer {
 public:
  static Answer* create() { return gw::makeAutoreleased<Answer>(); }
  void yes(gw::Ref* arg) { calls.push_back({1, arg}); }
  void no(gw::Ref* arg) { calls.push_back({2, arg}); }
  void touchesBegan(const gw::TouchSet&) override { ++touches; }
  std::vector<std::pair<int, gw::Ref*>> calls;
  int touches = 0;
};

class AlertViewTest : public gwtest::NullRenderTest {
 protected:
  void SetUp() override {
    NullRenderTest::SetUp();
    makeImage("Background1.png", 768, 1024);
    makeImage("alert_body.png", 400, 300);
    makeImage("alert_button1.png", 120, 60);
    makeImage("alert_button1_down.png", 120, 60);
    // Narrower than button 1, so the row is not symmetric and a mix-up of the two widths shows in
    // the positions.
    makeImage("alert_button2.png", 100, 60);
    makeImage("alert_button2_down.png", 100, 60);
    scene = runScene();
    answer = Answer::create();
    answer->setTouchEnabled(true);
    scene->addChild(answer);
  }
  // Returns null when the alert could not be built. The one step runs the first tick of the
  // opening actions, so later frame counts start from there.
  AlertView* open() {
    AlertView* alert = AlertView::create("Title", "A message", "Yes", "No", answer,
                                         menu_selector(Answer::yes), menu_selector(Answer::no));
    if (alert) scene->addChild(alert);
    step();
    return alert;
  }
  gw::Scene* scene = nullptr;
  Answer* answer = nullptr;
  gwtest::TouchDriver touch;
};

TEST_F(AlertViewTest, BuildsBackdropBodyButtonsAndLabels) {
  AlertView* alert = open();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->position(), (Vec2{384, 512}));
  EXPECT_TRUE(alert->isTouchEnabled());
  // The backdrop item covers the window.
  gw::Node* shade = alert->backdrop()->children().front();
  EXPECT_EQ(shade->convertToWorldSpace({0, 0}), (Vec2{0, 0}));
  EXPECT_EQ(alert->backdrop()->color(), (gw::Color3B{0, 0, 0}));
  // Body at the window centre, above everything.
  EXPECT_EQ(alert->body()->parent(), alert);
  EXPECT_EQ(alert->body()->zOrder(), 1001);
  EXPECT_EQ(alert->body()->position(), (Vec2{0, 0}));
  // Buttons in a row 7 apart, in the body at (w/2, button1 h/2 + 16).
  EXPECT_EQ(alert->buttons()->parent(), alert->body());
  EXPECT_EQ(alert->buttons()->position(), (Vec2{200, 46}));
  // The row is 120 + 7 + 100 = 227 wide and centred on 0, so it starts at -113.5. Button 1's
  // centre is 60 further, at -53.5, and button 2's is 127 + 50 further, at 63.5.
  EXPECT_FLOAT_EQ(alert->button1()->position().x, -53.5f);
  EXPECT_FLOAT_EQ(alert->button2()->position().x, 63.5f);
  EXPECT_EQ(alert->button1()->opacity(), 180);
  EXPECT_EQ(alert->button2()->opacity(), 180);
  EXPECT_EQ(alert->titleLabel()->position(), (Vec2{200, 260}));
  EXPECT_EQ(alert->messageLabel()->position(), (Vec2{200, 170}));
  EXPECT_NE(alert->titleLabel()->color(), (gw::Color3B{255, 255, 255}));  // readable on the light body
  // Captions sit off the buttons' centres by (∓10, +10).
  auto captionOf = [](gw::Node* button) -> gw::Node* {
    for (gw::Node* c : button->children())
      if (dynamic_cast<gw::Label*>(c)) return c;
    return nullptr;
  };
  ASSERT_NE(captionOf(alert->button1()), nullptr);
  // Half of 120x60 is (60, 30), shifted to (50, 40); for the 100 wide button (50, 30) becomes (60,
  // 40).
  EXPECT_EQ(captionOf(alert->button1())->position(), (Vec2{50, 40}));
  EXPECT_EQ(captionOf(alert->button2())->position(), (Vec2{60, 40}));
}

TEST_F(AlertViewTest, OpensWithAFadeAndABounce) {
  AlertView* alert = open();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->backdrop()->opacity(), 0);
  struct Sample {
    int frame;  // after the first tick
    float body_scale;
  };
  // Body: 1.1 at 0.15 s, 0.9 at 0.25 s, 1.0 at 0.3 s.
  const Sample samples[] = {{9, 1.1f}, {15, 0.9f}, {18, 1.0f}};
  int done = 0;
  for (const Sample& s : samples) {
    // Frame numbers are totals, so only the difference is stepped: 9, 6 and 3 frames for 0.15,
    // 0.25 and 0.3 s at 60 frames a second.
    step(s.frame - done);
    done = s.frame;
    EXPECT_NEAR(alert->body()->scale(), s.body_scale, 1e-3) << s.frame;
    // The fade is already complete at the first sample and holds through the rest of the bounce.
    EXPECT_EQ(alert->backdrop()->opacity(), 150);
  }
}

struct ButtonCase {
  const char* name;
  Vec2 at;
  int answer;
};

TEST_F(AlertViewTest, EachButtonCallsItsSelectorWithTheTargetThenCloses) {
  // The body's lower left corner is at (384 - 200, 512 - 150) = (184, 362) and the row sits at
  // (200, 46) in it, so at (384, 408) in the window. Adding -53.5 and 63.5 gives the two x values.
  const ButtonCase cases[] = {{"button 1", {330.5f, 408}, 1}, {"button 2", {447.5f, 408}, 2}};
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    answer->calls.clear();
    // The alert takes itself out of the scene when answered; this reference keeps it alive for the
    // checks on its parent and actions.
    gw::RefPtr<AlertView> alert(open());
    ASSERT_TRUE(alert);
    // Past the 18 frames of the bounce, so the body is at scale 1 and the buttons are where the
    // points expect them.
    step(20);
    touch.down(c.at);
    touch.up(c.at);
    touch.down(c.at);  // a second press before it is gone
    touch.up(c.at);
    EXPECT_TRUE(answer->calls.empty());  // called from the alert's action, next frame
    step();
    ASSERT_EQ(answer->calls.size(), 1u);
    EXPECT_EQ(answer->calls[0].first, c.answer);
    // The argument is the target itself, not the button that was pressed.
    EXPECT_EQ(answer->calls[0].second, answer);
    EXPECT_EQ(alert->parent(), nullptr);
    EXPECT_EQ(alert->numberOfRunningActions(), 0u);
  }
}

TEST_F(AlertViewTest, TheBackdropTakesTouchesMeantForTheScene) {
  // Each menu is made and running before the alert opens, so it registered first.
  struct Case {
    const char* name;
    // The lambdas return different menu classes; the function type converts them to the common
    // base.
    std::function<gw::Menu*(gw::MenuItem*)> menu;
  };
  const Case cases[] = {
      {"touch-down menu", [](gw::MenuItem* item) { return MenuTouchDown::create(item, nullptr); }},
      {"engine menu", [](gw::MenuItem* item) { return gw::Menu::createWithItem(item); }},
      {"scrolling menu", [](gw::MenuItem* item) { return KelScrollingMenu::create(item, nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gwtest::FireLog* fires = gwtest::FireLog::create();
    scene->addChild(fires);
    gw::Menu* below = c.menu(gwtest::makeItem(-300, 400, 60, 60, 4, fires));
    answer->addChild(below);
    step();
    gw::RefPtr<AlertView> alert(open());
    ASSERT_TRUE(alert);
    // The item's offset (-300, 400) from the window centre (384, 512) gives (84, 912). That is
    // outside the body, so only the backdrop can stop the touch, and it has to do so while still
    // at opacity 0, one frame after opening.
    touch.down({84, 912});
    touch.up({84, 912});
    EXPECT_TRUE(fires->tags.empty());
    EXPECT_EQ(answer->touches, 0);
    EXPECT_TRUE(answer->calls.empty());
    // Both go before the next case, so that no earlier menu or alert can take its touch.
    alert->removeFromParent();
    below->removeFromParent();
    step();
  }
}

TEST_F(AlertViewTest, MissingImagesGiveNoAlert) {
  gw::FileUtils::setAssetDirectory(dir_.path() + "/none");
  // The capture has to exist before create runs, or the error would be missed.
  gw::LogCapture log;
  EXPECT_EQ(AlertView::create("t", "m", "a", "b", answer, nullptr, nullptr), nullptr);
  EXPECT_TRUE(log.contains("ERROR: "));
}

}  // namespace

// Every facade operation on a null node (an image that failed to load, say): it does nothing and
// reads as zero, false or empty.
#include "toolkit/KelNodeOps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/render_fixture.h"
#include "toolkit/KelActionEffects.h"
#include "toolkit/KelActions.h"
#include "toolkit/KelButton.h"
#include "toolkit/KelButtonImage.h"
#include "toolkit/KelImage.h"
#include "toolkit/KelLayer.h"
#include "toolkit/KelParticle.h"
#include "toolkit/KelString.h"
#include "toolkit/KelTimer.h"

namespace kelnodeops_test {
namespace {

// One facade call with a null node. The result is a double so that counts, flags, floats and text
// lengths can all be held against zero in the same loop.
struct NullCase {
  std::string name;
  std::function<double()> call;  // what the operation reads (0 for a setter)
};

// Lends its tick method as a selector of the right type. No ticker is ever created here.
class Ticker : public gw::Node {
 public:
  void tick(float) {}
};

// The operations every facade shares, for one facade.
template <class Facade>
void addShared(std::vector<NullCase>& cases, const std::string& facade) {
  // Puts the facade's name in front, giving names such as KelImage::applyTag, so a failure tells
  // which facade broke. It captures by reference, which works because it is used only while
  // addShared runs.
  auto add = [&](const char* op, std::function<double()> call) {
    cases.push_back({facade + "::" + op, call});
  };
  // Turns a call without a result into one that returns 0. For a setter the later comparison thus
  // holds by itself, and the point of the row is that the call comes back at all.
  auto set = [&](const char* op, std::function<void()> call) {
    // The inner function copies call. It is stored and run long after this parameter is gone, so a
    // reference would dangle.
    add(op, [call] {
      call();
      return 0.0;
    });
  };
  set("applyPosition", [] { Facade::applyPosition(nullptr, 1, 2); });
  set("applyPositionX", [] { Facade::applyPositionX(nullptr, 1); });
  set("applyPositionY", [] { Facade::applyPositionY(nullptr, 1); });
  set("applyRotation", [] { Facade::applyRotation(nullptr, 30); });
  set("applyScale", [] { Facade::applyScale(nullptr, 2); });
  set("applyScaleX", [] { Facade::applyScaleX(nullptr, 2); });
  set("applyScaleY", [] { Facade::applyScaleY(nullptr, 2); });
  set("applyHidden", [] { Facade::applyHidden(nullptr, true); });
  set("applyAlpha", [] { Facade::applyAlpha(nullptr, 128); });
  set("applyAnchorPoint", [] { Facade::applyAnchorPoint(nullptr, 0, 1); });
  set("applyTag", [] { Facade::applyTag(nullptr, 7); });
  set("applyAction", [] { Facade::applyAction(nullptr, KelDelayTime::applyDelayTime(1)); });
  set("addObject", [] { Facade::addObject(nullptr, gw::Node::create()); });
  set("applyReorder", [] { Facade::applyReorder(nullptr, gw::Node::create(), 3); });
  // The readers return different types, which convert to double on the way out.
  add("fetchAlpha", [] { return Facade::fetchAlpha(nullptr); });
  add("fetchTag", [] { return Facade::fetchTag(nullptr); });
  // A null node counts as having no running actions.
  add("fetchRunAction", [] { return Facade::fetchRunAction(nullptr); });
  // Two coordinates have to fit into one number. The absolute values keep them from cancelling
  // out: (3, -3) would add up to 0 without them.
  add("fetchPosition", [] {
    gw::Vec2 p = Facade::fetchPosition(nullptr);
    return std::abs(p.x) + std::abs(p.y);
  });
  add("fetchPositionX", [] { return Facade::fetchPositionX(nullptr); });
  add("fetchPositionY", [] { return Facade::fetchPositionY(nullptr); });
  // A missing node reads as scale 0, not as the 1 of an untouched node, so callers should not
  // divide by it.
  add("fetchScale", [] { return Facade::fetchScale(nullptr); });
  add("fetchScaleX", [] { return Facade::fetchScaleX(nullptr); });
  add("fetchScaleY", [] { return Facade::fetchScaleY(nullptr); });
  add("fetchRotation", [] { return Facade::fetchRotation(nullptr); });
  // A failed image measures 0 by 0, so layout code that adds up sizes goes on without it.
  add("fetchWidth", [] { return Facade::fetchWidth(nullptr); });
  add("fetchHeight", [] { return Facade::fetchHeight(nullptr); });
}

// Builds the whole table: the shared operations for five facades, then those that belong to a
// single one. The table is written by hand, so a new operation is tested only once it has a row
// here. A facade passed to addShared must offer each shared operation under the same name, or the
// test does not compile.
std::vector<NullCase> everyOperation() {
  std::vector<NullCase> cases;
  addShared<KelImage>(cases, "KelImage");
  addShared<KelButtonImage>(cases, "KelButtonImage");
  addShared<KelLayer>(cases, "KelLayer");
  addShared<KelButton>(cases, "KelButton");
  addShared<KelParticle>(cases, "KelParticle");
  // Takes the full name, unlike its namesake in addShared, because these rows belong to different
  // facades.
  auto set = [&](const char* name, std::function<void()> call) {
    // The copy matters here as well, since the table is returned and its functions run after this
    // one has ended.
    cases.push_back({name, [call] {
                       call();
                       return 0.0;
                     }});
  };
  // For operations that read a value. The result is kept as it is and compared with zero later.
  auto add = [&](const char* name, std::function<double()> call) { cases.push_back({name, call}); };

  set("KelImage::imageChange", [] { KelImage::imageChange(nullptr, "a.png"); });
  set("KelImage::applyColor", [] { KelImage::applyColor(nullptr, 1, 2, 3); });
  set("KelImage::applyFlipX", [] { KelImage::applyFlipX(nullptr, true); });
  set("KelImage::applyFlipY", [] { KelImage::applyFlipY(nullptr, true); });
  set("KelButtonImage::changeNormalImage", [] { KelButtonImage::changeNormalImage(nullptr, "a.png"); });
  set("KelButtonImage::changeSelectedImage", [] { KelButtonImage::changeSelectedImage(nullptr, "a.png"); });
  set("KelButtonImage::applyEnabled", [] { KelButtonImage::applyEnabled(nullptr, true); });
  // A flag turns into 0 or 1, so a result of 0 means that the missing button reads as disabled.
  add("KelButtonImage::fetchEnable", [] { return KelButtonImage::fetchEnable(nullptr); });
  set("KelButtonImage::applyColor", [] { KelButtonImage::applyColor(nullptr, 1, 2, 3); });
  set("KelLayer::applyContentSize", [] { KelLayer::applyContentSize(nullptr, 10, 20); });
  // False becomes 0: a layer that is not there takes no touches.
  add("KelLayer::checkTouchEnabled", [] { return KelLayer::checkTouchEnabled(nullptr); });
  set("KelButton::applyEnabled", [] { KelButton::applyEnabled(nullptr, true); });
  add("KelButton::fetchEnable", [] { return KelButton::fetchEnable(nullptr); });
  set("KelButton::applyTouchEnabled", [] { KelButton::applyTouchEnabled(nullptr, true); });
  // Touch has its own flag apart from the enabled one, so both are read, and both must be false.
  add("KelButton::fetchTouchEnable", [] { return KelButton::fetchTouchEnable(nullptr); });
  set("KelButton::alignItemsHorizontally", [] { KelButton::alignItemsHorizontally(nullptr); });
  set("KelButton::alignItemsVertically", [] { KelButton::alignItemsVertically(nullptr); });
  set("KelButton::alignItemsHorizontallyWithPadding",
      [] { KelButton::alignItemsHorizontallyWithPadding(nullptr, 7); });
  set("KelButton::alignItemsVerticallyWithPadding",
      [] { KelButton::alignItemsVerticallyWithPadding(nullptr, 7); });
  set("KelParticle::particleChange", [] { KelParticle::particleChange(nullptr, "a.plist"); });
  set("KelActionEffects::KelEntryAction", [] { KelActionEffects::KelEntryAction(nullptr, 0.1f, 0, Jelly); });
  // The result must be a real, empty string. strlen needs a valid pointer, so returning null for a
  // null string would break this row.
  add("KelString::fetchstring",
      [] { return static_cast<double>(std::strlen(KelString::fetchstring(nullptr))); });
  set("KelString::applystring", [] { KelString::applystring(nullptr, "text"); });

  // The selector is copied into each function below, because they run after this local is gone.
  // The overloads of KelSchedule get separate rows, as each takes its own set of arguments.
  const gw::SEL_SCHEDULE tick = schedule_selector(Ticker::tick);
  set("KelTimer::KelSchedule", [tick] { KelTimer::KelSchedule(nullptr, tick); });
  set("KelTimer::KelSchedule(interval)", [tick] { KelTimer::KelSchedule(nullptr, tick, 1); });
  set("KelTimer::KelSchedule(repeat)", [tick] { KelTimer::KelSchedule(nullptr, tick, 1, 2, 0.5f); });
  set("KelTimer::KelScheduleOnce", [tick] { KelTimer::KelScheduleOnce(nullptr, tick, 1); });
  set("KelTimer::KelUnschedule", [tick] { KelTimer::KelUnschedule(nullptr, tick); });
  set("KelTimer::KelUnscheduleAllSelectors", [] { KelTimer::KelUnscheduleAllSelectors(nullptr); });
  set("KelTimer::KelPauseSchedulerAndActions", [] { KelTimer::KelPauseSchedulerAndActions(nullptr); });
  set("KelTimer::KelResumeSchedulerAndActions", [] { KelTimer::KelResumeSchedulerAndActions(nullptr); });
  set("KelTimer::KelScheduleUpdate", [] { KelTimer::KelScheduleUpdate(nullptr); });
  set("KelTimer::KelUnscheduleUpdate", [] { KelTimer::KelUnscheduleUpdate(nullptr); });
  set("KelTimer::KelUpdate", [] { KelTimer::KelUpdate(nullptr, 0.1f); });
  return cases;
}

// Creates a.png so that the rows naming it pass a file that exists, and the null node is the only
// thing out of order in those calls.
class KelNodeOpsTest : public gwtest::NullRenderTest {
 protected:
  void SetUp() override {
    NullRenderTest::SetUp();
    makeImage("a.png", 40, 30);
  }
};

TEST_F(KelNodeOpsTest, EveryOperationAcceptsANullNode) {
  // The table is a temporary, and the loop keeps it alive until the last row has run.
  for (const NullCase& c : everyOperation()) {
    // A failed comparison alone would show only two numbers. The trace adds the name of the
    // operation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), 0);
  }
  step();  // the actions and nodes made for the calls go with the pool
}

}  // namespace
}  // namespace kelnodeops_test

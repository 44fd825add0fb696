/*
 * Runs the bag as a toggle on state_.bagState, where 1 is closed and 2 is open. Taps on the bag
 * and on the tools reach method_ToolsButtons, which goes by the tag: the bag's own tag opens or
 * closes, other tags go to pick. A successful pick closes the bag, lets the scene prepare the tool
 * and turns the settings bag off; opening turns it on again. The hint card follows hintState: 1
 * lets Hint_Method show it, 2 blocks it until the card is sent away.
 */
#include "scenes/treatment/tool_bag.h"

#include "app/shell/design.h"
#include "engine/actions/action.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/buttons.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "scenes/treatment/settings_bag.h"
#include "scenes/treatment/tool_menu.h"
#include "toolkit/KelActionEffects.h"

namespace treatment {

namespace {
constexpr int kToolMenuZ = 12;
constexpr int kArrowZ = 20;
constexpr int kHintZ = 45;
constexpr const char* kBagSound = "S_Bag Open.m4a";
}  // namespace

// The layout, state, hooks and settings are kept as references, so they must outlive the bag; a
// temporary layout would dangle.
ToolBag::ToolBag(gw::Node* scene, const ToolBagLayout& layout, TreatmentState& state, PhaseHooks& hooks,
                 SettingsBag& settings)
    : scene_(scene), layout_(layout), state_(state), hooks_(hooks), settings_(settings) {}

void ToolBag::addHintImage() {
  hintImage = stage::addSprite(scene_, "Hint_1_positioner.png", kHintStart, kHintZ);
}

void ToolBag::build() {
  state_.bagState = 1;
  auto handler = [this](gw::MenuItemImage* item) { method_ToolsButtons(item); };
  bagButton = buttons::image("Bag_Closed.png", "Bag_Closed.png", handler);
  bagButton->setTag(kBagTag);
  bagButton->setPosition(stage::at(layout_.bag));
  stage::stretch(bagButton);
  bagFront = buttons::image("Bag_Closed.png", "Bag_Closed.png", nullptr);
  bagFront->setPosition(stage::at(layout_.bag));
  stage::stretch(bagFront);

  std::vector<gw::MenuItem*> items{bagButton}, tools;
  // k counts from 1 as in the picture names, so button 3 has tag 1003 and sits in toolButtons[2].
  for (int k = 1; k <= layout_.buttons; ++k) {
    const std::string name = buttonImage(layout_, k);
    gw::MenuItemImage* button = buttons::image(name.c_str(), name.c_str(), handler);
    button->setTag(kBagTag + k);
    button->setPosition(stage::at(layout_.closed));
    button->setScale(design::uniform(1));
    // Closed buttons lie stacked on one point by the bag, so they must not take touches until
    // Open_Buttons.
    buttons::setEnabled(button, false);
    toolButtons[k - 1] = button;
    items.push_back(button);
    tools.push_back(button);
  }
  // Added last so it is drawn over the tool buttons, which then slide out from behind it.
  items.push_back(bagFront);
  toolMenu = ToolMenu::create(items, tools);
  scene_->addChild(toolMenu, kToolMenuZ);
}

void ToolBag::addArrow() {
  if (!layout_.hasArrow) return;
  toolArrow = stage::addSprite(scene_, "Indication_Arrow_1.png", names::kParkingPoint, kArrowZ);
  arrowAnimation = moves::frames({"Indication_Arrow_1.png", "Indication_Arrow_2.png"}, 0.08f);
  moves::run(toolArrow, moves::forever(moves::copy(arrowAnimation.get())));
}

void ToolBag::pointArrow(gw::Vec2 target, float rotation) {
  if (!toolArrow) return;
  // This also cancels a move still waiting from lightStep, which would otherwise pull the arrow
  // away from the new target.
  toolArrow->stopAllActions();
  toolArrow->setRotation(rotation);
  toolArrow->setPosition(target);
  moves::run(toolArrow, moves::forever(moves::copy(arrowAnimation.get())));
}

// Returns 0 when the step has no stop. pick then compares with tag 1000, which no tool button
// carries, so it refuses the tools.
int ToolBag::litButton() const {
  for (const ArrowStop& stop : layout_.arrowStops)
    if (stop.step == state_.treatmentStep) return stop.button;
  return 0;
}

void ToolBag::lightStep() {
  const ArrowStop* stop = nullptr;
  for (const ArrowStop& s : layout_.arrowStops)
    if (s.step == state_.treatmentStep) stop = &s;
  // Without a stop or an arrow the buttons keep the opacity they had.
  if (!stop || !toolArrow) return;
  toolArrow->stopAllActions();
  toolArrow->setRotation(0);
  // Runs beside the frame animation: the arrow waits 0.5 s and arrives 0.7 s after the bag opens.
  moves::run(toolArrow, moves::sequence({moves::delay(0.5f), moves::moveTo(0.2f, stage::at(stop->target))}));
  moves::run(toolArrow, moves::forever(moves::copy(arrowAnimation.get())));
  for (int k = 1; k <= layout_.buttons; ++k)
    toolButtons[k - 1]->setOpacity(k == stop->button ? kLitOpacity : kDimOpacity);
}

void ToolBag::sendHintBack() {
  if (!hintImage) return;
  hintImage->stopAllActions();
  moves::run(hintImage, moves::easeBounceIn(moves::moveTo(0.5f, stage::at(layout_.hintAway))));
  // Set before the slide ends, so the next hint can be shown at once; Hint_Method stops the slide
  // first.
  state_.hintState = 1;
}

void ToolBag::putHintAway(gw::Vec2 to) {
  if (!hintImage) return;
  hintImage->stopAllActions();
  hintImage->setPosition(to);
  state_.hintState = 1;
}

void ToolBag::showBagImages(const char* normal, const char* selected) {
  for (gw::MenuItemImage* item : {bagButton, bagFront}) buttons::changeImages(item, normal, selected);
}

void ToolBag::Open_Buttons() {
  if (!bagButton) return;
  // The settings buttons come back over the hint's corner: the card leaves at once, not sliding out
  // behind them.
  const gw::Vec2 away = stage::at(layout_.hintAway);
  // With hintBackOnOpen false, a card whose x already equals the waiting x is left alone, and so
  // is hintState.
  if (hintImage && (layout_.hintBackOnOpen || hintImage->position().x != away.x)) putHintAway(away);
  lightStep();
  settings_.turnOn();
  state_.bagState = 2;
  showBagImages("Bag_Opened.png", "Bag_Opened_upside.png");
  for (int k = 1; k <= layout_.buttons; ++k) {
    gw::MenuItemImage* button = toolButtons[k - 1];
    // Stops a close still under way, along with its final call to method_CloseBag, which would
    // draw the open bag closed.
    button->stopAllActions();
    moves::run(button, moves::sequence(
                           {moves::delay(layout_.openDelays[k - 1]),
                            moves::easeBackOut(moves::moveTo(kOpenMove, stage::at(layout_.open[k - 1])))}));
  }
  // Enabled while still in flight, so a tool can be picked before it lands.
  for (int k = 1; k <= layout_.buttons; ++k) buttons::setEnabled(toolButtons[k - 1], true);
}

void ToolBag::Close_Buttons() {
  if (!bagButton) return;
  state_.bagState = 1;
  showBagImages("Bag_Opened.png", "Bag_Opened_upside.png");
  for (int k = 1; k <= layout_.buttons; ++k) {
    gw::MenuItemImage* button = toolButtons[k - 1];
    button->stopAllActions();
    moves::Act back = moves::moveTo(kCloseMove, stage::at(layout_.closed));
    // The last button has the longest wait, so its arrival ends the close: with five buttons, 5 *
    // 0.08 + 0.3 = 0.7 s. Only then does the bag picture change.
    if (k == layout_.buttons)
      moves::run(button, moves::sequence({moves::delay(kCloseDelayStep * k), back,
                                          moves::call([this] { method_CloseBag(); })}));
    else
      moves::run(button, moves::sequence({moves::delay(kCloseDelayStep * k), back}));
  }
  // Disabled at once, so a button sliding in cannot be picked.
  for (int k = 1; k <= layout_.buttons; ++k) buttons::setEnabled(toolButtons[k - 1], false);
}

void ToolBag::method_CloseBag() {
  showBagImages("Bag_Closed.png", "Bag_Closed.png");
}

void ToolBag::method_ToolsButtons(gw::MenuItemImage* button) {
  if (!button) return;
  const int tag = button->tag();
  if (tag == kBagTag) {
    sound::effect(kBagSound);
    if (state_.bagState == 1) {
      Open_Buttons();
    } else if (state_.bagState == 2) {
      Close_Buttons();
      parkArrow();
    }
    return;
  }
  pick(tag);
}

void ToolBag::pick(int tag) {
  if (!layout_.arrowStops.empty() && tag != kBagTag + litButton()) return;  // fixed order: only the lit tool
  const int tool = hooks_.accepts(tag, state_.treatmentStep);
  // 0 means the scene refuses the tool; the bag stays open and nothing changes.
  if (tool == 0) return;
  sound::effect(names::kSelectSound);
  state_.selectedTool = tool;
  Close_Buttons();
  hooks_.prepare(tool);
  settings_.turnOff();
}

void ToolBag::Hint_Method() {
  if (state_.hintState != 1 || !hintImage) return;
  const int tool = state_.selectedTool;
  // Tools count from 1 but hints from 0, and a null entry means the tool has no card.
  if (tool < 1 || tool > 5 || !layout_.hints[tool - 1]) return;
  hintImage->stopAllActions();
  stage::changeImage(hintImage, layout_.hints[tool - 1]);
  moves::run(hintImage, moves::easeBounceOut(moves::moveTo(0.5f, stage::at(layout_.hintShown))));
  moves::effect(hintImage, Press, 0.3f, 0.5f);
  state_.hintState = 2;
}

}  // namespace treatment

/*
 * Runs a layer that exercises the toolkit's buttons, scroller, alert box, gestures, effects and
 * scene changes. init() builds the backdrop, the actor sprite, the touch-down menu and the strip,
 * and wires the buttons to the private handlers. The handlers record what happened in counters and
 * strings that dumpState() reports. The transition number travels between showcases: sceneWith()
 * passes it to create(), init() picks the backdrop from it, and nextTransition() presents a
 * successor holding the following number.
 */
#include "scenes/showcase/ToolkitShowcase.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/ref_string.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "scenes/shared/moves.h"
#include "toolkit/AlertView.h"
#include "toolkit/KelActionEffects.h"
#include "toolkit/KelButtonImage.h"
#include "toolkit/KelImage.h"
#include "toolkit/KelLayer.h"
#include "toolkit/KelNavigation.h"
#include "toolkit/KelScrollview.h"
#include "toolkit/KelString.h"
#include "toolkit/MenuTouchDown.h"

namespace {
// Indexed directly by the swipe direction in xtSwipeGesture(), so the order must match the values
// of XTTouchDirection: 0 prints right, 3 prints up. A fifth direction would read past the end.
const char* kDirections[] = {"right", "left", "down", "up"};
}  // namespace

gw::Scene* ToolkitShowcase::scene() {
  return sceneWith(0);
}

// When the layer cannot be built, the scene comes back empty instead of null.
gw::Scene* ToolkitShowcase::sceneWith(int transition) {
  gw::Scene* scene = gw::Scene::create();
  if (ToolkitShowcase* layer = create(transition)) scene->addChild(layer);
  return scene;
}

ToolkitShowcase* ToolkitShowcase::create(int transition) {
  auto* layer = new ToolkitShowcase();
  // Set before init(), which already reads it to choose the backdrop.
  layer->transition_ = transition;
  if (!layer->init()) {
    // Gives up the reference that new created, as the layer never reached the autorelease pool.
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool ToolkitShowcase::init() {
  if (!XTLayer::init()) return false;
  setTouchEnabled(true);
  gw::Size win = gw::Director::get().winSize();

  // A backdrop whose colour changes from one showcase to the next, so transitions show.
  static constexpr gw::Color4B kBackdrops[2] = {{40, 70, 110, 255}, {120, 60, 40, 255}};
  // Consecutive numbers alternate the two colours, and the wrap from 33 to 0 does too: 33 % 2 is
  // 1, 0 % 2 is 0. A negative number would index outside the array.
  const gw::Color4B& back = kBackdrops[transition_ % 2];
  KelLayer::layerAdd(this, back.r, back.g, back.b, back.a);

  // The sprite the entry effects play on.
  actor_ = KelImage::imageAdd(this, "Play_btn.png", win.width / 2, win.height / 2);

  // Touch-down menu: each button fires the moment it is touched.
  gw::MenuItemImage* effect = KelButtonImage::imageAdd("Play_btn.png", "Play_btn.png", this,
                                                       menu_selector(ToolkitShowcase::nextEffect));
  gw::MenuItemImage* shake =
      KelButtonImage::imageAdd("Sound_on.png", "Sound_off.png", this, menu_selector(ToolkitShowcase::shake));
  gw::MenuItemImage* alert = KelButtonImage::imageAdd("Setting_Home.png", "Setting_Home.png", this,
                                                      menu_selector(ToolkitShowcase::openAlert));
  gw::MenuItemImage* transition = KelButtonImage::imageAdd("Setting_Home.png", "Setting_Home.png", this,
                                                           menu_selector(ToolkitShowcase::nextTransition));
  KelButtonImage::applyPosition(effect, -270, 400);
  KelButtonImage::applyPosition(shake, -90, 400);
  KelButtonImage::applyPosition(alert, 90, 400);
  KelButtonImage::applyPosition(transition, 270, 400);
  KelButtonImage::applyColor(transition, 120, 200, 255);
  if (MenuTouchDown* menu = MenuTouchDown::create(effect, shake, alert, transition, nullptr))
    addChild(menu, 5);

  // The scroller strip: twelve brushes along the bottom.
  gw::Array* brushes = gw::Array::create();
  for (int i = 1; i <= 12; ++i) {
    gw::String* name = KelString::stringWithFormat("Main_Brush_%d.png", i);
    gw::MenuItemImage* brush =
        KelButtonImage::imageAdd(KelString::fetchstring(name), KelString::fetchstring(name), this,
                                 menu_selector(ToolkitShowcase::stripPressed));
    if (!brush) continue;
    // The tag carries the file number, so Main_Brush_7.png is 1007 even when an earlier brush was
    // skipped.
    KelButtonImage::applyTag(brush, 1000 + i);
    brushes->addObject(brush);
  }
  strip_ = KelScroll::create(brushes, 10, {100, 190}, SlideHorizontal);
  if (strip_) addChild(strip_, 4);
  gw::log("ToolkitShowcase: ready");
  return true;
}

void ToolkitShowcase::dumpState(nlohmann::json& state) const {
  state["effect"] = effect_;
  state["transition"] = transition_;
  state["gestures"] = gestures_;
  state["lastGesture"] = last_gesture_;
  state["stripFired"] = strip_fired_;
  state["touchDownFired"] = touch_down_fired_;
  state["alertAnswer"] = alert_answer_;
  state["getposX"] = getposX;
  state["getposY"] = getposY;
}

void ToolkitShowcase::note(const std::string& gesture) {
  ++gestures_;
  last_gesture_ = gesture;
  gw::log("ToolkitShowcase: %s", gesture.c_str());
}

void ToolkitShowcase::xtTapGesture(gw::Vec2 p) {
  note(gw::formatText("tap %.0f %.0f", p.x, p.y));
}
void ToolkitShowcase::xtDoubleTapGesture(gw::Vec2 p) {
  note(gw::formatText("double tap %.0f %.0f", p.x, p.y));
}
void ToolkitShowcase::xtLongTapGesture(gw::Vec2 p) {
  note(gw::formatText("long tap %.0f %.0f", p.x, p.y));
}
void ToolkitShowcase::xtSwipeGesture(XTTouchDirection direction, float distance, float speed) {
  note(gw::formatText("swipe %s %.0f %.2f", kDirections[direction], distance, speed));
}

void ToolkitShowcase::stripPressed(gw::Ref* sender) {
  // The cast holds because init() gives this handler to the strip's image buttons alone; their
  // tags run from 1001 to 1012.
  strip_fired_ = KelButtonImage::fetchTag(static_cast<gw::MenuItemImage*>(sender));
  gw::log("ToolkitShowcase: strip button %d at %.0f %.0f", strip_fired_, getposX, getposY);
}

void ToolkitShowcase::nextEffect(gw::Ref*) {
  ++touch_down_fired_;
  if (!actor_) return;
  // effect_ starts at -1, so the first press plays 0; after 10 it wraps to 0.
  effect_ = (effect_ + 1) % 11;
  gw::Size win = gw::Director::get().winSize();
  // Stopping comes first: an effect still running could otherwise move or scale the sprite again
  // after the reset below.
  actor_->stopAllActions();
  KelImage::applyPosition(actor_, win.width / 2, win.height / 2);
  KelImage::applyScale(actor_, 1);
  moves::effect(actor_, effect_, 0.5f, 0.1f);
  gw::log("ToolkitShowcase: effect %d", effect_);
}

void ToolkitShowcase::shake(gw::Ref*) {
  ++touch_down_fired_;
  // Plays without resetting the actor and leaves effect_ as it was, so nextEffect() carries on
  // from the same place.
  if (actor_) moves::effect(actor_, Shake);
}

void ToolkitShowcase::openAlert(gw::Ref*) {
  ++touch_down_fired_;
  AlertView* alert = AlertView::create("Toolkit", "Both buttons answer and close the box.", "Yes", "No", this,
                                       menu_selector(ToolkitShowcase::answeredYes),
                                       menu_selector(ToolkitShowcase::answeredNo));
  if (alert) addChild(alert, 100);
}

void ToolkitShowcase::nextTransition(gw::Ref*) {
  ++touch_down_fired_;
  gw::log("ToolkitShowcase: transition %d", transition_);
  // This showcase's own number drives the change and the new one gets the number after it: from 5,
  // transition 5 plays and the successor holds 6; from 33 it holds 0. The new layer starts with
  // its counters at zero.
  KelNavigation::presentView(sceneWith((transition_ + 1) % 34), transition_, 1.0f);
}

void ToolkitShowcase::answeredYes(gw::Ref*) {
  alert_answer_ = "yes";
  gw::log("ToolkitShowcase: alert answered yes");
}

void ToolkitShowcase::answeredNo(gw::Ref*) {
  alert_answer_ = "no";
  gw::log("ToolkitShowcase: alert answered no");
}

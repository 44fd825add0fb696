/*
 * Sets up the drawing studio and routes its touches to painting or to stickers. init() resets the
 * pen and sticker state, then adds the picture, the canvas and the panels. touchesBegan() records
 * fingers in fingers_ and may pick a sticker; selectedSticker then decides whether touchesMoved()
 * paints or moves it, until forget() sees the last finger lift. The home button and the back key
 * both end in leave(), whose callback closes the studio to new strokes and keeps the drawing.
 */
#include "scenes/studio/Design.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/shell/design.h"
#include "app/shell/navigation.h"
#include "engine/nodes/render_texture.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "scenes/studio/studio_layout.h"
#include "toolkit/KelScrollview.h"

KelScroll* Paint1_Button_Panel_Menu = nullptr;
KelScroll* Paint2_Button_Panel_Menu = nullptr;
KelScroll* Brush_Button_Panel_Menu = nullptr;
KelScroll* Buttons_Button_Panel_Menu = nullptr;
KelScroll* Stickers_Button_Panel_Menu = nullptr;

// Clears a handle only while it names a strip in built_. If a newer studio was built before this
// one is destroyed, its strips are absent from built_ and keep their handles.
Design::~Design() {
  // The handles outlive the scene; a newer studio may already have taken them.
  for (KelScroll** strip : {&Paint1_Button_Panel_Menu, &Paint2_Button_Panel_Menu, &Brush_Button_Panel_Menu,
                            &Buttons_Button_Panel_Menu, &Stickers_Button_Panel_Menu})
    if (std::find(built_.begin(), built_.end(), *strip) != built_.end()) *strip = nullptr;
}

bool Design::init() {
  if (!gw::Layer::init()) return false;
  // Keys, touches and the starting state.
  setKeypadEnabled(true);
  setTouchEnabled(true);
  windowSize = design::windowSize();
  category = studio::kColoursCategory;
  stickerCount = 0;
  selectedSticker = 0;
  rainbow = studio::Rainbow{};
  touchMode = 1;

  // The picture, the canvas over it and the brush hidden behind both.
  addBackground();
  gw::Vec2 centre = design::position(studio::kCentre.x, studio::kCentre.y);
  canvas = gw::RenderTexture::create(static_cast<int>(windowSize.width), static_cast<int>(windowSize.height));
  // The studio carries on without a canvas; keepDrawing() then returns early and writes nothing.
  if (canvas) {
    canvas->setPosition(centre);
    addChild(canvas);
  }
  // Without its picture the brush paints nothing, but the studio still works.
  brush = stage::sprite(studio::kFirstBrush);
  stage::stretch(brush);
  brush->setColor(studio::kStartBrushColour);
  addChild(brush, -1);

  // Panels, home button, strips and the category bar.
  addPanels();
  scheduleUpdate();
  return true;
}

void Design::touchesBegan(const gw::TouchSet& touches) {
  if (touches.empty() || leaving_) return;
  // A touch already listed is not added again, which would make one finger count as two below.
  for (gw::Touch* touch : touches)
    if (std::none_of(fingers_.begin(), fingers_.end(), [touch](const auto& f) { return f.get() == touch; }))
      fingers_.emplace_back(touch);
  touchPoint = touches.front()->location();

  // Tested before the stickers, so one dropped over the home button cannot block the way out.
  if (homeButton && homeButton->boundingBox().containsPoint(touchPoint)) {
    sound::effect(names::kSelectSound);
    leave();
    return;
  }
  // A miss returns 0 and keeps the earlier pick, so the second finger of a pinch may land beside
  // the sticker.
  if (int tag = stickerAt(touchPoint)) selectedSticker = tag;
  // A second finger switches to mode 2 and stamps nothing, even when no sticker is picked.
  if (fingers_.size() >= 2) {
    touchMode = 2;
  } else if (selectedSticker == 0) {
    stamp(touchPoint);
  }
}

void Design::touchesMoved(const gw::TouchSet& touches) {
  if (touches.empty() || leaving_) return;
  gw::Touch* touch = touches.front();
  touchPoint = touch->location();
  if (selectedSticker == 0) {
    stroke(touch->previousLocation(), touch->location());
  } else {
    moveSticker(touch);
  }
}

void Design::touchesEnded(const gw::TouchSet& touches) {
  if (!touches.empty()) touchPoint = touches.front()->location();
  forget(touches);
}

// Unlike touchesEnded(), leaves touchPoint where it was.
void Design::touchesCancelled(const gw::TouchSet& touches) {
  forget(touches);
}

// Drops the lifted fingers. With two down and one lifted, one remains, so selectedSticker and
// touchMode 2 both stay; when the second lifts, the mode returns to 1 and the next touch may
// paint.
void Design::forget(const gw::TouchSet& touches) {
  std::erase_if(fingers_, [&touches](const gw::RefPtr<gw::Touch>& f) {
    return std::find(touches.begin(), touches.end(), f.get()) != touches.end();
  });
  // A pinch holds the sticker until the last finger lifts, so the finger left behind does not paint.
  if (!fingers_.empty()) return;
  selectedSticker = 0;
  touchMode = 1;
}

void Design::keyBackClicked() {
  gw::Layer::keyBackClicked();
  leave();
}

// Sets leaving_ inside the callback rather than before go(), so the studio keeps responding until
// that callback runs. After that, further calls and touches return at once.
void Design::leave() {
  if (leaving_) return;
  navigation::go(navigation::SceneId::kStartupScene, [this] {
    leaving_ = true;
    keepDrawing();
  });
}

void Design::dumpState(nlohmann::json& state) const {
  state["windowSize"] = {windowSize.width, windowSize.height};
  state["touchPoint"] = {touchPoint.x, touchPoint.y};
  state["category"] = category;
  state["currentColor"] = {currentColor.r, currentColor.g, currentColor.b};
  state["multiColor"] = multiColor;
  state["rainbowColor"] = {rainbow.r, rainbow.g, rainbow.b};
  state["rainbowPhase"] = rainbow.phase;
  state["brushBlend"] = eraser_ ? "eraser" : "normal";
  state["stickerCount"] = stickerCount;
  state["selectedSticker"] = selectedSticker;
  state["touchMode"] = touchMode;
  state["fingers"] = fingers_.size();
  state["getposX"] = getposX;
  state["getposY"] = getposY;
  // Each strip: shown, taking touches, and where its buttons stand.
  const std::pair<const char*, KelScroll*> strips[] = {
      {"Paint1_Button_Panel_Menu", Paint1_Button_Panel_Menu},
      {"Paint2_Button_Panel_Menu", Paint2_Button_Panel_Menu},
      {"Brush_Button_Panel_Menu", Brush_Button_Panel_Menu},
      {"Buttons_Button_Panel_Menu", Buttons_Button_Panel_Menu},
      {"Stickers_Button_Panel_Menu", Stickers_Button_Panel_Menu}};
  for (auto [name, strip] : strips) {
    // Leaves out a strip that is null or belongs to another studio, so its key is missing from the
    // dump instead of describing someone else's buttons.
    if (!strip || std::find(built_.begin(), built_.end(), strip) == built_.end()) continue;
    gw::Menu* menu = strip->menu();
    state[name] = {
        {"visible", menu->isVisible()}, {"touchable", menu->isEnabled()}, {"x", menu->position().x}};
  }
}

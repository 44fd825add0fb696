/*
 * Builds one scene from two textures computed in code: three tinted balls running endless actions
 * and a menu of two buttons. Navigation gets the factory function, which wraps a new layer in a
 * scene; the layer's init creates the children, and afterwards input, frame updates and button
 * callbacks bump counters, note the last touch or recolour a ball. The dump writes these values
 * out, so it shows which input reached the layer.
 */
#include "host/showcase/showcase.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/shell/globals.h"
#include "app/shell/navigation.h"
#include "engine/actions/actions.h"
#include "engine/input/touch.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "engine/platform/dump_source.h"
#include "engine/render/image.h"
#include "engine/render/texture2d.h"

namespace grinwell {

namespace {

/// A w × h rounded box (radius r) with a soft edge, white, for tinting.
gw::Texture2D* roundedBox(int w, int h, float r) {
  gw::Image image;
  image.width = w;
  image.height = h;
  image.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Distance from the pixel's centre to the box shrunk by r on every side, 0 inside that
      // range. With w 96 and r 48, columns 0 and 95 both give 47.5.
      float dx = std::max({r - (x + 0.5f), (x + 0.5f) - (w - r), 0.0f});
      float dy = std::max({r - (y + 0.5f), (y + 0.5f) - (h - r), 0.0f});
      // Opaque until half a pixel inside the arc, clear half a pixel outside. In the 96 × 96 ball
      // the corner pixel is 67.2 from the core, so 48 - 67.2 + 0.5 clamps to 0.
      float a = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255);
    }
  }
  return gw::Texture2D::createWithImage(gw::Director::get().renderer(), image);
}

gw::Sprite* tinted(gw::Texture2D* texture, gw::Color3B color) {
  gw::Sprite* sprite = gw::Sprite::createWithTexture(texture);
  if (sprite) sprite->setColor(color);
  return sprite;
}

class ShowcaseLayer : public gw::Layer, public gw::DumpSource {
 public:
  static gw::Scene* scene() {
    gw::Scene* scene = gw::Scene::create();
    if (auto* layer = gw::makeAutoreleased<ShowcaseLayer>()) scene->addChild(layer);
    return scene;
  }

  bool init() override {
    if (!gw::Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdate();
    gw::Size win = gw::Director::get().winSize();
    // A radius of half the side leaves no straight edge, so this box is a circle.
    gw::Texture2D* ball = roundedBox(96, 96, 48);
    gw::Texture2D* button = roundedBox(240, 80, 24);
    // ball_ stays null on this path; the callback that uses it is only set further down, with the
    // menu.
    if (!ball || !button) return true;  // no renderer: an empty but working scene

    // Three balls: one travels and turns, one bounces in size, one fades in and out.
    ball_ = tinted(ball, {250, 200, 60});
    ball_->setPosition(184, 760);
    // The moves are relative, so they must cancel out or the ball would drift with every repeat: x
    // goes 184, 584, 184 in 3 seconds.
    ball_->runAction(gw::RepeatForever::create(gw::Sequence::create(
        gw::Spawn::create(gw::MoveBy::create(1.5f, {400, 0}), gw::RotateBy::create(1.5f, 360)),
        gw::MoveBy::create(1.5f, {-400, 0}))));
    addChild(ball_);
    gw::Sprite* pulse = tinted(ball, {90, 200, 250});
    pulse->setPosition(win.width / 2, 600);
    pulse->runAction(gw::RepeatForever::create(
        gw::Sequence::create(gw::ActionEase::create(gw::ScaleTo::create(1, 1.6f), gw::EaseCurve::kBounceOut),
                             gw::ScaleTo::create(0.6f, 1))));
    addChild(pulse);
    gw::Sprite* fader = tinted(ball, {240, 110, 150});
    fader->setPosition(win.width / 2, 880);
    fader->runAction(
        gw::RepeatForever::create(gw::Sequence::create(gw::FadeOut::create(0.8f), gw::FadeIn::create(0.8f))));
    addChild(fader);

    // A menu of two buttons: the first recolours the travelling ball, the second counts.
    auto item = [&](gw::Color3B color) {
      return gw::MenuItemImage::createWithNodes(tinted(button, color), tinted(button, {255, 255, 255}),
                                                tinted(button, {120, 120, 120}));
    };
    gw::MenuItemImage* recolour = item({80, 180, 110});
    // The colour follows the count shared by both buttons, not this button's own taps. After one
    // tap on the other button, the first tap here makes 2, which is even, and sets the starting
    // yellow again.
    recolour->setCallback([this](gw::Ref*) {
      ++menu_taps_;
      ball_->setColor(menu_taps_ % 2 ? gw::Color3B{120, 220, 120} : gw::Color3B{250, 200, 60});
    });
    gw::MenuItemImage* count = item({110, 120, 230});
    count->setCallback([this](gw::Ref*) { ++menu_taps_; });
    gw::Menu* menu = gw::Menu::create(recolour, count, nullptr);
    menu->alignItemsVertically(20);
    menu->setPositionY(260);
    addChild(menu);
    return true;
  }

  const char* kindName() const override { return "ShowcaseLayer"; }
  const char* sceneName() const override { return navigation::name(navigation::SceneId::kShowcase); }
  void dumpState(nlohmann::json& state) const override {
    state["touches"] = touches_;
    state["backKeys"] = back_keys_;
    state["menuTaps"] = menu_taps_;
    state["updates"] = updates_;
    state["lastTouch"] = {last_.x, last_.y};
    state["Which_Character"] = Which_Character;
  }

  void update(float) override { ++updates_; }
  // Counts fingers, not calls: two landing together add 2, and the last in the set becomes last_.
  // An empty set leaves last_ alone.
  void touchesBegan(const gw::TouchSet& touches) override {
    touches_ += static_cast<int>(touches.size());
    if (!touches.empty()) last_ = touches.back()->location();
  }
  void keyBackClicked() override { ++back_keys_; }

 private:
  gw::Sprite* ball_ = nullptr;  // a child
  int touches_ = 0, back_keys_ = 0, menu_taps_ = 0, updates_ = 0;
  gw::Vec2 last_;
};

}  // namespace

// Hands over only the function's address; no scene is built here.
void registerShowcase() {
  navigation::add(navigation::SceneId::kShowcase, &ShowcaseLayer::scene);
}

}  // namespace grinwell

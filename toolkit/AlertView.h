// AlertView: a ready-made modal message box. A dimmed backdrop takes every
// touch aimed at the scene below; a body image carries a title, a message and
// two captioned buttons. A button calls its selector on the target (with the
// target as argument), then the alert removes itself.
#pragma once

#include "engine/nodes/label.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/sprite.h"

class AlertView : public gw::Layer {
 public:
  AlertView() = default;
  /// A new alert (autoreleased) for the caller to add to a scene; null when its images cannot be loaded.
  static AlertView* create(const char* title, const char* message, const char* button1, const char* button2,
                           gw::Ref* target, gw::SEL_MenuHandler selector1, gw::SEL_MenuHandler selector2);
  const char* kindName() const override { return "AlertView"; }

  /// The backdrop's menu (black, fading to 150).
  gw::Menu* backdrop() const { return backdrop_; }
  /// The body image.
  gw::Sprite* body() const { return body_; }
  /// The menu of the two buttons, inside the body.
  gw::Menu* buttons() const { return buttons_; }
  gw::MenuItemImage* button1() const { return button1_; }
  gw::MenuItemImage* button2() const { return button2_; }
  gw::Label* titleLabel() const { return title_; }
  gw::Label* messageLabel() const { return message_; }

 protected:
  ~AlertView() override = default;

 private:
  bool initWith(const char* title, const char* message, const char* button1, const char* button2,
                gw::Ref* target, gw::SEL_MenuHandler selector1, gw::SEL_MenuHandler selector2);
  void button1Pressed(gw::Ref* sender);
  void button2Pressed(gw::Ref* sender);
  void close(gw::SEL_MenuHandler selector);

  gw::Ref* target_ = nullptr;  // not retained: it usually owns the alert
  gw::SEL_MenuHandler selector1_ = nullptr;
  gw::SEL_MenuHandler selector2_ = nullptr;
  gw::Menu* backdrop_ = nullptr;
  gw::Sprite* body_ = nullptr;
  gw::Menu* buttons_ = nullptr;
  gw::MenuItemImage* button1_ = nullptr;
  gw::MenuItemImage* button2_ = nullptr;
  gw::Label* title_ = nullptr;
  gw::Label* message_ = nullptr;
};

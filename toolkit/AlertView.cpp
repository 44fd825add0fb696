#include "toolkit/AlertView.h"

#include <limits>

#include "engine/actions/action_instant.h"
#include "engine/actions/call_func.h"
#include "engine/platform/director.h"
#include "toolkit/KelActions.h"
#include "toolkit/KelButtonImage.h"

namespace {
constexpr const char* kFont = "cartoon_regular";
// Ahead of every other handler, menus made before the alert and scrollers included: the open
// alert takes every touch. Its buttons come first of all, over the backdrop that covers them.
constexpr int kButtonsPriority = std::numeric_limits<int>::min();
constexpr int kBackdropPriority = kButtonsPriority + 1;
constexpr gw::Color3B kTextColour{70, 40, 100};

gw::Label* caption(gw::MenuItemImage* button, const char* text, float dx) {
  gw::Label* label = gw::Label::create(text ? text : "", kFont, 40);
  gw::Size size = button->contentSize();
  label->setPosition(size.width / 2 + dx, size.height / 2 + 10);
  button->addChild(label, 1);
  return label;
}
}  // namespace

AlertView* AlertView::create(const char* title, const char* message, const char* button1, const char* button2,
                             gw::Ref* target, gw::SEL_MenuHandler selector1, gw::SEL_MenuHandler selector2) {
  auto* alert = new AlertView();
  if (!alert->initWith(title, message, button1, button2, target, selector1, selector2)) {
    alert->release();
    return nullptr;
  }
  alert->autorelease();
  return alert;
}

bool AlertView::initWith(const char* title, const char* message, const char* button1, const char* button2,
                         gw::Ref* target, gw::SEL_MenuHandler selector1, gw::SEL_MenuHandler selector2) {
  if (!Layer::init()) return false;
  target_ = target;
  selector1_ = selector1;
  selector2_ = selector2;
  setTouchEnabled(true);
  gw::Size win = gw::Director::get().winSize();
  setPosition(win.width / 2, win.height / 2);

  // Backdrop: a window-sized item whose press does nothing. The alert's origin is
  // the window centre, so its menu stands half a window down-left to put the
  // item (at the menu's centre) over the window.
  gw::MenuItemImage* shade = KelButtonImage::imageAdd("Background1.png", "Background1.png");
  if (!shade) return false;
  shade->setPosition(win.width / 2, win.height / 2);
  backdrop_ = gw::Menu::createWithItem(shade);
  backdrop_->setPosition(-win.width / 2, -win.height / 2);
  backdrop_->setColor({0, 0, 0});
  backdrop_->setOpacity(0);
  backdrop_->setTouchPriority(kBackdropPriority);
  addChild(backdrop_);

  body_ = gw::Sprite::create("alert_body.png");
  if (!body_) return false;
  addChild(body_, 1001);
  gw::Size body = body_->contentSize();

  button1_ = KelButtonImage::imageAdd("alert_button1.png", "alert_button1_down.png", this,
                                      menu_selector(AlertView::button1Pressed));
  button2_ = KelButtonImage::imageAdd("alert_button2.png", "alert_button2_down.png", this,
                                      menu_selector(AlertView::button2Pressed));
  if (!button1_ || !button2_) return false;
  button1_->setOpacity(180);
  button2_->setOpacity(180);
  buttons_ = gw::Menu::create(button1_, button2_, nullptr);
  buttons_->alignItemsHorizontally(7);
  buttons_->setPosition(body.width / 2, button1_->contentSize().height / 2 + 16);
  buttons_->setTouchPriority(kButtonsPriority);
  body_->addChild(buttons_);

  title_ = gw::Label::create(title ? title : "", kFont, 35);
  title_->setPosition(body.width / 2, body.height - 40);
  body_->addChild(title_);
  message_ =
      gw::Label::create(message ? message : "", kFont, 30, body.width - 20, gw::TextAlignment::kCenter);
  message_->setPosition(body.width / 2, body.height - 130);
  body_->addChild(message_);
  // Dark text on the light body (the font draws white by default).
  title_->setColor(kTextColour);
  message_->setColor(kTextColour);
  caption(button1_, button1, -10);
  caption(button2_, button2, 10);

  backdrop_->runAction(KelFadeTo::applyFade(0.1f, 150));
  body_->runAction(KelSequence::applySequence(KelScaleTo::applyScale(0.15f, 1.1f),
                                              KelScaleTo::applyScale(0.1f, 0.9f),
                                              KelScaleTo::applyScale(0.05f, 1.0f), nullptr));
  return true;
}

void AlertView::close(gw::SEL_MenuHandler selector) {
  // One answer only: a second press before the alert is gone does nothing.
  if (!buttons_->isEnabled()) return;
  buttons_->setEnabled(false);
  gw::Ref* target = target_;
  auto call = gw::CallFunc::create([target, selector] {
    if (target && selector) (target->*selector)(target);
  });
  runAction(KelSequence::applyWithTwoActions(call, gw::RemoveSelf::create()));
}

void AlertView::button1Pressed(gw::Ref*) {
  close(selector1_);
}
void AlertView::button2Pressed(gw::Ref*) {
  close(selector2_);
}

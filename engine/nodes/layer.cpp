/*
 * Keeps a node's touch and back-key registration in step with whether it is running. Off stage the
 * setters only store their values; onEnter then registers whatever is enabled and onExit withdraws
 * it. On a running layer the setters act at once. registered_ records that a registration was
 * made, which lets a setter, onExit and the destructor all call unregister without repeating work.
 */
#include "engine/nodes/layer.h"

#include "engine/platform/director.h"

namespace gw {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

Layer::~Layer() {
  unregister();
  Director::get().removeBackKeyHandler(this);
}

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::get().winSize());
  return true;
}

void Layer::registerWithTouchDispatcher() {
  TouchDispatcher& dispatcher = Director::get().touchDispatcher();
  if (touch_mode_ == TouchMode::kAllAtOnce) {
    dispatcher.addStandardDelegate(static_cast<StandardTouchDelegate*>(this), touch_priority_);
  } else {
    dispatcher.addTargetedDelegate(static_cast<TargetedTouchDelegate*>(this), touch_priority_, swallows_);
  }
}

void Layer::unregister() {
  if (!registered_) return;
  TouchDispatcher& dispatcher = Director::get().touchDispatcher();
  // The two touch bases are separate subobjects, so each is removed through its own pointer,
  // whichever mode registered.
  dispatcher.removeDelegate(static_cast<StandardTouchDelegate*>(this));
  dispatcher.removeDelegate(static_cast<TargetedTouchDelegate*>(this));
  registered_ = false;
}

void Layer::setTouchEnabled(bool enabled) {
  if (enabled == touch_enabled_) return;
  touch_enabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) {
    registerWithTouchDispatcher();
    registered_ = true;
  } else {
    unregister();
  }
}

// The dispatcher receives mode, priority and swallowing only at registration, so a running layer
// is withdrawn, changed and registered again. Restoring `was` leaves a disabled layer disabled.
void Layer::setTouchMode(TouchMode mode) {
  if (mode == touch_mode_) return;
  bool was = touch_enabled_;
  setTouchEnabled(false);
  touch_mode_ = mode;
  setTouchEnabled(was);
}

void Layer::setTouchPriority(int priority) {
  if (priority == touch_priority_) return;
  bool was = touch_enabled_;
  setTouchEnabled(false);
  touch_priority_ = priority;
  setTouchEnabled(was);
}

void Layer::setSwallowsTouches(bool swallows) {
  if (swallows == swallows_) return;
  bool was = touch_enabled_;
  setTouchEnabled(false);
  swallows_ = swallows;
  setTouchEnabled(was);
}

void Layer::setKeypadEnabled(bool enabled) {
  if (enabled == keypad_enabled_) return;
  keypad_enabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) {
    Director::get().addBackKeyHandler(this);
  } else {
    Director::get().removeBackKeyHandler(this);
  }
}

void Layer::onEnter() {
  if (touch_enabled_) {
    registerWithTouchDispatcher();
    registered_ = true;
  }
  if (keypad_enabled_) Director::get().addBackKeyHandler(this);
  // Node::onEnter enters the children, so this layer's handlers are added ahead of theirs.
  Node::onEnter();
}

void Layer::onExit() {
  unregister();
  if (keypad_enabled_) Director::get().removeBackKeyHandler(this);
  Node::onExit();
}

}  // namespace gw

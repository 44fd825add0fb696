// Layer: a full-window node that can receive touches and the back key.
//
// Touches come all at once by default (touchesBegan/Moved/Ended/Cancelled with
// the set of touches that no swallowing handler took); in one-by-one mode the
// layer is a one-at-a-time handler (touchBegan claims). Registration follows
// the life cycle: enabled handlers register on enter and unregister on exit.
#pragma once

#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/node.h"

namespace gw {

enum class TouchMode { kAllAtOnce, kOneByOne };

class Layer : public Node, public StandardTouchDelegate, public TargetedTouchDelegate {
 public:
  Layer() = default;
  /// A new empty layer (autoreleased).
  static Layer* create();
  bool init() override;
  const char* kindName() const override { return "Layer"; }

  /// Whether the layer receives touches.
  bool isTouchEnabled() const { return touch_enabled_; }
  void setTouchEnabled(bool enabled);
  void setTouchMode(TouchMode mode);
  void setTouchPriority(int priority);
  /// One-by-one mode only: whether claimed touches are taken from other handlers.
  void setSwallowsTouches(bool swallows);
  /// Registers with the touch dispatcher (override to change how).
  virtual void registerWithTouchDispatcher();

  /// Whether the back key reaches this layer.
  bool isKeypadEnabled() const { return keypad_enabled_; }
  void setKeypadEnabled(bool enabled);
  /// Called when the back key is pressed.
  virtual void keyBackClicked() {}

  bool touchBegan(Touch*) override { return false; }

  void onEnter() override;
  void onExit() override;

 protected:
  ~Layer() override;

 private:
  void unregister();

  bool touch_enabled_ = false;
  bool keypad_enabled_ = false;
  bool registered_ = false;
  TouchMode touch_mode_ = TouchMode::kAllAtOnce;
  int touch_priority_ = 0;
  bool swallows_ = true;
};

}  // namespace gw

// Touch dispatch.
//
// One-at-a-time handlers (menus, scrollers) are asked first, in priority order
// (lower first, then order of registration). A handler that returns true from
// touchBegan claims the touch and gets its moved/ended/cancelled; a swallowing
// handler that claims it takes it out of the set the all-at-once handlers
// (layers) see, for every phase. Handler list changes during a dispatch take
// effect after it, except that a handler unregistered during a dispatch gets
// nothing more from it. A handler registered after a touch began gets nothing
// of that touch (a scene that replaced the one the finger went down on does
// not see it lift). Handlers are not retained: unregister before dying.
#pragma once

#include <utility>
#include <vector>

namespace gw {

class Touch;

using TouchSet = std::vector<Touch*>;

/// One-at-a-time handler.
class TargetedTouchDelegate {
 public:
  virtual ~TargetedTouchDelegate() = default;
  /// Return true to claim the touch.
  virtual bool touchBegan(Touch* touch) = 0;
  virtual void touchMoved(Touch*) {}
  virtual void touchEnded(Touch*) {}
  virtual void touchCancelled(Touch*) {}
};

/// All-at-once handler: gets every unswallowed touch of an event together.
class StandardTouchDelegate {
 public:
  virtual ~StandardTouchDelegate() = default;
  virtual void touchesBegan(const TouchSet&) {}
  virtual void touchesMoved(const TouchSet&) {}
  virtual void touchesEnded(const TouchSet&) {}
  virtual void touchesCancelled(const TouchSet&) {}
};

enum class TouchPhase { kBegan, kMoved, kEnded, kCancelled };

class TouchDispatcher {
 public:
  /// Registers a one-at-a-time handler (again: only priority and swallow change).
  void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallows);
  /// Registers an all-at-once handler.
  void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
  /// Unregisters a handler of either kind; claims it holds are dropped.
  void removeDelegate(const void* delegate);
  /// Changes a registered handler's priority.
  void setPriority(const void* delegate, int priority);
  /// Drops every handler.
  void removeAllDelegates();
  /// Whether the dispatcher delivers touches at all.
  void setDispatchEvents(bool on) { dispatch_events_ = on; }

  /// Delivers one event of the given phase for the touches.
  void dispatch(TouchPhase phase, const TouchSet& touches);

 private:
  struct Targeted {
    TargetedTouchDelegate* delegate;
    int priority;
    bool swallows;
    unsigned order;
    std::vector<const Touch*> claimed;
    bool removed = false;  // unregistered during a dispatch: skipped, erased after it
  };
  struct Standard {
    StandardTouchDelegate* delegate;
    int priority;
    unsigned order;
    bool removed = false;
  };
  struct Pending {
    enum { kAddTargeted, kAddStandard, kRemove, kPriority, kRemoveAll } kind;
    const void* delegate;
    int priority;
    bool swallows;
  };
  void apply(const Pending& change);
  void sortHandlers();
  /// Registration stamp the touch began at (handlers registered from then on do not see it).
  unsigned beganAt(const Touch* touch) const;

  // Touches between began and ended/cancelled, with the registration stamp of their began.
  std::vector<std::pair<const Touch*, unsigned>> began_at_;
  TouchSet standard_set_;  // reused per all-at-once handler

  std::vector<Targeted> targeted_;
  std::vector<Standard> standard_;
  std::vector<Pending> pending_;
  unsigned next_order_ = 0;
  bool dispatching_ = false;
  bool dispatch_events_ = true;
};

}  // namespace gw

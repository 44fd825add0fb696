/*
 * Delivers touch events to two sorted handler lists, first the one-at-a-time handlers for each
 * touch, then the all-at-once handlers with whatever was not swallowed. Changes to the lists are
 * described as Pending records: apply() runs them at once when idle, while during a dispatch they
 * queue up and run at its end, so the loops can index the lists without entries moving. One
 * counter, next_order_, stamps both registrations and the start of touches, which is how a handler
 * is kept from touches older than itself.
 */
#include "engine/input/touch_dispatcher.h"

#include <algorithm>
#include <climits>

#include "engine/input/touch.h"

namespace gw {

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallows) {
  Pending change{Pending::kAddTargeted, delegate, priority, swallows};
  if (dispatching_) {
    pending_.push_back(change);
  } else {
    apply(change);
  }
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
  Pending change{Pending::kAddStandard, delegate, priority, false};
  if (dispatching_) {
    pending_.push_back(change);
  } else {
    apply(change);
  }
}

// Matching is by address, so pass the same delegate base pointer that was registered; with
// multiple inheritance a pointer to the whole object can differ and would match nothing.
void TouchDispatcher::removeDelegate(const void* delegate) {
  Pending change{Pending::kRemove, delegate, 0, false};
  if (dispatching_) {
    // Only flag the entry now: the running loop skips it from here on, and the queued change
    // erases it, along with its claims, afterwards.
    for (Targeted& t : targeted_)
      if (t.delegate == delegate) t.removed = true;
    for (Standard& s : standard_)
      if (s.delegate == delegate) s.removed = true;
    pending_.push_back(change);
  } else {
    apply(change);
  }
}

void TouchDispatcher::setPriority(const void* delegate, int priority) {
  Pending change{Pending::kPriority, delegate, priority, false};
  if (dispatching_) {
    pending_.push_back(change);
  } else {
    apply(change);
  }
}

void TouchDispatcher::removeAllDelegates() {
  Pending change{Pending::kRemoveAll, nullptr, 0, false};
  if (dispatching_) {
    for (Targeted& t : targeted_) t.removed = true;
    for (Standard& s : standard_) s.removed = true;
    pending_.push_back(change);
  } else {
    apply(change);
  }
}

void TouchDispatcher::apply(const Pending& c) {
  auto targeted = std::find_if(targeted_.begin(), targeted_.end(),
                               [&](const Targeted& t) { return t.delegate == c.delegate; });
  auto standard = std::find_if(standard_.begin(), standard_.end(),
                               [&](const Standard& s) { return s.delegate == c.delegate; });
  switch (c.kind) {
    case Pending::kAddTargeted: {
      // The cast back from void* is valid because addTargetedDelegate stored exactly this pointer
      // type.
      auto* d = static_cast<TargetedTouchDelegate*>(const_cast<void*>(c.delegate));
      if (targeted != targeted_.end()) {
        // Registering again keeps the old order stamp and claims. Removing and adding instead
        // gives a new stamp, which puts the handler behind others of equal priority.
        targeted->priority = c.priority;
        targeted->swallows = c.swallows;
      } else {
        targeted_.push_back({d, c.priority, c.swallows, next_order_++, {}});
      }
      break;
    }
    case Pending::kAddStandard: {
      auto* d = static_cast<StandardTouchDelegate*>(const_cast<void*>(c.delegate));
      if (standard != standard_.end()) {
        standard->priority = c.priority;
      } else {
        standard_.push_back({d, c.priority, next_order_++});
      }
      break;
    }
    case Pending::kRemove:
      if (targeted != targeted_.end()) targeted_.erase(targeted);
      if (standard != standard_.end()) standard_.erase(standard);
      break;
    case Pending::kPriority:
      if (targeted != targeted_.end()) targeted->priority = c.priority;
      if (standard != standard_.end()) standard->priority = c.priority;
      break;
    case Pending::kRemoveAll:
      targeted_.clear();
      standard_.clear();
      began_at_.clear();
      break;
  }
  sortHandlers();
}

// Order stamps are unique, so ties cannot occur: (priority 0, order 3), (-1, 5), (0, 1) sorts to
// orders 5, 1, 3.
void TouchDispatcher::sortHandlers() {
  std::stable_sort(targeted_.begin(), targeted_.end(), [](const Targeted& a, const Targeted& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
  });
  std::stable_sort(standard_.begin(), standard_.end(), [](const Standard& a, const Standard& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
  });
}

unsigned TouchDispatcher::beganAt(const Touch* touch) const {
  for (const auto& [t, stamp] : began_at_)
    if (t == touch) return stamp;
  // A touch whose began this dispatcher never saw reaches everyone.
  return UINT_MAX;
}

void TouchDispatcher::dispatch(TouchPhase phase, const TouchSet& touches) {
  if (!dispatch_events_ || touches.empty()) return;
  dispatching_ = true;
  // Touches stay alive for the whole dispatch even if a handler drops its claim.
  for (Touch* t : touches) t->retain();
  if (phase == TouchPhase::kBegan) {
    for (Touch* t : touches) {
      // A touch that begins again must replace its old stamp, since beganAt() returns the first
      // match.
      std::erase_if(began_at_, [&](const auto& entry) { return entry.first == t; });
      // With handlers 0 and 1 registered the stamp is 2. A handler added during this dispatch gets
      // order 2, and 2 < 2 fails, so it sees nothing of the touch.
      began_at_.emplace_back(t, next_order_);
    }
  }

  TouchSet remaining = touches;
  for (Touch* touch : touches) {
    for (size_t i = 0; i < targeted_.size(); ++i) {
      Targeted& h = targeted_[i];
      if (h.removed) continue;
      bool claimed = false;
      if (phase == TouchPhase::kBegan) {
        // The handler may unregister itself inside touchBegan; its claim then does not count and
        // the touch goes on to the next handler.
        if (h.delegate->touchBegan(touch) && !targeted_[i].removed) {
          targeted_[i].claimed.push_back(touch);
          claimed = true;
        }
      } else {
        auto it = std::find(h.claimed.begin(), h.claimed.end(), touch);
        if (it != h.claimed.end()) {
          claimed = true;
          if (phase == TouchPhase::kMoved) {
            h.delegate->touchMoved(touch);
          } else {
            // The claim is dropped before the callback, so it is already gone while the handler
            // reacts to the end of the touch.
            h.claimed.erase(it);
            if (phase == TouchPhase::kEnded) {
              h.delegate->touchEnded(touch);
            } else {
              h.delegate->touchCancelled(touch);
            }
          }
        }
      }
      // This runs in every phase, so a swallowed touch stays hidden from later handlers while it
      // moves and ends. Without swallowing the loop goes on, and several handlers can claim the
      // same touch.
      if (claimed && targeted_[i].swallows) {
        std::erase(remaining, touch);
        break;
      }
    }
  }

  if (!remaining.empty()) {
    for (size_t i = 0; i < standard_.size(); ++i) {
      if (standard_[i].removed) continue;
      // The buffer is refilled for the next handler, so the set a handler receives is good only
      // during its call.
      standard_set_.clear();
      for (Touch* t : remaining)
        if (standard_[i].order < beganAt(t)) standard_set_.push_back(t);
      if (standard_set_.empty()) continue;
      const TouchSet& set = standard_set_;
      StandardTouchDelegate* d = standard_[i].delegate;
      switch (phase) {
        case TouchPhase::kBegan:
          d->touchesBegan(set);
          break;
        case TouchPhase::kMoved:
          d->touchesMoved(set);
          break;
        case TouchPhase::kEnded:
          d->touchesEnded(set);
          break;
        case TouchPhase::kCancelled:
          d->touchesCancelled(set);
          break;
      }
    }
  }
  // Forget the stamps only after delivery: without one, beganAt() returns UINT_MAX and handlers
  // registered after the touch began would see it end.
  if (phase == TouchPhase::kEnded || phase == TouchPhase::kCancelled) {
    for (Touch* t : touches) std::erase_if(began_at_, [&](const auto& entry) { return entry.first == t; });
  }

  dispatching_ = false;
  // Queued changes run in the order they were requested, so a remove followed by an add leaves the
  // handler registered with a fresh stamp.
  std::vector<Pending> pending;
  pending.swap(pending_);
  for (const Pending& c : pending) apply(c);
  // Balances the retain at the start; it comes last because it may delete the touch.
  for (Touch* t : touches) t->release();
}

}  // namespace gw

// Call actions: run a member selector or a function when reached.
//
// The selector's target is retained by the action until the action dies, so a
// call never reaches a destroyed object. The callback may remove the running
// node (even destroy it); the action and its composites stop cleanly.
// Overrides (startWithTarget, stop, step, update, isDone) follow action.h.
#pragma once

#include <functional>

#include "engine/actions/action_instant.h"

namespace gw {

class Ref;

/// A member function of a Ref subclass taking nothing.
using SEL_CallFunc = void (Ref::*)();
/// A member function taking the node that runs the action.
using SEL_CallFuncN = void (Ref::*)(Node*);
/// A member function taking the node and a data pointer.
using SEL_CallFuncND = void (Ref::*)(Node*, void*);
#define callfunc_selector(S) static_cast<gw::SEL_CallFunc>(&S)
#define callfuncN_selector(S) static_cast<gw::SEL_CallFuncN>(&S)
#define callfuncND_selector(S) static_cast<gw::SEL_CallFuncND>(&S)

/// Calls target->*selector() or a function.
class CallFunc : public ActionInstant {
 public:
  CallFunc(Ref* target, SEL_CallFunc selector);
  explicit CallFunc(std::function<void()> function);
  /// Calls (target->*selector)() when reached (autoreleased).
  static CallFunc* create(Ref* target, SEL_CallFunc selector);
  /// Calls `function` when reached (autoreleased).
  static CallFunc* create(std::function<void()> function);

  void update(float t) override;
  /// A fresh copy calling the same thing (autoreleased).
  CallFunc* clone() const override;
  /// A fresh copy: a call reversed is the same call (autoreleased).
  CallFunc* reverse() const override { return clone(); }

 private:
  RefPtr<Ref> selector_target_;
  SEL_CallFunc selector_ = nullptr;
  std::function<void()> function_;
};

/// Calls target->*selector(node) or a function of the node.
class CallFuncN : public ActionInstant {
 public:
  CallFuncN(Ref* target, SEL_CallFuncN selector);
  explicit CallFuncN(std::function<void(Node*)> function);
  /// Calls (target->*selector)(node) when reached (autoreleased).
  static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
  /// Calls `function(node)` when reached (autoreleased).
  static CallFuncN* create(std::function<void(Node*)> function);

  void update(float t) override;
  /// A fresh copy calling the same thing (autoreleased).
  CallFuncN* clone() const override;
  /// A fresh copy (autoreleased).
  CallFuncN* reverse() const override { return clone(); }

 private:
  RefPtr<Ref> selector_target_;
  SEL_CallFuncN selector_ = nullptr;
  std::function<void(Node*)> function_;
};

/// Calls target->*selector(node, data) or a function of both.
class CallFuncND : public ActionInstant {
 public:
  CallFuncND(Ref* target, SEL_CallFuncND selector, void* data);
  CallFuncND(std::function<void(Node*, void*)> function, void* data);
  /// Calls (target->*selector)(node, data) when reached (autoreleased).
  static CallFuncND* create(Ref* target, SEL_CallFuncND selector, void* data);
  /// Calls `function(node, data)` when reached (autoreleased).
  static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);

  void update(float t) override;
  /// A fresh copy calling the same thing (autoreleased).
  CallFuncND* clone() const override;
  /// A fresh copy (autoreleased).
  CallFuncND* reverse() const override { return clone(); }

 private:
  RefPtr<Ref> selector_target_;
  SEL_CallFuncND selector_ = nullptr;
  std::function<void(Node*, void*)> function_;
  void* data_;
};

}  // namespace gw

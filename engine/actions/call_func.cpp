/*
 * Runs a callback when update() is called, whatever the progress value. The three classes share
 * one pattern and differ in what they pass: nothing, the node running the action, or that node and
 * a data pointer. Each constructor fills either the selector pair or the function; update() calls
 * the one that is set, or nothing if neither is.
 */
#include "engine/actions/call_func.h"

#include "engine/nodes/node.h"

namespace gw {

// A callback may end this action; each call holds its own reference to the
// selector's target so the object it runs in stays alive until it returns.

CallFunc::CallFunc(Ref* target, SEL_CallFunc selector) : selector_target_(target), selector_(selector) {}
CallFunc::CallFunc(std::function<void()> function) : function_(std::move(function)) {}

// The selector macros cast a member pointer to one of Ref, so target must really be an object of
// the class that the selector belongs to.
CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
  return makeAutoreleased<CallFunc>(target, selector);
}
CallFunc* CallFunc::create(std::function<void()> function) {
  return makeAutoreleased<CallFunc>(std::move(function));
}

void CallFunc::update(float) {
  // Set before the call, so that update() writes nothing to the action once the callback has run.
  done_ = true;
  if (selector_target_ && selector_) {
    RefPtr<Ref> keep = selector_target_;
    (keep.get()->*selector_)();
  } else if (function_) {
    function_();
  }
}

CallFunc* CallFunc::clone() const {
  // An action built from an empty function also takes the selector branch, and its clone calls
  // nothing.
  return function_ ? create(function_) : create(selector_target_.get(), selector_);
}

CallFuncN::CallFuncN(Ref* target, SEL_CallFuncN selector) : selector_target_(target), selector_(selector) {}
CallFuncN::CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
  return makeAutoreleased<CallFuncN>(target, selector);
}
CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  return makeAutoreleased<CallFuncN>(std::move(function));
}

void CallFuncN::update(float) {
  done_ = true;
  Node* node = target_;
  if (selector_target_ && selector_) {
    RefPtr<Ref> keep = selector_target_;
    (keep.get()->*selector_)(node);
  } else if (function_) {
    function_(node);
  }
}

CallFuncN* CallFuncN::clone() const {
  // Copying the function copies what it captured by value, so original and clone each have their
  // own captured state.
  return function_ ? create(function_) : create(selector_target_.get(), selector_);
}

CallFuncND::CallFuncND(Ref* target, SEL_CallFuncND selector, void* data)
    : selector_target_(target), selector_(selector), data_(data) {}
CallFuncND::CallFuncND(std::function<void(Node*, void*)> function, void* data)
    : function_(std::move(function)), data_(data) {}

CallFuncND* CallFuncND::create(Ref* target, SEL_CallFuncND selector, void* data) {
  return makeAutoreleased<CallFuncND>(target, selector, data);
}
CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data) {
  return makeAutoreleased<CallFuncND>(std::move(function), data);
}

void CallFuncND::update(float) {
  done_ = true;
  Node* node = target_;
  if (selector_target_ && selector_) {
    RefPtr<Ref> keep = selector_target_;
    (keep.get()->*selector_)(node, data_);
  } else if (function_) {
    function_(node, data_);
  }
}

CallFuncND* CallFuncND::clone() const {
  // Only the pointer is copied: original and clones share what data_ points to. Nothing here frees
  // it, so the caller must keep it alive for as long as a callback uses it.
  return function_ ? create(function_, data_) : create(selector_target_.get(), selector_, data_);
}

}  // namespace gw

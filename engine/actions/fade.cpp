/*
 * Moves a node's opacity or colour from its value at the start to an end value. startWithTarget()
 * stores the starting value, and update() works each frame out from that rather than from the
 * node's current value, so rounding errors do not build up. Clones carry only the constructor's
 * settings and read their own starting value when run.
 */
#include "engine/actions/fade.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/lerp.h"
#include "engine/nodes/node.h"

namespace gw {

namespace {
// Rounded, so 100 → 200 at t = 0.3 gives 130 and not 129.99 cut down to 129.
uint8_t toByte(float v) {
  // Clamped before narrowing: an overshoot to 280 gives 255, where a bare cast to a byte would
  // give 24.
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}
}  // namespace

// --- fades ------------------------------------------------------------------------

FadeTo::FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return makeAutoreleased<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read here and not in the constructor, so the fade picks up whatever opacity the node has by
  // then.
  from_ = target->opacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(toByte(lerp(from_, to_, t)));
}

FadeTo* FadeTo::clone() const {
  return create(duration_, to_);
}

FadeIn* FadeIn::create(float duration) {
  return makeAutoreleased<FadeIn>(duration);
}
FadeIn* FadeIn::clone() const {
  return create(duration_);
}
FadeTo* FadeIn::reverse() const {
  // Ends at 0, not at the opacity the FadeIn began with: after a fade from 100 to 255, the reverse
  // does not stop at 100.
  return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
  return makeAutoreleased<FadeOut>(duration);
}
FadeOut* FadeOut::clone() const {
  return create(duration_);
}
FadeTo* FadeOut::reverse() const {
  return FadeIn::create(duration_);
}

// --- tints ------------------------------------------------------------------------

TintTo::TintTo(float duration, Color3B color) : ActionInterval(duration), to_(color) {}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  return makeAutoreleased<TintTo>(duration, Color3B{r, g, b});
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  const Color3B& c = target->color();
  from_[0] = c.r, from_[1] = c.g, from_[2] = c.b;
  end_[0] = to_.r, end_[1] = to_.g, end_[2] = to_.b;
}

void TintTo::update(float t) {
  if (!target_) return;
  target_->setColor({toByte(lerp(from_[0], end_[0], t)), toByte(lerp(from_[1], end_[1], t)),
                     toByte(lerp(from_[2], end_[2], t))});
}

TintTo* TintTo::clone() const {
  return create(duration_, to_.r, to_.g, to_.b);
}

TintBy::TintBy(float duration, int16_t dr, int16_t dg, int16_t db)
    : TintTo(duration, {}), delta_{dr, dg, db} {}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
  return makeAutoreleased<TintBy>(duration, dr, dg, db);
}

void TintBy::startWithTarget(Node* target) {
  // Must run first: it fills from_, which the loop below needs, and sets end_ from to_, which the
  // loop then replaces.
  TintTo::startWithTarget(target);
  // Clamping the end spreads the change over the whole duration: 200 + 100 ends at 255, so t = 0.5
  // gives 227.5, shown as 228, and not 250.
  for (int i = 0; i < 3; ++i) end_[i] = std::clamp(from_[i] + delta_[i], 0.0f, 255.0f);
}

TintBy* TintBy::clone() const {
  return create(duration_, delta_[0], delta_[1], delta_[2]);
}
TintBy* TintBy::reverse() const {
  // Undoes the tint only where no channel was clamped: 200 + 100 stops at 255, and taking 100 off
  // again leaves 155.
  return create(duration_, static_cast<int16_t>(-delta_[0]), static_cast<int16_t>(-delta_[1]),
                static_cast<int16_t>(-delta_[2]));
}

}  // namespace gw

/*
 * Builds frame lists and plays them by mapping progress to a frame index. An Animation holds the
 * frames and the delay; Animate takes its length from them and picks a frame in update(). The
 * index last shown is kept in shown_, so the sprite is touched only when the frame changes.
 */
#include "engine/actions/animate.h"

#include <algorithm>

#include "engine/nodes/sprite.h"

namespace gw {

Animation* Animation::create() {
  return makeAutoreleased<Animation>();
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delay) {
  Animation* animation = create();
  for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
  animation->setDelayPerUnit(delay);
  return animation;
}

Animation* Animation::createWithImageFiles(const std::vector<std::string>& files, float delay) {
  Animation* animation = create();
  // A file that yields no frame takes no time either: three files at 0.1 s with one unreadable
  // last 0.2 s.
  for (const std::string& file : files) animation->addSpriteFrameWithFileName(file);
  animation->setDelayPerUnit(delay);
  return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
  SpriteFrame* frame = SpriteFrame::create(file);
  addSpriteFrame(frame);
  return frame != nullptr;
}

// The length is fixed here, whereas update() reads the frame list live, so frames added later are
// squeezed into the old length.
Animate::Animate(Animation* animation)
    : ActionInterval(animation ? animation->duration() : 0), animation_(animation) {}

Animate* Animate::create(Animation* animation) {
  if (!animation) return nullptr;
  return makeAutoreleased<Animate>(animation);
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No index equals -1, so a restart sets its first frame even if the last run ended on it.
  shown_ = -1;
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  const auto& frames = animation_->frames();
  if (!sprite || frames.empty()) return;
  // With 4 frames, t = 0.5 gives 2.0001, so frame 2; t = 1 gives 4.0001, which the clamp brings
  // back to 3.
  int n = static_cast<int>(frames.size());
  // A hair over t·n so that elapsed = k·delay, summed from 1/60 steps, lands on frame k.
  int index = std::clamp(static_cast<int>(t * float(n) + 1e-4f), 0, n - 1);
  if (index == shown_) return;
  shown_ = index;
  sprite->setDisplayFrame(frames[size_t(index)].get());
}

Animate* Animate::clone() const {
  return create(animation_.get());
}

Animate* Animate::reverse() const {
  std::vector<SpriteFrame*> frames;
  for (auto it = animation_->frames().rbegin(); it != animation_->frames().rend(); ++it)
    frames.push_back(it->get());
  // A separate Animation: frames added to the original afterwards do not appear in the reversed
  // one.
  return create(Animation::create(frames, animation_->delayPerUnit()));
}

}  // namespace gw

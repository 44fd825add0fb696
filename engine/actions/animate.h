// Frame animations: Animation (sprite frames + a delay per frame) and the
// Animate action that shows the frames in turn on a sprite, `delay` seconds
// each. The last frame stays when it ends; the frame shown before is not
// brought back.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/action_interval.h"
#include "engine/base/ref.h"
#include "engine/nodes/sprite_frame.h"

namespace gw {

class Animation : public Ref {
 public:
  Animation() = default;
  /// An empty animation with no delay (autoreleased).
  static Animation* create();
  /// An animation of the frames (null entries skipped), `delay` seconds each (autoreleased).
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delay);
  /// An animation of whole image files loaded through the texture cache; unreadable files are left out with
  /// an error line (autoreleased).
  static Animation* createWithImageFiles(const std::vector<std::string>& files, float delay);

  /// Appends a frame (null ignored).
  void addSpriteFrame(SpriteFrame* frame);
  /// Appends a frame showing the whole image file; false + error line when unreadable.
  bool addSpriteFrameWithFileName(const std::string& file);

  /// Seconds each frame shows.
  float delayPerUnit() const { return delay_; }
  /// Sets the seconds each frame shows.
  void setDelayPerUnit(float delay) { delay_ = delay; }
  /// Frames × delay.
  float duration() const { return delay_ * float(frames_.size()); }
  /// The frames in order.
  const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }

 private:
  std::vector<RefPtr<SpriteFrame>> frames_;
  float delay_ = 0;
};

class Animate : public ActionInterval {
 public:
  /// Plays the animation (use create()).
  explicit Animate(Animation* animation);
  /// Plays the animation once on a sprite (autoreleased); null without an animation.
  static Animate* create(Animation* animation);

  /// The animation played.
  Animation* animation() const { return animation_.get(); }

  void startWithTarget(Node* target) override;
  /// Shows frame floor(t × frames) (the last one at t = 1).
  void update(float t) override;
  /// A fresh copy sharing the animation (autoreleased).
  Animate* clone() const override;
  /// The frames in reverse order (autoreleased).
  Animate* reverse() const override;

 private:
  RefPtr<Animation> animation_;
  int shown_ = -1;
};

}  // namespace gw

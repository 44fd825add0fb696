// KelPictureSweep: a window-sized picture of which only a sector around the
// window centre is drawn, for the radial-sweep transitions. The sector shrinks
// as the progress goes from 0 (whole picture) to 1 (nothing), sweeping away
// clockwise or counter-clockwise from twelve o'clock.
#pragma once

#include <vector>

#include "engine/actions/action_interval.h"
#include "engine/nodes/node.h"
#include "engine/render/renderer.h"

namespace gw {
class Texture2D;
}

class KelPictureSweep : public gw::Node {
 public:
  KelPictureSweep() = default;
  /// A picture of the texture (may be null: nothing drawn) covering size, anchored at its lower left.
  static KelPictureSweep* create(gw::Texture2D* texture, gw::Size size, bool clockwise);
  const char* kindName() const override { return "KelPictureSweep"; }

  /// Share of the picture swept away, 0-1.
  float progress() const { return progress_; }
  void setProgress(float progress);
  /// The part still shown, in degrees clockwise from twelve o'clock: [from, to].
  void shownSector(float& from, float& to) const;

  void draw(gw::Renderer& renderer, const gw::AffineTransform& world) override;

 protected:
  ~KelPictureSweep() override = default;

 private:
  gw::RefPtr<gw::Texture2D> texture_;
  bool clockwise_ = true;
  float progress_ = 0;
  std::vector<gw::Vertex> vertices_;  // reused from frame to frame
  std::vector<float> angles_;
};

/// Drives a KelPictureSweep's progress from 0 to 1 over its duration.
class KelSweepAction : public gw::ActionInterval {
 public:
  using ActionInterval::ActionInterval;
  /// A sweep of `duration` seconds (autoreleased).
  static KelSweepAction* create(float duration);
  void update(float t) override;
  KelSweepAction* clone() const override;
};

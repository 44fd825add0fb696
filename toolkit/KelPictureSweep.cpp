/*
 * Draws the part of a picture that a sweep has not yet removed, as triangles fanned around the
 * picture's centre. KelSweepAction passes its time fraction to setProgress; draw then asks
 * shownSector for the two limiting angles, samples the picture's edge between them and joins
 * neighbouring samples to the centre.
 */
#include "toolkit/KelPictureSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/texture2d.h"

namespace {
constexpr float kStep = 6;  // degrees between boundary samples
constexpr float kPi = 3.14159265358979f;
}  // namespace

KelPictureSweep* KelPictureSweep::create(gw::Texture2D* texture, gw::Size size, bool clockwise) {
  KelPictureSweep* sweep = gw::makeAutoreleased<KelPictureSweep>();
  sweep->texture_ = texture;
  sweep->clockwise_ = clockwise;
  sweep->setContentSize(size);
  return sweep;
}

void KelPictureSweep::setProgress(float progress) {
  progress_ = std::clamp(progress, 0.0f, 1.0f);
}

// At progress 0.25 a clockwise sweep leaves 90 to 360 degrees and a counter-clockwise one leaves 0
// to 270.
void KelPictureSweep::shownSector(float& from, float& to) const {
  if (clockwise_) {
    from = progress_ * 360;
    to = 360;
  } else {
    from = 0;
    to = 360 * (1 - progress_);
  }
}

void KelPictureSweep::draw(gw::Renderer& renderer, const gw::AffineTransform& world) {
  if (!texture_ || progress_ >= 1) return;
  float from = 0, to = 0;
  shownSector(from, to);
  gw::Size size = contentSize();
  float hw = size.width / 2, hh = size.height / 2;

  // Boundary samples: the ends, every kStep degrees and the corners between them.
  angles_.clear();
  angles_.push_back(from);
  // The first multiple of kStep may equal from (90 gives 90 again); the width check below drops
  // such empty slices.
  for (float a = std::ceil(from / kStep) * kStep; a < to; a += kStep) angles_.push_back(a);
  // Angle from twelve o'clock to the upper right corner, hence width before height: 45 degrees for
  // a square. Without corner samples a triangle would cut straight across the corner.
  float corner = std::atan2(hw, hh) * 180 / kPi;
  for (float c : {corner, 180 - corner, 180 + corner, 360 - corner})
    if (c > from && c < to) angles_.push_back(c);
  angles_.push_back(to);
  std::sort(angles_.begin(), angles_.end());

  auto vertexAt = [&](gw::Vec2 local) {
    gw::Color4B colour{color().r, color().g, color().b, opacity()};
    return gw::Vertex{world.apply(local), colour, {local.x / size.width, 1 - local.y / size.height}};
  };
  // Follows the ray from the centre to whichever edge it meets first, hence the smaller t. A ray
  // parallel to an edge pair gets infinity for it, so the other pair decides.
  auto boundary = [&](float degrees) {
    float rad = degrees * kPi / 180;
    float dx = std::sin(rad), dy = std::cos(rad);
    float inf = std::numeric_limits<float>::infinity();
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : inf,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : inf);
    // Kept inside the picture: a rounding step past its edge would put uv outside 0-1.
    return gw::Vec2{std::clamp(hw + dx * t, 0.0f, size.width), std::clamp(hh + dy * t, 0.0f, size.height)};
  };
  vertices_.clear();
  const gw::Vec2 centre{hw, hh};
  for (size_t i = 0; i + 1 < angles_.size(); ++i) {
    if (angles_[i + 1] - angles_[i] < 1e-4f) continue;
    vertices_.push_back(vertexAt(centre));
    vertices_.push_back(vertexAt(boundary(angles_[i])));
    vertices_.push_back(vertexAt(boundary(angles_[i + 1])));
  }
  if (!vertices_.empty())
    renderer.drawTriangles(texture_.get(), gw::BlendFunc::premultiplied(), vertices_.data(),
                           static_cast<int>(vertices_.size()), nullptr, 0);
}

KelSweepAction* KelSweepAction::create(float duration) {
  return gw::makeAutoreleased<KelSweepAction>(duration);
}

void KelSweepAction::update(float t) {
  if (auto* sweep = dynamic_cast<KelPictureSweep*>(target())) sweep->setProgress(t);
}

KelSweepAction* KelSweepAction::clone() const {
  return create(duration());
}

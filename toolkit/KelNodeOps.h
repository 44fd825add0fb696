// The operations every toolkit facade shares, as static calls on a plain
// engine node pointer (KelImage::applyScale(sprite, 2)). Setters begin with
// apply, getters with fetch; hidden is the opposite of the engine's visible.
// A null node (an image that failed to load) is ignored and reads as zero.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/actions/action.h"
#include "engine/nodes/node.h"

namespace toolkit {

/// Alpha on the 0-255 scale → opacity: the fraction is dropped and the low 8 bits kept (256 → 0).
inline uint8_t alphaToOpacity(float alpha) {
  if (!std::isfinite(alpha)) return 0;
  // Through a wide signed integer, so negative and huge values wrap instead of being undefined.
  double clamped = std::fmax(std::fmin(static_cast<double>(alpha), 9.0e18), -9.0e18);
  auto whole = static_cast<int64_t>(clamped);
  return static_cast<uint8_t>(static_cast<uint64_t>(whole) & 0xFF);
}

}  // namespace toolkit

template <class NodeT>
struct KelNodeOps {
  /// Sets the position.
  static void applyPosition(NodeT* n, float x, float y) {
    if (n) n->setPosition(x, y);
  }
  static void applyPositionX(NodeT* n, float x) {
    if (n) n->setPositionX(x);
  }
  static void applyPositionY(NodeT* n, float y) {
    if (n) n->setPositionY(y);
  }
  /// Sets the rotation in degrees (clockwise).
  static void applyRotation(NodeT* n, float degrees) {
    if (n) n->setRotation(degrees);
  }
  /// Sets the scale on both axes / one axis.
  static void applyScale(NodeT* n, float s) {
    if (n) n->setScale(s);
  }
  static void applyScaleX(NodeT* n, float s) {
    if (n) n->setScaleX(s);
  }
  static void applyScaleY(NodeT* n, float s) {
    if (n) n->setScaleY(s);
  }
  /// visible = !hidden.
  static void applyHidden(NodeT* n, bool hidden) {
    if (n) n->setVisible(!hidden);
  }
  /// Sets the opacity from a 0-255 alpha (fraction dropped, low 8 bits kept).
  static void applyAlpha(NodeT* n, float alpha) {
    if (n) n->setOpacity(toolkit::alphaToOpacity(alpha));
  }
  /// The opacity as a float 0-255.
  static float fetchAlpha(const NodeT* n) { return n ? static_cast<float>(n->opacity()) : 0; }
  /// Sets the anchor point (0-1).
  static void applyAnchorPoint(NodeT* n, float x, float y) {
    if (n) n->setAnchorPoint({x, y});
  }
  /// Sets / reads the tag.
  static void applyTag(NodeT* n, int tag) {
    if (n) n->setTag(tag);
  }
  static int fetchTag(const NodeT* n) { return n ? n->tag() : 0; }
  /// Runs the action on the node.
  static void applyAction(NodeT* n, gw::Action* action) {
    if (n) n->runAction(action);
  }
  /// Number of actions running on the node.
  static int fetchRunAction(const NodeT* n) { return n ? static_cast<int>(n->numberOfRunningActions()) : 0; }
  /// Reads the position.
  static gw::Vec2 fetchPosition(const NodeT* n) { return n ? n->position() : gw::Vec2{}; }
  static float fetchPositionX(const NodeT* n) { return n ? n->position().x : 0; }
  static float fetchPositionY(const NodeT* n) { return n ? n->position().y : 0; }
  /// Reads the scale and rotation.
  static float fetchScale(const NodeT* n) { return n ? n->scale() : 0; }
  static float fetchScaleX(const NodeT* n) { return n ? n->scaleX() : 0; }
  static float fetchScaleY(const NodeT* n) { return n ? n->scaleY() : 0; }
  static float fetchRotation(const NodeT* n) { return n ? n->rotation() : 0; }
  /// Content size.
  static float fetchWidth(const NodeT* n) { return n ? n->contentSize().width : 0; }
  static float fetchHeight(const NodeT* n) { return n ? n->contentSize().height : 0; }
  /// Adds a child.
  static void addObject(NodeT* n, gw::Node* child) {
    if (n) n->addChild(child);
  }
  /// Changes a child's z-order.
  static void applyReorder(NodeT* n, gw::Node* child, int z) {
    if (n) n->reorderChild(child, z);
  }
};

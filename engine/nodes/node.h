// Node: the element of the scene tree.
//
// Transform to the parent: p_parent = position + R(rotation)·S(scale)·(p − anchor·size),
// rotation in degrees, positive = clockwise on screen. Nodes that ignore the
// anchor for position (layers, scenes, menus) keep their origin at their
// position: p_parent = position + anchor·size + R·S·(p − anchor·size).
// Children draw sorted by (z, order of adding): z < 0 before the parent, the
// rest after. An invisible node draws nothing of itself or its children.
//
// A node is running while it is in the running scene: entering resumes its
// timers and actions (scheduled earlier, they wait paused) and registers touch
// handlers; leaving pauses them. Removing with cleanup stops them for good.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scheduler/scheduler.h"

namespace gw {

class Action;
class DrawStateHash;
class FlattenedSubtree;
class Renderer;

class Node : public Ref {
 public:
  Node();
  static constexpr int kInvalidTag = -1;

  /// A new empty node (autoreleased).
  static Node* create();
  /// Second-phase initialisation; subclasses call the base first.
  virtual bool init() { return true; }

  // --- tree -----------------------------------------------------------------
  /// Adds (and retains) a child with the given z-order and tag. A child with a parent is refused.
  virtual void addChild(Node* child, int z, int tag);
  void addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : kInvalidTag); }
  void addChild(Node* child) { addChild(child, child ? child->z_order_ : 0); }
  /// Removes a child (cleanup stops its actions and timers for good).
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  /// Moves a child to a new z-order; it counts as added last among equals.
  virtual void reorderChild(Node* child, int z);
  /// First child with the tag, or null.
  Node* getChildByTag(int tag) const;
  /// Children in drawing order.
  const std::vector<Node*>& children() const { return children_; }
  Node* parent() const { return parent_; }

  // --- geometry -------------------------------------------------------------
  Vec2 position() const { return position_; }
  virtual void setPosition(Vec2 position);
  void setPosition(float x, float y) { setPosition({x, y}); }
  void setPositionX(float x) { setPosition({x, position_.y}); }
  void setPositionY(float y) { setPosition({position_.x, y}); }
  Vec2 anchorPoint() const { return anchor_; }
  virtual void setAnchorPoint(Vec2 anchor);
  Size contentSize() const { return content_size_; }
  virtual void setContentSize(Size size);
  float scaleX() const { return scale_x_; }
  float scaleY() const { return scale_y_; }
  /// The uniform scale (scaleX; meaningful when both are equal).
  float scale() const { return scale_x_; }
  void setScale(float s) { setScale(s, s); }
  virtual void setScale(float sx, float sy);
  void setScaleX(float sx) { setScale(sx, scale_y_); }
  void setScaleY(float sy) { setScale(scale_x_, sy); }
  float rotation() const { return rotation_; }
  virtual void setRotation(float degrees);
  bool ignoresAnchorPointForPosition() const { return ignore_anchor_; }
  void setIgnoreAnchorPointForPosition(bool ignore);

  /// Transform from this node's space to its parent's.
  const AffineTransform& nodeToParentTransform() const;
  /// Transform from this node's space to the world (the scene's space).
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  /// Axis-aligned box of (0, 0, contentSize) in the parent's coordinates.
  Rect boundingBox() const;

  // --- appearance -----------------------------------------------------------
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool visible) { visible_ = visible; }
  int zOrder() const { return z_order_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const Color3B& color() const { return color_; }
  virtual void setColor(const Color3B& color) { color_ = color; }
  uint8_t opacity() const { return opacity_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  void* userData() const { return user_data_; }
  void setUserData(void* data) { user_data_ = data; }

  // --- life cycle -----------------------------------------------------------
  bool isRunning() const { return running_; }
  /// Enters the running scene: this node first, then its children.
  virtual void onEnter();
  /// Called after onEnter of the whole subtree.
  virtual void onEnterTransitionDidFinish();
  /// Leaves the running scene: children first (last to first), then this node.
  virtual void onExit();
  /// Stops this node's and its children's actions and timers for good.
  virtual void cleanup();

  // --- actions --------------------------------------------------------------
  /// Runs the action on this node; returns it.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  unsigned numberOfRunningActions() const;

  // --- timers ---------------------------------------------------------------
  /// Schedules a selector: every `interval` s (0 = every frame), `repeat` more times after the first, first
  /// after `delay`.
  void schedule(SEL_SCHEDULE selector, float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                float delay = 0);
  /// One call after `delay` seconds.
  void scheduleOnce(SEL_SCHEDULE selector, float delay);
  void unschedule(SEL_SCHEDULE selector);
  bool isScheduled(SEL_SCHEDULE selector) const;
  void unscheduleAllSelectors();
  /// Calls update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  /// The per-frame update (scheduleUpdate).
  virtual void update(float dt);
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

  // --- drawing --------------------------------------------------------------
  /// Draws this node and its children; parent is the parent's node-to-world transform.
  virtual void visit(Renderer& renderer, const AffineTransform& parent);
  /// Draws this node alone; world is its node-to-world transform.
  virtual void draw(Renderer& renderer, const AffineTransform& world);
  /// Keeps the still parts of the subtree as pictures that follow this node's own transform, drawn again only
  /// when something in them changes (the rules are in flattened_subtree.h). Off by default; turning it off
  /// drops the pictures.
  void setFlattened(bool on);
  bool isFlattened() const { return flattened_ != nullptr; }
  /// How many kept pictures of the subtree the last frame drew (tests).
  int flattenedPicturesDrawn() const;
  /// Adds what this node alone draws from, besides its transform, visibility and children, to the hash; false
  /// when its drawing cannot be kept in a picture. Every class that draws adds its own state.
  virtual bool hashDrawState(DrawStateHash& hash) const;
  /// Draws this node and its children as visit does, never as a kept picture.
  void visitDirectly(Renderer& renderer, const AffineTransform& parent);

  // --- dump -----------------------------------------------------------------
  /// Class name shown in dumps ("Node", "Sprite", ...).
  virtual const char* kindName() const { return "Node"; }
  /// Writes this node and its subtree in the dump format.
  void dump(nlohmann::json& out) const;

 protected:
  ~Node() override;
  /// Adds the fields of the subclass to the dump object.
  virtual void dumpFields(nlohmann::json& out) const;
  /// Marks the cached transform stale.
  void markTransformDirty() { transform_dirty_ = true; }

 private:
  void insertChild(Node* child, int z);

  std::vector<Node*> children_;  // retained, sorted by (z, arrival)
  Node* parent_ = nullptr;
  Vec2 position_;
  Vec2 anchor_;
  Size content_size_;
  float scale_x_ = 1, scale_y_ = 1;
  float rotation_ = 0;
  bool ignore_anchor_ = false;
  bool visible_ = true;
  bool running_ = false;
  int z_order_ = 0;
  int tag_ = kInvalidTag;
  unsigned arrival_ = 0;
  Color3B color_;
  uint8_t opacity_ = 255;
  void* user_data_ = nullptr;
  mutable AffineTransform transform_;
  mutable bool transform_dirty_ = true;
  std::unique_ptr<FlattenedSubtree> flattened_;
};

}  // namespace gw

/*
 * Keeps the tree of scene nodes, their geometry, life cycle and drawing. Children are retained raw
 * pointers in a vector sorted by z, and both adding and reordering go through insertChild, because
 * visitDirectly relies on that order to draw negative z first. Geometry setters only mark the
 * cached matrix stale; nodeToParentTransform rebuilds it on the next request. The running_ flag,
 * switched by onEnter and onExit, decides whether new timers and actions start paused and whether
 * an added or removed child gets its callbacks at once. Life-cycle walks go over retained copies,
 * since callbacks may edit the tree.
 */
#include "engine/nodes/node.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/nodes/flattened_subtree.h"
#include "engine/platform/director.h"

namespace gw {

namespace {
unsigned g_next_arrival = 0;

Scheduler& scheduler() {
  return Director::get().scheduler();
}
ActionManager& actionManager() {
  return Director::get().actionManager();
}
}  // namespace

Node* Node::create() {
  return makeAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
  // Timers and actions never outlive their node, removed with cleanup or not.
  scheduler().unscheduleAllForTarget(this);
  actionManager().removeAllActionsFromTarget(this);
  // A child retained elsewhere outlives this node, so its parent pointer is cleared before the
  // reference is dropped. Neither onExit nor cleanup is called on it here.
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
}

// --- tree -------------------------------------------------------------------

void Node::addChild(Node* child, int z, int tag) {
  if (!child) return;
  if (child->parent_) {
    logError("addChild: the child already has a parent");
    return;
  }
  // This reference is given back by removeChild, removeAllChildren or the destructor. A refused
  // child returns earlier and is not retained.
  child->retain();
  child->tag_ = tag;
  child->parent_ = this;
  insertChild(child, z);
  // The child is already linked and sorted in, so its onEnter can use parent(). Under a parent
  // that is not running, both calls wait until the parent enters.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

// Gives the child the place after its equals: with z values -1, 0, 0, 2 a new 0 lands at index 3,
// just before the 2. The reference count is the caller's business.
void Node::insertChild(Node* child, int z) {
  child->z_order_ = z;
  child->arrival_ = g_next_arrival++;
  // Arrival numbers only grow, so a new child goes after every equal z.
  auto at = std::upper_bound(children_.begin(), children_.end(), z,
                             [](int zz, const Node* n) { return zz < n->z_order_; });
  children_.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // The child leaves while still linked to its parent, and pauses before cleanup removes its
  // timers and actions.
  if (running_) child->onExit();
  if (cleanup) child->cleanup();
  // Searched again because onExit and cleanup can run overridden code that changes children_,
  // which would leave the first iterator invalid.
  children_.erase(std::find(children_.begin(), children_.end(), child));
  child->parent_ = nullptr;
  // Comes last, as it may destroy the child.
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  std::vector<Node*> old;
  // With children_ emptied first, callbacks that add or remove children cannot disturb the loop;
  // removeChild on one of the old children finds nothing and returns.
  old.swap(children_);
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    Node* child = *it;
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
  }
  // References are dropped only after every old child has been detached, so a callback in the
  // first loop cannot meet a sibling already freed by this function.
  for (Node* child : old) child->release();
}

void Node::removeFromParent(bool cleanup) {
  // The parent may hold the last reference, so this node must not be used after the call.
  if (parent_) parent_->removeChild(this, cleanup);
}

// Keeps the reference and calls no life-cycle methods. Reordering to the same z still moves the
// child: A, B at z 0 become B, A after A is reordered to 0.
void Node::reorderChild(Node* child, int z) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  insertChild(child, z);
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_)
    if (child->tag_ == tag) return child;
  return nullptr;
}

// --- geometry ---------------------------------------------------------------

void Node::setPosition(Vec2 position) {
  if (position == position_) return;
  position_ = position;
  transform_dirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
  if (anchor == anchor_) return;
  anchor_ = anchor;
  transform_dirty_ = true;
}

// The size enters the matrix through the anchor offset, so a resize makes it stale as well.
void Node::setContentSize(Size size) {
  if (size == content_size_) return;
  content_size_ = size;
  transform_dirty_ = true;
}

void Node::setScale(float sx, float sy) {
  if (sx == scale_x_ && sy == scale_y_) return;
  scale_x_ = sx;
  scale_y_ = sy;
  transform_dirty_ = true;
}

void Node::setRotation(float degrees) {
  if (degrees == rotation_) return;
  rotation_ = degrees;
  transform_dirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  if (ignore == ignore_anchor_) return;
  ignore_anchor_ = ignore;
  transform_dirty_ = true;
}

// Returns a reference to the cache, whose contents change at the next rebuild after a setter; copy
// it to keep a value.
const AffineTransform& Node::nodeToParentTransform() const {
  if (!transform_dirty_) return transform_;
  // Clockwise on screen with y up is a negative mathematical angle.
  double radians = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
  float c = static_cast<float>(std::cos(radians));
  float s = static_cast<float>(std::sin(radians));
  AffineTransform t;
  t.a = c * scale_x_;
  t.b = s * scale_x_;
  t.c = -s * scale_y_;
  t.d = c * scale_y_;
  // With position (100, 50), anchor (0.5, 0.5), size 20 x 10, scale 2 and no rotation, the anchor
  // is (10, 5) and the translation (80, 40). When the anchor is ignored for position, the origin
  // becomes (110, 55) and the translation (90, 45).
  Vec2 anchor_px{anchor_.x * content_size_.width, anchor_.y * content_size_.height};
  Vec2 origin = ignore_anchor_ ? position_ + anchor_px : position_;
  t.tx = origin.x - (t.a * anchor_px.x + t.c * anchor_px.y);
  t.ty = origin.y - (t.b * anchor_px.x + t.d * anchor_px.y);
  transform_ = t;
  transform_dirty_ = false;
  return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Each ancestor is multiplied on the left, so the node's own transform applies first and the
  // root's last. Nothing is cached, so the cost grows with depth.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().applyToRect({0, 0, content_size_.width, content_size_.height});
}

// --- life cycle -------------------------------------------------------------

void Node::onEnter() {
  // Set before the children enter, so a child added meanwhile is entered by addChild; it is not in
  // the copy below and does not enter twice.
  running_ = true;
  scheduler().resumeTarget(this);
  actionManager().resumeTarget(this);
  // A copy: entering children may change this node's children.
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& child : kids)
    if (child->parent_ == this) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& child : kids)
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  // The parent check skips a child that an earlier callback removed, since removeChild has already
  // made it exit.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if ((*it)->parent_ == this) (*it)->onExit();
  scheduler().pauseTarget(this);
  actionManager().pauseTarget(this);
  running_ = false;
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  // There is no parent check here: a child detached during the walk is still cleaned up.
  for (auto& child : kids) child->cleanup();
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  actionManager().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() {
  actionManager().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
  actionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) {
  actionManager().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
  return actionManager().getActionByTag(tag, const_cast<Node*>(this));
}
unsigned Node::numberOfRunningActions() const {
  return actionManager().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// --- timers -----------------------------------------------------------------

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
  scheduler().schedule(this, selector, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
  schedule(selector, 0, 0, delay);
}
void Node::unschedule(SEL_SCHEDULE selector) {
  scheduler().unschedule(this, TimerKey(selector));
}
bool Node::isScheduled(SEL_SCHEDULE selector) const {
  return scheduler().isScheduled(const_cast<Node*>(this), TimerKey(selector));
}
void Node::unscheduleAllSelectors() {
  scheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
  // The lambda holds a bare this, which stays valid because the destructor unschedules the node's
  // timers.
  scheduler().scheduleUpdate(this, 0, !running_, [this](float dt) { update(dt); });
}
void Node::unscheduleUpdate() {
  scheduler().unscheduleUpdate(this);
}
void Node::update(float) {}

void Node::pauseSchedulerAndActions() {
  scheduler().pauseTarget(this);
  actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  scheduler().resumeTarget(this);
  actionManager().resumeTarget(this);
}

// --- drawing ----------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parent) {
  if (!visible_) return;
  // A true result means the subtree has been drawn; on false the ordinary path below draws it.
  if (flattened_ && flattened_->visit(*this, renderer, parent)) return;
  visitDirectly(renderer, parent);
}

void Node::visitDirectly(Renderer& renderer, const AffineTransform& parent) {
  if (!visible_) return;
  AffineTransform world = parent * nodeToParentTransform();
  // One index serves both loops: with z values -2, -1, 0, 3 two children are drawn, then this
  // node, then the other two.
  size_t i = 0;
  for (; i < children_.size() && children_[i]->z_order_ < 0; ++i) children_[i]->visit(renderer, world);
  draw(renderer, world);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::setFlattened(bool on) {
  if (on == isFlattened()) return;
  if (on)
    flattened_ = std::make_unique<FlattenedSubtree>();
  else
    flattened_.reset();
}

int Node::flattenedPicturesDrawn() const {
  return flattened_ ? flattened_->picturesDrawn() : 0;
}

bool Node::hashDrawState(DrawStateHash& hash) const {
  hash.add(color_);
  hash.add(opacity_);
  hash.add(content_size_);
  return true;
}

// --- dump -------------------------------------------------------------------

void Node::dump(nlohmann::json& out) const {
  out = nlohmann::json::object();
  out["kind"] = kindName();
  out["x"] = position_.x;
  out["y"] = position_.y;
  out["z"] = z_order_;
  out["tag"] = tag_;
  out["scaleX"] = scale_x_;
  out["scaleY"] = scale_y_;
  out["rotation"] = rotation_;
  out["opacity"] = opacity_;
  out["color"] = {color_.r, color_.g, color_.b};
  out["visible"] = visible_;
  out["width"] = content_size_.width;
  out["height"] = content_size_.height;
  out["actions"] = numberOfRunningActions();
  // Runs after the common fields, so a subclass can replace them, but before "children", which is
  // written last.
  dumpFields(out);
  nlohmann::json kids = nlohmann::json::array();
  for (const Node* child : children_) {
    nlohmann::json k;
    child->dump(k);
    kids.push_back(std::move(k));
  }
  out["children"] = std::move(kids);
}

void Node::dumpFields(nlohmann::json&) const {}

}  // namespace gw

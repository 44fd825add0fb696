/*
 * Places sprites given in design units and runs named timers through the Director's scheduler.
 * addSprite() joins the smaller helpers: sprite() supplies a node that is never null, at()
 * converts the point and stretch() fits it to the window.
 */
#include "scenes/shared/stage.h"

#include "app/shell/design.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "toolkit/KelImage.h"

namespace stage {

gw::Sprite* sprite(const std::string& file) {
  if (gw::Sprite* s = gw::Sprite::create(file)) return s;
  return gw::Sprite::create();
}

gw::Sprite* addSprite(gw::Node* parent, const std::string& file, gw::Vec2 design_position, int z, int tag) {
  gw::Sprite* s = sprite(file);
  // With a null parent the sprite is still placed and returned, and the caller must add it before
  // its autorelease runs out.
  if (parent) parent->addChild(s, z, tag);
  s->setPosition(at(design_position));
  stretch(s);
  return s;
}

void stretch(gw::Node* node) {
  // A 1536 x 1536 window gives scale (2, 1.5), so pictures may change proportion.
  if (node) node->setScale(design::stretchX(), design::stretchY());
}

gw::Vec2 at(gw::Vec2 design_position) {
  return design::position(design_position.x, design_position.y);
}

void changeImage(gw::Sprite* sprite, const std::string& file) {
  KelImage::imageChange(sprite, file);
}

namespace {
gw::Scheduler& scheduler() {
  return gw::Director::get().scheduler();
}
}  // namespace

void once(gw::Node* target, const std::string& key, float delay, std::function<void()> fn) {
  if (!target) return;
  // Interval 0 and repeat 0 leave one call after delay. The last argument tells the scheduler when
  // the target is not running yet, as when a layer sets timers in its init.
  scheduler().schedule(
      target, key, [fn = std::move(fn)](float) { fn(); }, 0, 0, delay, !target->isRunning());
}

void every(gw::Node* target, const std::string& key, float interval, std::function<void()> fn) {
  if (!target) return;
  scheduler().schedule(
      target, key, [fn = std::move(fn)](float) { fn(); }, interval, gw::Scheduler::kRepeatForever, 0,
      !target->isRunning());
}

void cancel(gw::Node* target, const std::string& key) {
  if (target) scheduler().unschedule(target, gw::TimerKey(key));
}

bool pending(gw::Node* target, const std::string& key) {
  return target && scheduler().isScheduled(target, gw::TimerKey(key));
}

}  // namespace stage

// The studio's stickers: picked by a touch, dragged with one finger above the
// panels, mirrored to face the way they move, and pinched with two.
#include "app/shell/design.h"
#include "engine/nodes/sprite.h"
#include "scenes/studio/Design.h"
#include "scenes/studio/pinch.h"
#include "scenes/studio/studio_layout.h"

gw::Sprite* Design::sticker(int tag) const {
  return dynamic_cast<gw::Sprite*>(getChildByTag(tag));
}

int Design::stickerAt(gw::Vec2 point) const {
  int picked = 0;
  for (int n = 0; n < stickerCount; ++n) {
    int tag = studio::kFirstStickerTag + n;
    if (gw::Sprite* s = sticker(tag); s && s->boundingBox().containsPoint(point)) picked = tag;
  }
  return picked;
}

void Design::moveSticker(gw::Touch* touch) {
  gw::Sprite* picked = sticker(selectedSticker);
  if (!picked) return;
  gw::Vec2 point = touch->location();
  if (fingers_.size() >= 2 && picked->boundingBox().containsPoint(point)) {
    touchMode = 2;
    pinchSticker(picked, touch);
  }
  if (touchMode != 1) return;
  if (point.y > design::position(0, studio::kDragFloor).y) picked->setPosition(point);
  picked->setFlipX(point.x > touch->previousLocation().x);
}

void Design::pinchSticker(gw::Sprite* picked, gw::Touch* moving) {
  // Each event moves one finger; the other one stands still during it.
  auto before = [moving](gw::Touch* t) { return t == moving ? t->previousLocation() : t->location(); };
  gw::Touch* first = fingers_[0].get();
  gw::Touch* second = fingers_[1].get();
  studio::Pinch fingers{first->location(), before(first), second->location(), before(second)};
  float u = design::uniform();
  studio::PinchResult r = studio::pinchSticker(fingers, picked->scale(), picked->position(),
                                               studio::kMinStickerScale * u, studio::kMaxStickerScale * u);
  picked->setScale(r.scale);
  picked->setPosition(r.position);
}

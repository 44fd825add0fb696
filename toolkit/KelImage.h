// KelImage: sprites made, placed and changed in one call. Creators return
// autoreleased sprites (null when the image cannot be loaded; nothing is then attached).
#pragma once

#include <string>

#include "engine/nodes/sprite.h"
#include "toolkit/KelNodeOps.h"

namespace gw {
class SpriteFrame;
}

struct KelImage : KelNodeOps<gw::Sprite> {
  /// A sprite of the image file, not attached.
  static gw::Sprite* imageAdd(const std::string& file);
  /// A sprite of the image file added to the parent (z 0, no tag).
  static gw::Sprite* imageAdd(gw::Node* parent, const std::string& file);
  /// The same, placed at (x, y).
  static gw::Sprite* imageAdd(gw::Node* parent, const std::string& file, float x, float y);
  /// A sprite showing the frame; null without a frame.
  static gw::Sprite* imageAddWithSpriteFrame(gw::SpriteFrame* frame);
  /// A sprite of the frame cached under the name; logs "Invalid spriteFrameName: <name>" and gives null when
  /// absent.
  static gw::Sprite* imageAddWithSpriteFrameName(const std::string& name);
  /// Gives the sprite the image file's texture; the sprite keeps its size (texture rectangle).
  static void imageChange(gw::Sprite* sprite, const std::string& file);
  /// Tints the sprite.
  static void applyColor(gw::Sprite* sprite, int r, int g, int b);
  /// Mirrors the picture.
  static void applyFlipX(gw::Sprite* sprite, bool flip) {
    if (sprite) sprite->setFlipX(flip);
  }
  static void applyFlipY(gw::Sprite* sprite, bool flip) {
    if (sprite) sprite->setFlipY(flip);
  }
};

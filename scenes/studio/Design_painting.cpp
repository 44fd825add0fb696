// The studio's canvas: the picture behind it, brush stamps along the finger's
// path, the rainbow pen and clearing.
#include <filesystem>
#include <string>
#include <system_error>

#include "app/shell/design.h"
#include "engine/base/log.h"
#include "engine/nodes/render_texture.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "scenes/shared/names.h"
#include "scenes/studio/Design.h"
#include "scenes/studio/stroke.h"
#include "scenes/studio/studio_layout.h"

namespace {

/// Whether the saved picture is a file that can be read (it may still be no picture). A missing one is
/// quiet (no picture was saved yet); anything else there costs one line.
bool canOpen(const std::string& path) {
  std::string why;
  if (gw::FileUtils::canRead(path, &why)) return true;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
    gw::logError("saved picture %s cannot be shown: %s; using %s", path.c_str(), why.c_str(),
                 studio::kDefaultPicture);
  return false;
}

}  // namespace

void Design::addBackground() {
  std::string saved = gw::FileUtils::writablePath() + names::kSavedPicture;
  // The fourth treatment scene's picture may still be on its way to the disk.
  gw::Director::get().textureCache().waitForPicture(saved);
  if (canOpen(saved)) {
    // The fourth treatment scene may have written a new picture since the last visit.
    gw::Director::get().textureCache().removeTextureForKey(saved);
    background = gw::Sprite::create(saved);
    if (!background)
      gw::logError("saved picture %s cannot be shown; using %s", saved.c_str(), studio::kDefaultPicture);
  }
  if (!background) background = gw::Sprite::create(studio::kDefaultPicture);
  if (!background) return;  // the engine logged why; the canvas still works over the clear colour
  gw::Vec2 centre = design::position(studio::kCentre.x, studio::kCentre.y);
  background->setPosition(centre);
  addChild(background);
}

void Design::stamp(gw::Vec2 at) {
  if (!canvas) return;
  canvas->begin();
  brush->setPosition(at);
  canvas->drawNode(brush);
  canvas->end();
  drawn_ = true;
}

void Design::stroke(gw::Vec2 prev, gw::Vec2 cur) {
  if (!canvas) return;
  studio::strokeStamps(prev, cur, stamps_);
  canvas->begin();
  for (gw::Vec2 at : stamps_) {
    brush->setPosition(at);
    canvas->drawNode(brush);
    if (multiColor) Change_Color_Scheduler();
  }
  canvas->end();
  drawn_ = true;
}

void Design::Change_Color_Scheduler() {
  rainbow.step();
  brush->setColor(rainbow.colour());
}

void Design::clearPicture() {
  if (canvas) canvas->clear(0, 0, 0, 0);
  drawn_ = false;  // an emptied picture is nothing to keep
  for (int n = 0; n < stickerCount; ++n)
    if (gw::Sprite* s = sticker(studio::kFirstStickerTag + n)) s->setPosition(studio::kStickerAway);
}

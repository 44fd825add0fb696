/*
 * Builds image menu items from file names and swaps or tints the images of existing ones. The
 * imageAdd overloads all end in itemOf, which loads the sprites through spriteOrNull and hands
 * them to the engine's item. Overloads without a target or a disabled image pass null or an empty
 * name in its place.
 */
#include "toolkit/KelButtonImage.h"

#include "engine/nodes/sprite.h"

namespace {
// An empty name means that no image is wanted, so no load is tried for it.
gw::Sprite* spriteOrNull(const std::string& file) {
  return file.empty() ? nullptr : gw::Sprite::create(file);
}

gw::MenuItemImage* itemOf(const std::string& normal, const std::string& selected, const std::string& disabled,
                          gw::Ref* target, gw::SEL_MenuHandler selector) {
  gw::Sprite* normal_image = spriteOrNull(normal);
  // The normal image is required, so this returns before the other two files are loaded.
  if (!normal_image) return nullptr;
  return gw::MenuItemImage::createWithNodes(normal_image, spriteOrNull(selected), spriteOrNull(disabled),
                                            target, selector);
}
}  // namespace

gw::MenuItemImage* KelButtonImage::imageAdd(const std::string& normal, const std::string& selected) {
  return itemOf(normal, selected, "", nullptr, nullptr);
}

gw::MenuItemImage* KelButtonImage::imageAdd(const std::string& normal, const std::string& selected,
                                            gw::Ref* target, gw::SEL_MenuHandler selector) {
  return itemOf(normal, selected, "", target, selector);
}

gw::MenuItemImage* KelButtonImage::imageAdd(const std::string& normal, const std::string& selected,
                                            const std::string& disabled) {
  return itemOf(normal, selected, disabled, nullptr, nullptr);
}

gw::MenuItemImage* KelButtonImage::imageAdd(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, gw::Ref* target,
                                            gw::SEL_MenuHandler selector) {
  return itemOf(normal, selected, disabled, target, selector);
}

void KelButtonImage::changeNormalImage(gw::MenuItemImage* item, const std::string& file) {
  if (!item) return;
  // The new sprite is made before the item is touched, so a failed load leaves the current normal
  // image in place.
  if (gw::Sprite* sprite = gw::Sprite::create(file)) item->setNormalImage(sprite);
}

void KelButtonImage::changeSelectedImage(gw::MenuItemImage* item, const std::string& file) {
  if (!item) return;
  // As with the normal image, the old one stays when the file gives no sprite.
  if (gw::Sprite* sprite = gw::Sprite::create(file)) item->setSelectedImage(sprite);
}

void KelButtonImage::applyColor(gw::MenuItemImage* item, float r, float g, float b) {
  if (!item) return;
  item->setColor({toolkit::alphaToOpacity(r), toolkit::alphaToOpacity(g), toolkit::alphaToOpacity(b)});
}

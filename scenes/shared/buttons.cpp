/*
 * Builds image buttons and the menus holding them, and lets scenes reread or change a button
 * later. Pictures come from stage::sprite, so a file that fails to load gives an empty sprite
 * rather than null. The helpers that take an existing button accept null.
 */
#include "scenes/shared/buttons.h"

#include "engine/base/ref_array.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/stage.h"
#include "toolkit/MenuTouchDown.h"

namespace buttons {

gw::MenuItemImage* image(const char* normal, const char* selected, Handler handler) {
  gw::MenuItemImage* item =
      gw::MenuItemImage::createWithNodes(stage::sprite(normal), stage::sprite(selected), nullptr);
  // Calling an empty std::function throws, so a button without a handler gets no callback at all.
  if (item && handler)
    item->setCallback([handler = std::move(handler)](gw::Ref* sender) {
      handler(static_cast<gw::MenuItemImage*>(sender));
    });
  return item;
}

gw::Menu* touchDownMenu(const std::vector<gw::MenuItemImage*>& items) {
  gw::Array* array = gw::Array::create();
  for (gw::MenuItemImage* item : items) array->addObject(item);
  return MenuTouchDown::createWithArray(array);
}

void setEnabled(gw::MenuItemImage* item, bool enabled) {
  if (item) item->setEnabled(enabled);
}

bool isEnabled(const gw::MenuItemImage* item) {
  return item && item->isEnabled();
}

std::string imageName(const gw::MenuItemImage* item) {
  // The cast yields null when the normal image is not a sprite, which ends in "" like a null
  // button.
  auto* sprite = item ? dynamic_cast<const gw::Sprite*>(item->normalImage()) : nullptr;
  return sprite ? sprite->imageName() : "";
}

void changeImages(gw::MenuItemImage* item, const char* normal, const char* selected) {
  if (!item) return;
  item->setNormalImage(stage::sprite(normal));
  item->setSelectedImage(stage::sprite(selected));
}

}  // namespace buttons

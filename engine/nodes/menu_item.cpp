/*
 * Supplies the item a menu presses and fires, and a variant that shows its state with pictures. A
 * menu calls selected and unselected while a finger moves, then activate on release. In the image
 * variant those state changes, setEnabled and image replacement all end in updateImagesVisibility,
 * which picks the one picture to show. The image nodes are ordinary children of the item, so the
 * three slots are plain pointers and the child list holds the references.
 */
#include "engine/nodes/menu_item.h"

#include <nlohmann/json.hpp>

#include "engine/nodes/sprite.h"

namespace gw {

// --- MenuItem ------------------------------------------------------------------

MenuItem* MenuItem::create() {
  return makeAutoreleased<MenuItem>();
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
  MenuItem* item = create();
  if (item) item->setTarget(target, selector);
  return item;
}

bool MenuItem::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
  target_ = target;
  selector_ = selector;
}

void MenuItem::activate() {
  // A disabled item stays silent even when activate is called directly. With both handlers set,
  // the selector runs before the function.
  if (!enabled_) return;
  // The handler may remove the item (and drop the last reference to it).
  RefPtr<MenuItem> keep(this);
  if (target_ && selector_) (target_->*selector_)(this);
  if (callback_) {
    // Runs a copy, so a handler that calls setCallback on this item does not destroy the function
    // being executed.
    auto callback = callback_;
    callback(this);
  }
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
  Vec2 local = convertToNodeSpace(world);
  return Rect(0, 0, contentSize().width, contentSize().height).containsPoint(local);
}

void MenuItem::dumpFields(nlohmann::json& out) const {
  out["enabled"] = enabled_;
}

// --- MenuItemImage -------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target, SEL_MenuHandler selector) {
  // An unreadable pressed or disabled image only loses that state's picture.
  auto sprite = [](const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); };
  return createWithNodes(sprite(normal), sprite(selected), sprite(disabled), target, selector);
}

MenuItemImage* MenuItemImage::createWithNodes(Node* normal, Node* selected, Node* disabled, Ref* target,
                                              SEL_MenuHandler selector) {
  // The normal image is required since it gives the item its size; the other two slots may stay
  // empty.
  if (!normal) return nullptr;
  MenuItemImage* item = makeAutoreleased<MenuItemImage>();
  if (!item) return nullptr;
  item->setTarget(target, selector);
  item->setNormalImage(normal);
  item->setSelectedImage(selected);
  item->setDisabledImage(disabled);
  return item;
}

// The slot is a reference to one of the three members, so one routine serves them all. z fixes the
// stacking: normal 0, selected 1, disabled 2.
void MenuItemImage::replaceImage(Node*& slot, Node* image, int z) {
  // Setting the same node again must stop here, or removeChild would release the image about to be
  // reused.
  if (image == slot) return;
  if (slot) removeChild(slot, true);
  slot = image;
  if (image) {
    if (image->parent()) image->removeFromParent(false);
    // Puts the image's lower-left corner on the item's origin, so the normal image fills the
    // rectangle that containsWorldPoint tests.
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    // A faded or tinted item keeps its look over the new image; otherwise the image keeps its own.
    if (opacity() != 255) image->setOpacity(opacity());
    if (!(color() == Color3B{255, 255, 255})) image->setColor(color());
    addChild(image, z);
  }
  updateImagesVisibility();
}

void MenuItemImage::setNormalImage(Node* image) {
  replaceImage(normal_, image, 0);
  // Clearing the normal image leaves the item's last size in place.
  if (normal_) setContentSize(normal_->contentSize());
}

void MenuItemImage::setSelectedImage(Node* image) {
  replaceImage(selected_image_, image, 1);
}
void MenuItemImage::setDisabledImage(Node* image) {
  replaceImage(disabled_, image, 2);
}

void MenuItemImage::updateImagesVisibility() {
  // The normal image is the fallback. Disabled is tested before pressed, so a pressed item that is
  // disabled without a disabled image shows the normal one.
  Node* shown = normal_;
  if (!isEnabled()) {
    if (disabled_) shown = disabled_;
  } else if (isSelected() && selected_image_) {
    shown = selected_image_;
  }
  for (Node* image : {normal_, selected_image_, disabled_})
    if (image) image->setVisible(image == shown);
}

void MenuItemImage::selected() {
  // The base call comes first because updateImagesVisibility reads the flag it sets; unselected
  // and setEnabled keep the same order.
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemImage::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemImage::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void MenuItemImage::setOpacity(uint8_t opacity) {
  MenuItem::setOpacity(opacity);
  for (Node* image : {normal_, selected_image_, disabled_})
    if (image) image->setOpacity(opacity);
}

void MenuItemImage::setColor(const Color3B& color) {
  MenuItem::setColor(color);
  for (Node* image : {normal_, selected_image_, disabled_})
    if (image) image->setColor(color);
}

void MenuItemImage::dumpFields(nlohmann::json& out) const {
  MenuItem::dumpFields(out);
  if (!normal_) return;
  // The file the normal image shows, as that image reports it in its own dump.
  nlohmann::json image;
  // Dumps the normal image into a scratch object and lifts out just its "image" key, if it has
  // one.
  normal_->dump(image);
  if (image.contains("image")) out["image"] = image["image"];
}

}  // namespace gw

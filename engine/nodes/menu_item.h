// Menu items: nodes a Menu hit-tests and fires. An item calls its target's
// selector (a member taking the item) and/or a function when activated, and
// only while enabled. MenuItemImage shows one of three image nodes (normal,
// selected while pressed, disabled) laid at its origin; its size is the
// normal image's, and its opacity and colour pass on to its images.
#pragma once

#include <functional>
#include <string>

#include "engine/nodes/node.h"

namespace gw {

/// A member function of a Ref subclass taking the activated item.
using SEL_MenuHandler = void (Ref::*)(Ref*);
#define menu_selector(S) static_cast<gw::SEL_MenuHandler>(&S)

class MenuItem : public Node {
 public:
  /// A new item with no size and no handler (autoreleased).
  static MenuItem* create();
  /// A new item calling target->*selector(item) when activated.
  static MenuItem* create(Ref* target, SEL_MenuHandler selector);
  bool init() override;
  const char* kindName() const override { return "MenuItem"; }

  /// Sets the target and selector (the target is not retained; null clears).
  void setTarget(Ref* target, SEL_MenuHandler selector);
  /// Sets a function called with the item when activated (null clears).
  void setCallback(std::function<void(Ref*)> callback) { callback_ = std::move(callback); }

  /// Fires the item: the selector, then the function, when enabled.
  virtual void activate();
  /// Shows the item pressed.
  virtual void selected() { selected_ = true; }
  /// Shows the item released.
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  /// Whether a world point (a touch location) lies in the item's own rectangle (0, 0, contentSize).
  bool containsWorldPoint(Vec2 world) const;

 protected:
  void dumpFields(nlohmann::json& out) const override;

 private:
  Ref* target_ = nullptr;
  SEL_MenuHandler selector_ = nullptr;
  std::function<void(Ref*)> callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

class MenuItemImage : public MenuItem {
 public:
  /// An item showing image files (empty selected / disabled: none); null + error line when normal is
  /// unreadable.
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               const std::string& disabled = "", Ref* target = nullptr,
                               SEL_MenuHandler selector = nullptr);
  /// As create with no disabled image.
  static MenuItemImage* create(const std::string& normal, const std::string& selected, Ref* target,
                               SEL_MenuHandler selector) {
    return create(normal, selected, "", target, selector);
  }
  /// An item over image nodes (selected and disabled may be null); null when normal is null.
  static MenuItemImage* createWithNodes(Node* normal, Node* selected, Node* disabled, Ref* target = nullptr,
                                        SEL_MenuHandler selector = nullptr);
  const char* kindName() const override { return "MenuItemImage"; }

  /// Replaces the normal image node (the item takes its size).
  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* normalImage() const { return normal_; }
  Node* selectedImage() const { return selected_image_; }
  Node* disabledImage() const { return disabled_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  void setOpacity(uint8_t opacity) override;
  void setColor(const Color3B& color) override;

 protected:
  void dumpFields(nlohmann::json& out) const override;

 private:
  void replaceImage(Node*& slot, Node* image, int z);
  void updateImagesVisibility();

  Node* normal_ = nullptr;  // children of the item
  Node* selected_image_ = nullptr;
  Node* disabled_ = nullptr;
};

}  // namespace gw

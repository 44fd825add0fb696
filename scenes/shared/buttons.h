// Image buttons of the treatment scenes and the touch-down menus that hold them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gw {
class Menu;
class MenuItemImage;
}  // namespace gw

namespace buttons {

using Handler = std::function<void(gw::MenuItemImage*)>;

/// An image button (normal and selected picture) calling handler with itself when fired
/// (no handler: a picture only). Never null: missing pictures leave an empty button.
gw::MenuItemImage* image(const char* normal, const char* selected, Handler handler);
/// A touch-down menu holding the items in order (z 0, 1, 2 ...), at the screen centre.
gw::Menu* touchDownMenu(const std::vector<gw::MenuItemImage*>& items);
/// Enables or disables the button.
void setEnabled(gw::MenuItemImage* item, bool enabled);
/// Whether the button is enabled.
bool isEnabled(const gw::MenuItemImage* item);
/// The file of the button's normal picture ("" without one).
std::string imageName(const gw::MenuItemImage* item);
/// Gives the button new normal and selected pictures.
void changeImages(gw::MenuItemImage* item, const char* normal, const char* selected);

}  // namespace buttons

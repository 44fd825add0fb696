// The tool-bag and settings-bag operations a treatment room names, forwarded
// to the room's `bag` and `settings`. A room derives from BagOperations<itself>.
#pragma once

namespace gw {
class MenuItemImage;
}

namespace treatment {

template <class Room>
class BagOperations {
 public:
  /// The tool bag's button handler.
  void method_ToolsButtons(gw::MenuItemImage* button) { room().bag.method_ToolsButtons(button); }
  /// Opens the tool bag (the hint goes back where the bag's table says, the settings bag comes back).
  void Open_Buttons() { room().bag.Open_Buttons(); }
  /// Closes the tool bag.
  void Close_Buttons() { room().bag.Close_Buttons(); }
  /// Draws the tool bag closed.
  void method_CloseBag() { room().bag.method_CloseBag(); }
  /// Shows the hint picture of the tool in hand.
  void Hint_Method() { room().bag.Hint_Method(); }
  /// The settings bag's button handler.
  void Settings(gw::MenuItemImage* button) { room().settings.Settings(button); }
  /// Hides the settings bag picture.
  void Close_Setting_Bag() { room().settings.Close_Setting_Bag(); }

 protected:
  BagOperations() = default;
  ~BagOperations() = default;

 private:
  Room& room() { return static_cast<Room&>(*this); }
};

}  // namespace treatment

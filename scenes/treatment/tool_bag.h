// The tool bag in the lower left of a treatment scene: tapping the bag opens it
// (its tool buttons fly up into a column), tapping a tool picks it and closes
// the bag. In the fixed-order scenes an arrow points at the button of the next
// tool, which is drawn opaque while the others are half transparent. While a
// tool is in use its hint picture pulses in the upper right and the settings
// bag is off.
//
// The scene builds the parts in its own order (addHintImage, build, addArrow),
// then calls Open_Buttons; its named operations forward here.
#pragma once

#include <array>

#include "engine/actions/action_interval.h"
#include "engine/base/ref.h"
#include "scenes/treatment/frame_state.h"
#include "scenes/treatment/tool_bag_layout.h"

namespace gw {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace gw

namespace treatment {

class SettingsBag;

class ToolBag {
 public:
  /// A bag for the scene layer; state and hooks belong to the scene, settings is its settings bag.
  ToolBag(gw::Node* scene, const ToolBagLayout& layout, TreatmentState& state, PhaseHooks& hooks,
          SettingsBag& settings);

  /// Adds the hint picture at its waiting place (z 45).
  void addHintImage();
  /// Adds the closed bag, its tool buttons (disabled) and their touch-down menu (z 12).
  void build();
  /// Adds the arrow (z 20, parked) running its two-frame animation forever.
  void addArrow();

  /// Opens the bag; also sends the hint back (where the layout says) and turns the settings bag on; a hint
  /// picture still on the screen is gone first.
  void Open_Buttons();
  /// Closes the bag; the bag is drawn closed once the top button is back in.
  void Close_Buttons();
  /// Draws the bag closed.
  void method_CloseBag();
  /// The menu's handler: the bag toggles, a tool button picks its tool if the scene accepts it.
  void method_ToolsButtons(gw::MenuItemImage* button);
  /// Shows the hint picture of the tool in use, once per use.
  void Hint_Method();

  /// Sends the hint picture back to its waiting place in 0.5 s (hintState 1).
  void sendHintBack();
  /// The hint picture leaves at once for the point (screen units; hintState 1), so it is gone before
  /// the settings bag comes back.
  void putHintAway(gw::Vec2 to);
  /// Stops the arrow, turns it to the angle, puts it at the screen point and restarts its animation.
  void pointArrow(gw::Vec2 target, float rotation);
  /// pointArrow to the far point where it is out of the way.
  void parkArrow() { pointArrow(kArrowAway, 0); }

  const ToolBagLayout& layout() const { return layout_; }

  gw::MenuItemImage* bagButton = nullptr;
  gw::MenuItemImage* bagFront = nullptr;
  std::array<gw::MenuItemImage*, 5> toolButtons{};  // nulls past the layout's count
  gw::Menu* toolMenu = nullptr;
  gw::Sprite* toolArrow = nullptr;
  gw::RefPtr<gw::ActionInterval> arrowAnimation;  // kept for the scene's life; runs as copies
  gw::Sprite* hintImage = nullptr;

 private:
  void lightStep();
  void pick(int tag);
  void showBagImages(const char* normal, const char* selected);
  int litButton() const;

  gw::Node* scene_;
  const ToolBagLayout& layout_;
  TreatmentState& state_;
  PhaseHooks& hooks_;
  SettingsBag& settings_;
};

inline constexpr int kLitOpacity = 255;
inline constexpr int kDimOpacity = 150;

}  // namespace treatment

// The settings bag in the upper right of a treatment scene: tapping it drops
// out home, characters, sound and next (share leaves the screen); tapping again
// puts them back. Next also waits below the closed bag, so the scene can be
// left at any time. While a tool is in use the tool bag turns the whole bag off.
//
// The scene calls build and applySoundState in its build order and forwards
// Settings, Close_Setting_Bag, setEnableAll and its back key here.
#pragma once

#include <array>

#include "app/shell/sound_switch.h"
#include "scenes/treatment/frame_state.h"
#include "scenes/treatment/settings_layout.h"

namespace gw {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace gw

namespace treatment {

class SettingsBag {
 public:
  /// A settings bag for the scene layer; state and hooks belong to the scene.
  SettingsBag(gw::Node* scene, const SettingsLayout& layout, TreatmentState& state, PhaseHooks& hooks);

  /// Adds the bag picture (hidden, z 49), the six buttons and their touch-down menu (z 50); settingsState 1.
  void build();
  /// Shows the sound switch on the sound button and applies it to the audio engine (scene being built).
  void applySoundState();

  /// The buttons' handler: select sound, then open/close, home, characters, sound switch or next.
  void Settings(gw::MenuItemImage* button);
  /// Hides the bag picture (end of closing).
  void Close_Setting_Bag();
  /// Enables the bag button again (end of the buttons' moves in the locked scene), unless a tool is in use.
  void setEnableAll();
  /// The back key: the title scene.
  void keyBackClicked();

  /// A tool is in use: every button off, the bag invisible at once.
  void turnOff();
  /// The tool is put away: the bag visible again, the buttons usable as its open state says.
  void turnOn();

  gw::Sprite* settingsPicture = nullptr;
  gw::MenuItemImage* homeButton = nullptr;
  gw::MenuItemImage* charactersButton = nullptr;
  gw::MenuItemImage* shareButton = nullptr;
  gw::MenuItemImage* soundButton = nullptr;
  gw::MenuItemImage* nextButton = nullptr;
  gw::MenuItemImage* settingsButton = nullptr;
  gw::Menu* settingsMenu = nullptr;

 private:
  void open();
  void close();
  void switchSound();
  sound_switch::ShowState showSound();
  std::array<gw::MenuItemImage*, kMovingButtons> moving() const;
  void enableFour(bool enabled);

  gw::Node* scene_;
  const SettingsLayout& layout_;
  TreatmentState& state_;
  PhaseHooks& hooks_;
  bool off_ = false;  // a tool is in use (turnOff until turnOn)
};

}  // namespace treatment

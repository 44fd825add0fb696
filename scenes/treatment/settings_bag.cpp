/*
 * Builds a drop-down of six buttons on one menu and sends their presses through one handler that
 * picks the action by tag. Whether the bag is open lives in the scene's settingsState (1 closed, 2
 * open), while off_ separately records that a tool is in use, so an open bag comes back open
 * afterwards. Opening and closing start timed moves whose end callbacks enable buttons or hide the
 * picture. build must run first: the sound switch's callback uses soundButton, and open, close,
 * turnOff and turnOn return early without the picture.
 */
#include "scenes/treatment/settings_bag.h"

#include "app/shell/design.h"
#include "app/shell/navigation.h"
#include "app/shell/sound_switch.h"
#include "engine/base/log.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "scenes/shared/buttons.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"

namespace treatment {

namespace {
constexpr int kPictureZ = 49;
constexpr int kSettingsMenuZ = 50;
constexpr const char* kSoundOn = "Setting__Sound_on.png";
constexpr const char* kSoundOff = "Setting__Sound_oFF.png";
}  // namespace

SettingsBag::SettingsBag(gw::Node* scene, const SettingsLayout& layout, TreatmentState& state,
                         PhaseHooks& hooks)
    : scene_(scene), layout_(layout), state_(state), hooks_(hooks) {}

void SettingsBag::build() {
  state_.settingsState = 1;
  settingsPicture = stage::addSprite(scene_, "Setting_Bag_open.png", kSettingsPicture, kPictureZ);
  settingsPicture->setVisible(false);

  auto handler = [this](gw::MenuItemImage* item) { Settings(item); };
  auto make = [&](const char* file, int tag, gw::Vec2 at, bool enabled) {
    gw::MenuItemImage* item = buttons::image(file, file, handler);
    item->setTag(tag);
    item->setPosition(stage::at(at));
    item->setScale(design::uniform(1));
    buttons::setEnabled(item, enabled);
    return item;
  };
  // These four start disabled because they lie on the same point as the bag button. Next lies
  // apart, at y 250 against 380, so it can start enabled.
  homeButton = make("Setting_Home.png", kHomeTag, kSettingsClosed, false);
  charactersButton = make("Setting__characters.png", kCharactersTag, kSettingsClosed, false);
  shareButton = make("Setting__share.png", layout_.shareTag, kSettingsClosed, false);
  soundButton = make(kSoundOn, kSoundTag, kSettingsClosed, false);
  nextButton = make("Setting_Next.png", kNextTag, kNextStart, true);
  settingsButton = make("Setting_Bag_close.png", kSettingsTag, kSettingsClosed, true);
  settingsMenu = buttons::touchDownMenu(
      {homeButton, charactersButton, shareButton, soundButton, nextButton, settingsButton});
  scene_->addChild(settingsMenu, kSettingsMenuZ);
}

void SettingsBag::applySoundState() {
  sound_switch::applyAtBuild(layout_.onVolume, showSound());
}

sound_switch::ShowState SettingsBag::showSound() {
  return [this](bool on) {
    buttons::changeImages(soundButton, on ? kSoundOn : kSoundOff, on ? kSoundOn : kSoundOff);
  };
}

// The order must match SettingsButton: open and close use one index for the button here and for
// its delay and position in the layout.
std::array<gw::MenuItemImage*, kMovingButtons> SettingsBag::moving() const {
  return {homeButton, charactersButton, shareButton, soundButton, nextButton};
}

void SettingsBag::enableFour(bool enabled) {
  for (gw::MenuItemImage* item : {homeButton, charactersButton, shareButton, soundButton})
    buttons::setEnabled(item, enabled);
}

void SettingsBag::Settings(gw::MenuItemImage* button) {
  if (!button) return;
  sound::effect(names::kSelectSound);
  switch (button->tag()) {
    case kSettingsTag:
      if (state_.settingsState == 1)
        open();
      else if (state_.settingsState == 2)
        close();
      break;
    case kHomeTag:
      navigation::go(navigation::SceneId::kStartupScene);
      break;
    case kCharactersTag:
      navigation::go(navigation::SceneId::kCharacterScene);
      break;
    case kSoundTag:
      switchSound();
      break;
    case kNextTag:
      hooks_.beforeNextScene();
      navigation::go(layout_.nextScene);
      break;
    default:
      break;  // the share button: only the sound
  }
}

void SettingsBag::open() {
  if (!settingsPicture) return;
  if (layout_.lockedWhileMoving) buttons::setEnabled(settingsButton, false);
  settingsPicture->setVisible(true);
  // Set before the moves start, so where the bag button is not locked, a tap in mid-move reverses
  // the direction.
  state_.settingsState = 2;
  const auto items = moving();
  // Drops a close still under way; otherwise next's old end callback would hide the picture of the
  // bag just opened.
  for (gw::MenuItemImage* item : items) item->stopAllActions();
  for (int i = 0; i < kMovingButtons; ++i) {
    moves::Act move =
        moves::easeBackOut(moves::moveTo(layout_.openDuration, stage::at(layout_.openPositions[i])));
    gw::MenuItemImage* item = items[i];
    moves::Step arrived;
    if (i == kNext)
      arrived = moves::call([this] {
        // Next's arrival unlocks the bag button on behalf of all five. In the locked layout they
        // have no delays and land together after 0.2 s.
        if (layout_.lockedWhileMoving) setEnableAll();
      });
    else
      // Each of the four becomes usable where it lands: still under the bag button, it would
      // take a quick second tap meant for the bag (the menu fires its first item).
      arrived = moves::call([this, item] {
        // turnOff does not stop the moves, so a button can land while a tool is in use and must
        // then stay disabled.
        if (!off_ && state_.settingsState == 2) buttons::setEnabled(item, true);
      });
    moves::run(item, moves::sequence({moves::delay(layout_.openDelays[i]), move, arrived}));
  }
}

void SettingsBag::close() {
  if (!settingsPicture) return;
  if (layout_.lockedWhileMoving) buttons::setEnabled(settingsButton, false);
  state_.settingsState = 1;
  const auto items = moving();
  for (gw::MenuItemImage* item : items) item->stopAllActions();
  for (int i = 0; i < kMovingButtons; ++i) {
    gw::Vec2 home = i == kNext ? gw::Vec2{kSettingsClosed.x, layout_.nextClosedY} : kSettingsClosed;
    moves::Act move = moves::easeBackIn(moves::moveTo(kSettingsCloseMove, stage::at(home)));
    // No button has a longer closing delay than next, so its arrival marks the end of the close.
    // With the staggered delays home lands after 0.1 + 0.3 = 0.4 s and next after 0.5 + 0.3 = 0.8
    // s.
    if (i == kNext)
      moves::run(items[i], moves::sequence({moves::delay(layout_.closeDelays[i]), move, moves::call([this] {
                                              Close_Setting_Bag();
                                              if (layout_.lockedWhileMoving) setEnableAll();
                                            })}));
    else
      moves::run(items[i], moves::sequence({moves::delay(layout_.closeDelays[i]), move}));
  }
  // Takes effect at once rather than on arrival, so the four cannot be pressed on their way back.
  enableFour(false);
}

void SettingsBag::Close_Setting_Bag() {
  settingsPicture->setVisible(false);
}

void SettingsBag::setEnableAll() {
  // The end of an animation that a tool pick overtook leaves the bag off.
  if (!off_) buttons::setEnabled(settingsButton, true);
}

void SettingsBag::switchSound() {
  sound_switch::toggle(layout_.onVolume, showSound());
}

void SettingsBag::keyBackClicked() {
  navigation::go(navigation::SceneId::kStartupScene);
}

void SettingsBag::turnOff() {
  if (!settingsPicture) return;  // not built
  off_ = true;
  for (gw::MenuItemImage* item : moving()) buttons::setEnabled(item, false);
  buttons::setEnabled(settingsButton, false);
  settingsPicture->stopAllActions();
  // Changes opacity and leaves the visible flag and settingsState alone; turnOn relies on both to
  // restore the bag as it was.
  moves::run(settingsPicture, moves::fadeOut(0));
  for (gw::MenuItemImage* item : moving()) moves::run(item, moves::fadeOut(0));
  moves::run(settingsButton, moves::fadeOut(0));
}

void SettingsBag::turnOn() {
  if (!settingsPicture) return;  // not built
  off_ = false;
  settingsPicture->stopAllActions();
  if (settingsPicture->opacity() != 255) {
    moves::run(settingsPicture, moves::fadeIn(0));
    for (gw::MenuItemImage* item : moving()) moves::run(item, moves::fadeIn(0));
    moves::run(settingsButton, moves::fadeIn(0));
  }
  // A closed bag keeps its four disabled, since they are stacked under the bag button again.
  if (state_.settingsState == 2) enableFour(true);
  buttons::setEnabled(nextButton, true);
  buttons::setEnabled(settingsButton, true);
}

}  // namespace treatment

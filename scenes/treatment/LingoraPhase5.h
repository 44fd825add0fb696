// LingoraPhase5 (`--scene LingoraPhase5`): the tongue in close-up under a dark
// overlay with a round spotlight the child steers with an on-screen joystick.
// Four tools, each from its own touch-down button in the bottom row, clear
// their own kind of trouble: pimples (laser), bugs (drill), dust (cotton
// stick) and wounds (tube). "Next" leads to the drawing studio, the back key
// to the title. Built on the plain layer: the scene reads the raw all-at-once
// touches itself and is not shifted.
//
// Done (the room's celebration, celebration.h) in the frame the last trouble
// on the tongue is treated, in whatever order: every pimple, bug, dust spot and
// wound cleared (pimpleDone, bugDone, dustDone and woundDone all true). The
// tour treats the wounds last, so that is the frame the second wound is cleared.
#pragma once

#include <array>
#include <cstdint>

#include "app/shell/navigation.h"
#include "engine/actions/action_interval.h"
#include "engine/base/ref.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/layer.h"
#include "engine/platform/dump_source.h"
#include "scenes/patient/voice.h"
#include "scenes/shared/scene_of.h"
#include "scenes/shared/sound.h"
#include "scenes/treatment/celebration.h"
#include "scenes/treatment/tongue_layout.h"

namespace gw {
class Menu;
class MenuItemImage;
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace gw

class LingoraPhase5 : public stage::SceneOf<LingoraPhase5, gw::Layer>, public gw::DumpSource {
 public:
  LingoraPhase5() = default;
  bool init() override;
  const char* kindName() const override { return "LingoraPhase5"; }

  /// Builds the tool buttons, the tools, the targets and the tools' animations.
  void Injury_Button_Create();

  /// A touch on the knob takes hold of the joystick.
  void touchesBegan(const gw::TouchSet& touches) override;
  /// The tools out follow the finger and treat what they touch; the held knob steers.
  void touchesMoved(const gw::TouchSet& touches) override;
  /// Lifting a finger lets go of the joystick and puts every tool back.
  void touchesEnded(const gw::TouchSet& touches) override;
  /// A cancelled touch ends like a lifted one, so no tool stays out.
  void touchesCancelled(const gw::TouchSet& touches) override;
  /// The title scene.
  void keyBackClicked() override;
  /// Leaving the scene (back key or a settings choice in mid-stroke) silences the tool loops it started.
  void onExit() override;
  /// Moves the spotlight one step while the joystick is held (every frame).
  void flying();

  /// The tool buttons (fired on touch-down): the tool comes out at its button.
  void BTN_LaserAction();
  void BTN_BugDrillAction();
  void BTN_CottonStickAction();
  void BTN_TubeAction();
  /// The button of a tool that is out shows a blank picture.
  void Laser_Close_Animation() { closeButton(tongue::kLaser); }
  void BugDrill_Close_Animation() { closeButton(tongue::kDrill); }
  void CottonStick_Close_Animation() { closeButton(tongue::kCotton); }
  void Tube_Close_Animation() { closeButton(tongue::kTube); }
  /// The button shows its tool again and every sound effect stops.
  void Laser_Open_Animation() { openButton(tongue::kLaser); }
  /// Repeats the stars at the button after the bugs' celebration, then opens like the others.
  void BugDrill_Open_Animation();
  void CottonStick_Open_Animation() { openButton(tongue::kCotton); }
  void Tube_Open_Animation() { openButton(tongue::kTube); }
  /// Sends the hint away and every tool that is out back to its button.
  void Reset_Flag();
  /// The "next" button: the drawing studio.
  void NextAction();

  const char* sceneName() const override { return navigation::name(navigation::SceneId::kLingoraPhase5); }
  void dumpState(nlohmann::json& state) const override;

  // State.
  gw::Vec2 touchPoint;
  gw::Size windowSize;
  gw::Vec2 joystickCentre;
  float joystickRadius = 0;
  bool joystickHeld = false;
  float velocityX = 0, velocityY = 0;
  bool laserSelected = false, drillSelected = false, cottonSelected = false, tubeSelected = false;
  bool laserSoundArmed = false, drillSoundArmed = false;
  uint32_t scrubSoundId = 0;
  std::array<bool, 3> pimpleDone{};
  std::array<bool, 4> bugDone{};
  std::array<bool, 3> dustDone{};
  std::array<bool, 2> woundDone{};
  bool laserCelebrated = false, bugsCelebrated = false, dustCelebrated = false, woundsCelebrated = false;

  // Nodes (children of the layer, never removed).
  gw::Sprite* background = nullptr;
  gw::Menu* nextMenu = nullptr;
  gw::MenuItemImage* nextItem = nullptr;
  gw::Sprite* hintImage = nullptr;
  std::array<gw::Menu*, tongue::kToolCount> toolMenus{};
  std::array<gw::MenuItemImage*, tongue::kToolCount> toolItems{};
  gw::Sprite* laserLight = nullptr;
  gw::Sprite* laserTool = nullptr;
  std::array<gw::Sprite*, 3> pimples{};
  gw::Sprite* drillTool = nullptr;
  std::array<gw::Sprite*, 4> bugs{};
  gw::Sprite* cottonStick = nullptr;
  std::array<gw::Sprite*, 3> dustSpots{};
  gw::Sprite* tubeTool = nullptr;
  std::array<gw::Sprite*, 2> wounds{};
  gw::Sprite* joystickBase = nullptr;
  gw::Sprite* hiderBlack = nullptr;
  gw::Sprite* hiderRound = nullptr;
  gw::Sprite* joystickKnob = nullptr;

  // The tools' frames, kept for the scene's life; each take of a tool runs a fresh copy of them forever.
  gw::RefPtr<gw::ActionInterval> laserLightAnimation;
  gw::RefPtr<gw::ActionInterval> drillAnimation;

 protected:
  ~LingoraPhase5() override = default;

 private:
  /// Every tool loop the scene started, silenced when it is left.
  sound::Loops loops;
  /// The room's spoken lines, one at a time.
  patient::Voice voice{this};
  /// The room's reward once the tongue is clean.
  treatment::Celebration celebration{this, treatment::kTongueCelebration};
  /// What one qualifying move did to a target.
  enum class Treat { kMissed, kFaded, kBurst, kCleared };

  /// Stores one touch of the set in touchPoint; false for an empty set.
  bool storeTouch(const gw::TouchSet& touches);
  /// The "next" button and its wobble (pauses drawn once per visit).
  void addNextButton();
  /// The four buttons' menus, hidden at the start point.
  void addToolButtons();
  /// The tools and their targets, in drawing order.
  void addToolsAndTargets();
  /// The dark overlay and its rim, centred.
  void addSpotlight();
  /// The five scale steps of the "next" wobble.
  gw::ActionInterval* wobbleSteps() const;

  void closeButton(tongue::Tool tool);
  void openButton(tongue::Tool tool);
  /// Shows the tool at its button with the pop and brings the tool's hint in.
  void takeOut(tongue::Tool tool, gw::Sprite* sprite);
  /// Slides the tool back to its button, hides it and reopens the button 0.2 s later.
  void putBack(tongue::Tool tool, gw::Sprite* sprite);

  void moveLaser();
  void steerJoystick();
  void moveDrill();
  void moveCottonStick();
  void moveTube();
  /// Lowers the target's opacity while the tool touches it; when transparent, plays its burst once.
  Treat treat(gw::Sprite* target, bool& done, const gw::Node* tool, const char* burst,
              const tongue::Rgb* colour = nullptr);
  /// A particle system from the file, stretched, at z 0 at the engine position (null when missing).
  gw::ParticleSystem* addBurst(const char* file, gw::Vec2 at);
  /// Thanks and stars over the spotlight (each kind of trouble cleared).
  void celebrate();
  /// Every kind cleared: the room's celebration (once).
  void celebrateWhenDone();
  /// Lets go of the joystick and puts the tools back (shared by ended and cancelled).
  void endTouch(const gw::TouchSet& touches);
};

/*
 * Builds the tongue treatment room and handles the ways out of it. Building puts down the
 * background, four tools with their buttons and targets, a dark cover with a round rim, and a
 * joystick, then registers flying as the repeating step. Buttons, menus and handlers share one
 * tool index, the one kButtons is ordered by. Much of the layering comes from the order in which
 * sprites of equal z are added, so the building steps cannot be swapped freely. The next button
 * leads to the studio and the back key to the start scene; leaving stops the sound loops.
 */
#include "scenes/treatment/LingoraPhase5.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/shell/design.h"
#include "app/shell/globals.h"
#include "app/shell/navigation.h"
#include "app/shell/sound_switch.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "scenes/shared/buttons.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"

using namespace tongue;

namespace {
// The tongue room has no sound button; "on" plays effects at this volume.
constexpr float kOnVolume = 5;

// z-orders.
constexpr int kButtonsZ = 10;
// The rim lies over the room but under the buttons (10). Tools pass above the buttons, the
// joystick above the tools, and the hint above them all. Background, targets and dark cover share
// z 0, where the order of adding decides.
constexpr int kRimZ = 8;
constexpr int kToolZ = 15;
constexpr int kJoystickZ = 50;
constexpr int kHintZ = 100;

// One factor for both axes, so the artwork keeps its proportions on windows of another shape.
void designScale(gw::Node* node, float s = 1) {
  node->setScale(design::uniform(s));
}
}  // namespace

// Fails only when the base layer does. The targets are added before the spotlight, both at z 0, so
// the dark cover lies over them. The joystick's radius and centre are taken from its base, which
// therefore comes before the knob. The first hint shown is the laser's.
bool LingoraPhase5::init() {
  if (!gw::Layer::init()) return false;
  setKeypadEnabled(true);
  setTouchEnabled(true);
  windowSize = design::windowSize();

  background = stage::addSprite(this, "Phase5_Bg.png", kCentre, 0);
  addNextButton();
  sound_switch::applyAtBuild(kOnVolume, {}, /*pauseMusicWhenOff=*/true);

  hintImage = stage::addSprite(this, kButtons[kLaser].hintImage, kHintStart, kHintZ);
  Injury_Button_Create();

  joystickBase = stage::addSprite(this, "Joystick_Direction.png", kJoystick, kJoystickZ);
  designScale(joystickBase);
  addSpotlight();

  // Half the picture's width, brought to window size: a base 200 wide with a stretch of 1.5 gives
  // a radius of 150.
  joystickRadius = joystickBase->contentSize().width / 2 * design::stretchX();
  joystickCentre = joystickBase->position();
  joystickKnob = stage::addSprite(this, "Joystick_Move.png", kJoystick, kJoystickZ);
  joystickKnob->setPosition(joystickCentre);
  designScale(joystickKnob);

  stage::every(this, "flying", 0, [this] { flying(); });
  joystickHeld = false;
  velocityX = velocityY = 0;
  setFlattened(true);  // the room and whatever stands still in it: kept as pictures
  return true;
}

// Five steps of 0.15 s, 0.75 s in all. The scales are absolute and include the design scale, and
// the last step returns to exactly that, so repeated wobbles do not change the button's size. Each
// call builds a new action, one for the endless loop and one for each press.
gw::ActionInterval* LingoraPhase5::wobbleSteps() const {
  const float u = design::uniform();
  return moves::sequence(
      {moves::scaleTo(0.15f, 0.8f * u, 1.0f * u), moves::scaleTo(0.15f, 1.0f * u, 0.8f * u),
       moves::scaleTo(0.15f, 0.8f * u, 1.0f * u), moves::scaleTo(0.15f, 1.0f * u, 0.8f * u),
       moves::scaleTo(0.15f, 1.0f * u, 1.0f * u)});
}

void LingoraPhase5::addNextButton() {
  nextItem =
      buttons::image("Setting_Next.png", "Setting_Next.png", [this](gw::MenuItemImage*) { NextAction(); });
  designScale(nextItem);
  nextMenu = gw::Menu::createWithItem(nextItem);
  nextMenu->setPosition(stage::at(kNextMenu));
  addChild(nextMenu, kButtonsZ);
  // The pauses are drawn once: every wobble of this visit waits the same.
  const float before = static_cast<float>(gw::random32() % 3 + 2);
  // The remainder is 0 to 2, so each pause lasts 2, 3 or 4 seconds. With 2 before and 4 after, the
  // first wobble starts after 2 s and the next ones follow every 2 + 0.75 + 4 = 6.75 s.
  const float after = static_cast<float>(gw::random32() % 3 + 2);
  moves::run(nextItem,
             moves::forever(moves::sequence({moves::delay(before), wobbleSteps(), moves::delay(after)})));
}

// The handlers must stand in the order of kButtons, as t picks the image, the handler and the menu
// together. Each button gets a menu of its own because each slides in at its own time. They start
// hidden and without touches; Injury_Button_Create brings them out.
void LingoraPhase5::addToolButtons() {
  const buttons::Handler handlers[kToolCount] = {
      [this](gw::MenuItemImage*) { BTN_LaserAction(); },
      [this](gw::MenuItemImage*) { BTN_BugDrillAction(); },
      [this](gw::MenuItemImage*) { BTN_CottonStickAction(); },
      [this](gw::MenuItemImage*) { BTN_TubeAction(); },
  };
  for (int t = 0; t < kToolCount; ++t) {
    toolItems[t] = buttons::image(kButtons[t].image, kButtons[t].image, handlers[t]);
    designScale(toolItems[t]);
    toolMenus[t] = buttons::touchDownMenu({toolItems[t]});
    toolMenus[t]->setPosition(stage::at(kButtonStart));
    addChild(toolMenus[t], kButtonsZ);
  }
  for (gw::Menu* menu : toolMenus) {
    menu->setVisible(false);
    menu->setTouchEnabled(false);
  }
}

// Everything is made once while the room is built. The tools wait at kToolsAway, while the targets
// are placed at their spots straight away.
void LingoraPhase5::addToolsAndTargets() {
  auto tool = [this](const char* file) {
    gw::Sprite* sprite = stage::addSprite(this, file, kCentre, kToolZ);
    sprite->setPosition(kToolsAway);
    return sprite;
  };
  // The array's size sets how many are made, so positions needs at least as many entries. Files
  // count from 1 and the array from 0: pimples[0] shows "Pimple1.png" at kPimples[0].
  auto targets = [this](auto& sprites, const char* pattern, const auto& positions) {
    for (size_t i = 0; i < sprites.size(); ++i) {
      char file[32];
      std::snprintf(file, sizeof file, pattern, static_cast<int>(i + 1));
      sprites[i] = stage::addSprite(this, file, positions[i], 0);
      designScale(sprites[i]);
    }
  };

  // Added before the laser with the same z, so it is drawn beneath it. Both have the same anchor,
  // so one position given to both keeps them together.
  laserLight = tool("Move_Laser_Light1.png");
  laserLight->setAnchorPoint({0.3f, 0.8f});
  laserLightAnimation = moves::frames({"Move_Laser_Light1.png", "Move_Laser_Light2.png"}, 0.1f);
  // A copy runs, so laserLightAnimation itself stays free to be copied again. Two frames of 0.1 s
  // make a flicker of 0.2 s.
  moves::run(laserLight, moves::forever(moves::copy(laserLightAnimation.get())));
  laserTool = tool("Move_Laser.png");
  laserTool->setAnchorPoint({0.3f, 0.8f});
  targets(pimples, "Pimple%d.png", kPimples);

  drillTool = tool("Move_BugDrill1.png");
  // Only prepared here, not started: four frames of 0.2 s, 0.8 s a round.
  drillAnimation = moves::frames(
      {"Move_BugDrill1.png", "Move_BugDrill2.png", "Move_BugDrill3.png", "Move_BugDrill4.png"}, 0.2f);
  targets(bugs, "Bug%d_Drill.png", kBugs);

  cottonStick = tool("Move_CottonStick.png");
  targets(dustSpots, "Dust%d.png", kDustSpots);

  tubeTool = tool("Move_Tube.png");
  designScale(tubeTool);
  targets(wounds, "Laser_Injury%d.png", kWounds);
}

// A button shows after its showDelay plus 0.1 s, then slides for 0.7 s; with a showDelay of 1 it
// is in place after 1.8 s.
void LingoraPhase5::Injury_Button_Create() {
  addToolButtons();
  addToolsAndTargets();
  // The buttons appear one after the other and slide out of the corner into their row.
  for (int t = 0; t < kToolCount; ++t)
    moves::run(toolMenus[t],
               moves::sequence({moves::delay(kButtons[t].showDelay), moves::delay(0.1f), moves::show(),
                                moves::easeBackOut(moves::moveTo(0.7f, stage::at(kButtons[t].row)))}));
  // The moves above have only been started, so touches are switched on while buttons may still be
  // hidden or sliding.
  for (gw::Menu* menu : toolMenus) menu->setTouchEnabled(true);
}

void LingoraPhase5::addSpotlight() {
  // The artwork is made for the design window; elsewhere it is drawn half as large again so it still covers.
  const bool designWindow = windowSize.width == design::kWidth && windowSize.height == design::kHeight;
  hiderBlack = stage::addSprite(this, "Hider_Black.png", kCentre, 0);
  hiderRound = stage::addSprite(this, "Hider_Round.png", kCentre, kRimZ);
  if (!designWindow) {
    // The cover is stretched on each axis to fill the window, while the rim takes one factor for
    // both so that it stays round.
    hiderBlack->setScale(1.5f * design::stretchX(), 1.5f * design::stretchY());
    designScale(hiderRound, 1.5f);
  }
}

void LingoraPhase5::NextAction() {
  // Silence comes first; the other way round it would cut off the select sound as well.
  sound::stopAllEffects();
  sound::effect(names::kSelectSound);
  moves::run(nextItem, wobbleSteps());
  // Without a studio the room stays usable rather than freezing with its touches off.
  navigation::go(navigation::SceneId::kDesign, [this] { setTouchEnabled(false); });
}

void LingoraPhase5::keyBackClicked() {
  navigation::go(navigation::SceneId::kStartupScene);
}

// Runs however the room is left, by the next button or the back key, so neither has to stop the
// loops itself.
void LingoraPhase5::onExit() {
  gw::Layer::onExit();
  loops.stopAll();
}

// Points and sizes become arrays of two numbers. Keys repeat the member names except "done", which
// is asked of the celebration.
void LingoraPhase5::dumpState(nlohmann::json& state) const {
  state["touchPoint"] = {touchPoint.x, touchPoint.y};
  state["windowSize"] = {windowSize.width, windowSize.height};
  state["joystickCentre"] = {joystickCentre.x, joystickCentre.y};
  state["joystickRadius"] = joystickRadius;
  state["joystickHeld"] = joystickHeld;
  state["velocityX"] = velocityX;
  state["velocityY"] = velocityY;
  state["laserSelected"] = laserSelected;
  state["drillSelected"] = drillSelected;
  state["cottonSelected"] = cottonSelected;
  state["tubeSelected"] = tubeSelected;
  state["laserSoundArmed"] = laserSoundArmed;
  state["drillSoundArmed"] = drillSoundArmed;
  state["scrubSoundId"] = scrubSoundId;
  state["pimpleDone"] = pimpleDone;
  state["bugDone"] = bugDone;
  state["dustDone"] = dustDone;
  state["woundDone"] = woundDone;
  state["laserCelebrated"] = laserCelebrated;
  state["bugsCelebrated"] = bugsCelebrated;
  state["dustCelebrated"] = dustCelebrated;
  state["woundsCelebrated"] = woundsCelebrated;
  state["done"] = celebration.done();
  state["music"] = music;
}

// The tongue room's tools: taking one from its button, treating the targets it
// touches, the celebrations and putting it back when the finger lifts.
#include <algorithm>

#include "app/shell/design.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "scenes/shared/buttons.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "scenes/treatment/LingoraPhase5.h"

using namespace tongue;

namespace {
/// The four scale steps a tool makes when it is taken.
gw::ActionInterval* pop() {
  // Each factor is multiplied by u, so the steps 1.3, 1.0, 1.1 and 1.0 keep their proportions at
  // any screen scale and the tool ends at its normal size. The whole pop lasts 0.15 + 0.15 + 0.1 +
  // 0.1 = 0.5 s.
  const float u = design::uniform();
  return moves::sequence({moves::scaleTo(0.15f, 1.3f * u), moves::scaleTo(0.15f, 1.0f * u),
                          moves::scaleTo(0.1f, 1.1f * u), moves::scaleTo(0.1f, 1.0f * u)});
}

bool overlaps(const gw::Node* a, const gw::Node* b) {
  // Compares upright bounding boxes, so transparent corners count as contact. Visibility plays no
  // part.
  return a->boundingBox().intersectsRect(b->boundingBox());
}
}  // namespace

// --- taking a tool

void LingoraPhase5::closeButton(Tool tool) {
  // Only the pictures change, for both the normal and the pressed state; the menu item is not
  // disabled here.
  buttons::changeImages(toolItems[tool], kBlankButton, kBlankButton);
}

void LingoraPhase5::openButton(Tool tool) {
  buttons::changeImages(toolItems[tool], kButtons[tool].image, kButtons[tool].image);
  // The tools' own loops end here; a thank-you or the praise being spoken goes on.
  loops.stopAll();
}

void LingoraPhase5::BugDrill_Open_Animation() {
  // Runs when the drill's 0.2 s slide is due to end, so the stars appear at the button. bugDone
  // stays true, so with the flag cleared the next drill stroke celebrates the bugs again.
  if (bugsCelebrated) {
    addBurst(kStars, drillTool->position());
    bugsCelebrated = false;
  }
  openButton(kDrill);
}

void LingoraPhase5::takeOut(Tool tool, gw::Sprite* sprite) {
  // Ends a slide back that is still running; its last step would otherwise hide the tool just
  // taken. Anything the sprite should keep running must therefore be started after this call.
  sprite->stopAllActions();
  sprite->setVisible(true);
  sprite->setPosition(stage::at(kButtons[tool].row));
  moves::run(sprite, pop());
  stage::changeImage(hintImage, kButtons[tool].hintImage);
  // Without this stop, the slide away begun by Reset_Flag would compete with the slide in.
  hintImage->stopAllActions();
  moves::run(hintImage, moves::easeBackOut(moves::moveTo(0.5f, stage::at(kHintShown))));
}

void LingoraPhase5::BTN_LaserAction() {
  sound::effect(names::kSelectSound);
  // The buzz does not start here: moveLaser starts it on the first move at or below the ceiling.
  laserSoundArmed = true;
  // A quick second take cancels the reopening that putBack left waiting on this menu. Otherwise it
  // would restore the button picture and stop the loops in the middle of the new stroke.
  toolMenus[kLaser]->stopAllActions();
  Laser_Close_Animation();
  laserSelected = true;
  takeOut(kLaser, laserTool);
  laserLight->stopAllActions();
  moves::run(laserLight, moves::forever(moves::copy(laserLightAnimation.get())));
  // The beam stays hidden for 0.5 s, exactly the length of the tool's pop.
  moves::run(laserLight, moves::sequence({moves::delay(0.5f), moves::show()}));
}

void LingoraPhase5::BTN_BugDrillAction() {
  sound::effect(names::kSelectSound);
  drillSoundArmed = true;
  toolMenus[kDrill]->stopAllActions();
  BugDrill_Close_Animation();
  drillSelected = true;
  drillTool->stopAllActions();
  // An earlier take may have stopped on any frame, so the picture goes back to the first one
  // before the pop.
  stage::changeImage(drillTool, "Move_BugDrill1.png");
  drillTool->setOpacity(255);
  takeOut(kDrill, drillTool);
  // Must follow takeOut, which stops all of the sprite's actions and would end the spinning frames
  // too.
  moves::run(drillTool, moves::forever(moves::copy(drillAnimation.get())));
}

void LingoraPhase5::BTN_CottonStickAction() {
  toolMenus[kCotton]->stopAllActions();
  CottonStick_Close_Animation();
  cottonSelected = true;
  sound::effect(names::kSelectSound);
  // The scrub sound waits paused until the stick rubs a dust spot.
  scrubSoundId = loops.play(kScrubSound);
  sound::pauseEffect(scrubSoundId);
  takeOut(kCotton, cottonStick);
}

void LingoraPhase5::BTN_TubeAction() {
  toolMenus[kTube]->stopAllActions();
  Tube_Close_Animation();
  tubeSelected = true;
  sound::effect(names::kSelectSound);
  loops.play(kTubeSound);  // plays on until the finger lifts
  takeOut(kTube, tubeTool);
}

// --- putting it back

void LingoraPhase5::putBack(Tool tool, gw::Sprite* sprite) {
  sprite->stopAllActions();
  moves::run(sprite, moves::sequence({moves::moveTo(0.2f, stage::at(kButtons[tool].row)), moves::hide()}));
  // The wait runs on the menu, not on the sprite, so the button handlers can cancel it there. Its
  // 0.2 s matches the slide, so the button gets its picture back as the tool arrives.
  moves::run(toolMenus[tool], moves::sequence({moves::delay(0.2f), moves::call([this, tool] {
                                                 if (tool == kDrill)
                                                   BugDrill_Open_Animation();
                                                 else
                                                   openButton(tool);
                                               })}));
}

void LingoraPhase5::Reset_Flag() {
  // Every lift comes through here, even with no tool out; then only the hint moves.
  hintImage->stopAllActions();
  moves::run(hintImage, moves::easeBackIn(moves::moveTo(0.5f, stage::at(kHintAway))));
  // Only the tools' loops stop: a thank-you or the praise being spoken goes on.
  if (laserSelected) {
    loops.stopAll();
    // Also cancels the delayed show: after a lift within 0.5 s of the take, the beam would
    // otherwise appear with no laser out.
    laserLight->stopAllActions();
    laserLight->setVisible(false);
    // The next take shows the beam without placing it, so it must not wait at the spot last
    // treated.
    laserLight->setPosition(kToolsAway);
    putBack(kLaser, laserTool);
  }
  if (drillSelected) {
    loops.stopAll();
    putBack(kDrill, drillTool);
  }
  if (cottonSelected) putBack(kCotton, cottonStick);
  if (tubeSelected) putBack(kTube, tubeTool);
  laserSelected = drillSelected = cottonSelected = tubeSelected = false;
}

// --- treating

gw::ParticleSystem* LingoraPhase5::addBurst(const char* file, gw::Vec2 at) {
  gw::ParticleSystem* burst = gw::ParticleSystem::create(file);
  burst->setPosition(at);
  stage::stretch(burst);
  addChild(burst, 0);
  return burst;
}

void LingoraPhase5::celebrate() {
  // One after the other, not over each other.
  voice.say(names::kThankYou);
  voice.say(kSmile);
  addBurst(kStars, hiderRound->position());
}

void LingoraPhase5::celebrateWhenDone() {
  const auto cleared = [](const auto& done) {
    return std::all_of(done.begin(), done.end(), [](bool d) { return d; });
  };
  // Each tool's move handler calls this once its own kind is cleared; only the call that finds all
  // four arrays full gets through, so the order of treatment is free.
  if (celebration.done() || !cleared(pimpleDone) || !cleared(bugDone) || !cleared(dustDone) ||
      !cleared(woundDone))
    return;
  // The next button's wobble gives way to the pulse.
  nextItem->stopAllActions();
  // The wobble may have been stopped between two sizes, so the normal scale is restored before the
  // pulse.
  nextItem->setScale(design::uniform(1));
  celebration.celebrate(voice, nullptr, nextItem);
}

LingoraPhase5::Treat LingoraPhase5::treat(gw::Sprite* target, bool& done, const gw::Node* tool,
                                          const char* burst, const Rgb* colour) {
  // One call makes one step: a touching move either fades the target or, once it is at 0, bursts
  // it. With a step of 5, for instance, 255 would reach 0 after 51 moves and the burst would come
  // on the 52nd. The fade must land exactly on 0, since the subtraction is not clamped.
  if (!overlaps(target, tool)) return Treat::kMissed;
  if (target->opacity() != 0) {
    target->setOpacity(static_cast<uint8_t>(target->opacity() - kFadeStep));
    return Treat::kFaded;
  }
  // Later touches of a clean target report kCleared, so the burst plays once.
  if (done) return Treat::kCleared;
  gw::ParticleSystem* particles = addBurst(burst, target->position());
  if (colour) particles->setStartColor({colour->r / 255, colour->g / 255, colour->b / 255, 1});
  target->setOpacity(0);
  done = true;
  return Treat::kBurst;
}

void LingoraPhase5::moveLaser() {
  const gw::Vec2 ceiling = design::position(0, kLaserCeiling);
  const gw::Vec2 offset = design::position(kLaserBeamOffset.x, kLaserBeamOffset.y);
  // Above the ceiling the laser follows the finger sideways only, with the beam held at its fixed
  // low height. Targets under the beam are still treated.
  if (touchPoint.y > ceiling.y) {
    laserTool->setPosition({touchPoint.x, ceiling.y});
    laserLight->setPosition({touchPoint.x + offset.x, design::position(0, kLaserBeamLow).y});
  } else {
    if (laserSoundArmed) {
      loops.play(kLaserSound);
      laserSoundArmed = false;
    }
    laserTool->setPosition(touchPoint);
    laserLight->setPosition({touchPoint.x + offset.x, touchPoint.y + offset.y});
  }
  // The beam does the treating, not the laser's body, and every pimple under it fades in the same
  // move.
  for (size_t i = 0; i < pimples.size(); ++i) treat(pimples[i], pimpleDone[i], laserLight, kPimpleBurst);
  if (!laserCelebrated && pimpleDone[0] && pimpleDone[1] && pimpleDone[2]) {
    celebrateWhenDone();
    celebrate();
    laserCelebrated = true;
  }
}

void LingoraPhase5::moveDrill() {
  drillTool->setPosition(touchPoint);
  if (drillSoundArmed) {
    loops.play(kDrillSound);
    drillSoundArmed = false;
  }
  // Colours are matched by index, so kBugBurstColours needs an entry for each bug.
  for (size_t i = 0; i < bugs.size(); ++i)
    treat(bugs[i], bugDone[i], drillTool, kBugBurst, &kBugBurstColours[i]);
  if (!bugsCelebrated && bugDone[0] && bugDone[1] && bugDone[2] && bugDone[3]) {
    celebrateWhenDone();
    celebrate();
    bugsCelebrated = true;
  }
}

void LingoraPhase5::moveCottonStick() {
  cottonStick->setPosition(touchPoint);
  // One spot at a time: the first one under the stick takes the whole stroke, even when already clean.
  Treat result = Treat::kMissed;
  for (size_t i = 0; i < dustSpots.size() && result == Treat::kMissed; ++i)
    result = treat(dustSpots[i], dustDone[i], cottonStick, kDirtBurst);
  // kCleared changes nothing: the sound stays paused or playing as the previous move left it.
  if (result == Treat::kFaded)
    sound::resumeEffect(scrubSoundId);
  else if (result == Treat::kBurst || result == Treat::kMissed)
    sound::pauseEffect(scrubSoundId);
  if (!dustCelebrated && dustDone[0] && dustDone[1] && dustDone[2]) {
    celebrateWhenDone();
    celebrate();
    dustCelebrated = true;
  }
}

void LingoraPhase5::moveTube() {
  tubeTool->setPosition(touchPoint);
  // Both wounds can fade in one move. The tube's sound has run since the take, so nothing is
  // started or paused here.
  for (size_t i = 0; i < wounds.size(); ++i) treat(wounds[i], woundDone[i], tubeTool, kDirtBurst);
  if (!woundsCelebrated && woundDone[0] && woundDone[1]) {
    celebrateWhenDone();
    celebrate();
    woundsCelebrated = true;
  }
}

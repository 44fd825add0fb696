// Phase_4's five tools: what each does while the finger drags it, what happens
// when it is let go, the water level, and the sparkles of a finished step.
#include <algorithm>

#include "app/shell/design.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "scenes/treatment/Phase_4.h"
#include "scenes/treatment/celebration.h"

using namespace phase4;

namespace {

// Design offset → engine offset.
gw::Vec2 offset(gw::Vec2 d) {
  // The result is added to touch points, which are already in engine units, so tool offsets can
  // stay written in design units.
  return design::position(d.x, d.y);
}

// The system runs from the start but sits at the waiting point until a tool's move brings it to
// the finger. The node is returned so the room can keep moving it.
gw::Node* addParticles(gw::Node* parent, const char* file, int z) {
  gw::Node* system = gw::ParticleSystem::create(file);
  parent->addChild(system, z);
  system->setPosition(kParticlesWaiting);
  stage::stretch(system);
  return system;
}

// A loop started paused: the tool's moves resume and pause it.
uint32_t pausedLoop(sound::Loops& loops, const char* file) {
  // The id is the only handle the tool's moves have on this loop, so the caller keeps it in the
  // tool's sound member.
  const uint32_t id = loops.play(file);
  sound::pauseEffect(id);
  return id;
}

// Opacity is one byte, but the foam steps are added and subtracted as int. Clamping before the
// cast keeps 260 at 255 instead of wrapping to 4, and -5 at 0 instead of 251.
uint8_t clampOpacity(int value) {
  return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

// Each contact tool gets a picture and a separate hidden tip sprite. The tip is never drawn; only
// its bounding box matters, as the tool's working end in the hit tests of the moves.
void Phase_4::addTools() {
  const gw::Vec2 parked = names::kParkingPoint;
  freshener = stage::addSprite(this, "Mouth_Freashner.png", parked, kToolZ);
  freshenerSpray = addParticles(this, "MouthFreshnerParticals.plist", kSprayZ);

  tongueCleaner = stage::addSprite(this, "Tongue_Cleaner.png", parked, kToolZ);
  // The anchor is the spot of the picture that lands on the finger, because the moves set the
  // tool's position straight to the touch point. Changing it shifts the picture against its tip
  // offset.
  tongueCleaner->setAnchorPoint({0.75f, 0.3f});
  cleanerTip = stage::addSprite(this, "CloseNormal.png", parked, kToolZ);
  cleanerTip->setVisible(false);

  waterRemover = stage::addSprite(this, "Water_remover.png", parked, kHoseToolZ);
  waterRemover->setRotation(kHoseToolRotation);
  waterRemover->setAnchorPoint({0.75f, 0.9f});

  shower = stage::addSprite(this, "Main_Shower.png", parked, kHoseToolZ);
  shower->setRotation(kHoseToolRotation);
  shower->setAnchorPoint({0.9f, 0.9f});
  showerTip = stage::addSprite(this, "Timer_Pointer.png", parked, kToolZ);
  showerTip->setVisible(false);
  showerSpray = addParticles(this, "Marvo_Shower.plist", kSprayZ);

  brushSuds = addParticles(this, "spongeBubbles.plist", kBrushSudsZ);
  toothBrush = stage::addSprite(this, "Tooth_Brush.png", parked, kToolZ);
  toothBrush->setAnchorPoint({0.7f, 0.5f});
  brushTip = stage::addSprite(this, "CloseSelected.png", parked, kToolZ);
  brushTip->setVisible(false);
}

// Runs before the tool's first move, since the moves resume and pause the loop whose id is stored
// here.
void Phase_4::prepare(int tool) {
  switch (static_cast<Tool>(tool)) {
    case Tool::kTongueCleaner:
      cleanerSoundId = pausedLoop(loops, "S_Tongue Cleaner.m4a");
      break;
    case Tool::kWaterRemover:
      waterRemover->setPosition(stage::at(kWaterRemoverPicked));
      vacuumSoundId = pausedLoop(loops, "S_Vaccume.m4a");
      break;
    case Tool::kShower:
      shower->setPosition(stage::at(kShowerPicked));
      showerSoundId = pausedLoop(loops, "S_Shower.m4a");
      break;
    case Tool::kToothBrush:
      brushSoundId = pausedLoop(loops, "S_Brushing.m4a");
      break;
    case Tool::kFreshener:  // it starts its sound with the first move
    case Tool::kNone:
      break;
  }
}

void Phase_4::sparkle(gw::Vec2 at, float sx, float sy) {
  treatment::sparkle(this, at, sx, sy, kRewardZ);
}

// A bubble that was never created counts as passing, so a gap in the array cannot block a reward.
template <typename Test>
bool Phase_4::allBubbles(Test test) const {
  return std::all_of(foamBubbles.begin(), foamBubbles.end(),
                     [&](const gw::Sprite* bubble) { return !bubble || test(bubble->opacity()); });
}

// --- 1: freshener ----------------------------------------------------------------------------------

void Phase_4::moveFreshener() {
  // The freshener has no target to hit. Its reward and its toolUsed call come in putAwayTool, when
  // the finger lets go.
  startStrokeLoop(loops, "S_Mouth freshner.m4a");
  freshener->setPosition(touchPoint);
  freshenerSpray->setPosition(touchPoint + offset({0, kSprayAbove}));
}

// --- 2: tongue cleaner -----------------------------------------------------------------------------

void Phase_4::moveTongueCleaner(const gw::Touch& touch) {
  gw::Sprite* dirt = patient.mouth.tongueDirt;
  tongueCleaner->setPosition(touchPoint);
  if (!dirt) return;
  // The tip follows only while there is dirt left to scrape. The y axis points up, so a downward
  // stroke has a smaller y than the touch before it.
  if (dirt->opacity() != 0) cleanerTip->setPosition(touchPoint + offset(kCleanerTipOffset));
  // Only downward strokes scrape, and only while the dirt is on the tongue.
  if (!(touch.location().y < touch.previousLocation().y) || dirt->position().x == kDirtGone.x) return;
  if (!cleanerTip->boundingBox().intersectsRect(dirt->boundingBox())) {
    // Arming the sound again lets the next stroke that touches the dirt resume the loop.
    sound::pauseEffect(cleanerSoundId);
    loopSoundArmed = true;
    return;
  }
  if (loopSoundArmed) sound::resumeEffect(cleanerSoundId);
  // The strict comparison keeps the subtraction above zero, so the byte cannot wrap. The stroke
  // that would reach zero or pass it takes the finishing branch instead.
  if (dirt->opacity() > kDirtStep) {
    dirt->setOpacity(static_cast<uint8_t>(dirt->opacity() - kDirtStep));
  } else if (dirt->opacity() != 0) {
    // The sparkle reads the dirt's position, so it must come before the dirt is moved away. That
    // move also makes later strokes return early, so the step is rewarded once.
    sparkle(dirt->position(), 3, 2);
    dirt->setOpacity(0);
    dirt->setPosition(kDirtGone);
    toolUsed(Tool::kTongueCleaner);
  }
}

// --- 3: water remover ------------------------------------------------------------------------------

void Phase_4::moveWaterRemover() {
  // At or above this height the remover stays where it is and the rest of the move is skipped.
  if (!(touchPoint.y < design::position(0, kDrainFollowBelow).y)) return;
  waterRemover->setPosition(touchPoint);
  // The box is in design units and is stretched to match the touch point.
  if (!kDrainBox.scaled(design::stretchX(), design::stretchY()).inside(touchPoint)) {
    sound::pauseEffect(vacuumSoundId);
    loopSoundArmed = true;
    stage::cancel(this, "Water_Out");
    return;
  }
  if (loopSoundArmed) sound::resumeEffect(vacuumSoundId);
  // Interval 0 means every frame, so the water keeps sinking while the finger rests inside the box
  // and sends no moves.
  stage::every(this, "Water_Out", 0, [this] { Water_Out(0); });
  gw::Sprite* water = patient.mouth.mouthWater;
  // The level is checked on moves, not in Water_Out. The flag then blocks repeats until a
  // completed rinse sets it again, and draining in turn makes the rinse rewardable again.
  if (water && water->scale() <= kDrainedScale && drainRewardReady) {
    sparkle(water->position(), 3, 2);
    drainRewardReady = false;
    rinseRewardReady = true;
    toolUsed(Tool::kWaterRemover);
  }
}

// --- 4: shower -------------------------------------------------------------------------------------

void Phase_4::moveShower() {
  if (!(touchPoint.y < design::position(0, kRinseFollowBelow).y)) return;
  shower->setPosition(touchPoint);
  showerSpray->setPosition(touchPoint + offset(kShowerSprayOffset));
  showerTip->setPosition(touchPoint + offset(kShowerTipOffset));
  // Leaving the box stops sound, spray and filling together; coming back in restarts all three.
  if (!kRinseBox.scaled(design::stretchX(), design::stretchY()).inside(touchPoint)) {
    sound::pauseEffect(showerSoundId);
    loopSoundArmed = true;
    showerSpray->setVisible(false);
    stage::cancel(this, "Water_In");
    return;
  }
  const gw::Rect tip = showerTip->boundingBox();
  // Each move inside the box takes one step of opacity from every bubble under the tip, so foam
  // fades with movement, while the water rises by the frame.
  for (gw::Sprite* bubble : foamBubbles)
    if (bubble && bubble->boundingBox().intersectsRect(tip))
      bubble->setOpacity(clampOpacity(bubble->opacity() - kFoamStep));
  showerSpray->setVisible(true);
  stage::every(this, "Water_In", 0, [this] { Water_In(0); });
  // Foam counts as gone at a small threshold, not only at exactly zero. Without a water sprite
  // only the sparkle is dropped; the step still counts.
  if (rinseRewardReady && allBubbles([](int opacity) { return opacity <= kFoamGone; })) {
    if (gw::Sprite* water = patient.mouth.mouthWater) sparkle(water->position(), 2, 2);
    rinseRewardReady = false;
    // Rinsing undoes the brushing and fills the mouth, so both of those steps can be rewarded
    // again.
    foamRewardReady = drainRewardReady = true;
    toolUsed(Tool::kShower);
  }
  if (loopSoundArmed) sound::resumeEffect(showerSoundId);
}

// --- 5: tooth brush --------------------------------------------------------------------------------

void Phase_4::moveToothBrush() {
  toothBrush->setPosition(touchPoint);
  const gw::Vec2 head = touchPoint + offset(kBrushHeadOffset);
  brushSuds->setPosition(head);
  brushTip->setPosition(head);
  // The finger, not the brush head, starts the sound.
  if (loopSoundArmed && kBrushSoundBox.inside(touchPoint)) sound::resumeEffect(brushSoundId);
  const gw::Rect tip = brushTip->boundingBox();
  // Only the boxes are compared, not the opacity, because bubbles start invisible and must still
  // be found by the brush.
  const bool touchesFoam = std::any_of(foamBubbles.begin(), foamBubbles.end(), [&](const gw::Sprite* bubble) {
    return bubble && bubble->boundingBox().intersectsRect(tip);
  });
  if (!touchesFoam) {
    sound::pauseEffect(brushSoundId);
    loopSoundArmed = true;
    return;
  }
  for (gw::Sprite* bubble : foamBubbles) {
    if (!bubble || !bubble->boundingBox().intersectsRect(tip)) continue;
    if (bubble->opacity() < 255) bubble->setOpacity(clampOpacity(bubble->opacity() + kFoamStep));
    // Tested after each touched bubble; the flag keeps it to one reward even when several bubbles
    // lie under the brush.
    if (foamRewardReady && allBubbles([](int opacity) { return opacity >= kFoamFull; })) {
      const gw::Size window = design::windowSize();
      sparkle({window.width / 2, window.height / 2}, 2.5f, 2.5f);
      foamRewardReady = false;
      rinseRewardReady = true;
      toolUsed(Tool::kToothBrush);
    }
  }
}

// --- release ---------------------------------------------------------------------------------------

void Phase_4::sendAway(gw::Node* node, float dy) {
  // The touch point is in engine units already, so only dy is converted from design units.
  moves::run(node, moves::moveTo(kAwayMove, {kAwayX, touchPoint.y + design::position(0, dy).y}));
}

void Phase_4::putAwayTool() {
  if (selectedTool == treatment::kNoTool) return;
  endStrokeSound();
  switch (heldTool<Tool>()) {
    case Tool::kFreshener: {
      sendAway(freshener);
      sendAway(freshenerSpray, kSprayAboveAway);
      const gw::Size window = design::windowSize();
      sparkle({window.width / 2, window.height / 2}, 2.5f, 2.5f);
      // For this tool, letting go is what completes the job.
      toolUsed(Tool::kFreshener);
      break;
    }
    case Tool::kTongueCleaner:
      sound::pauseEffect(cleanerSoundId);
      sendAway(tongueCleaner);
      // The hidden tip jumps away at once while the picture slides, so its box does not linger
      // over the tongue.
      cleanerTip->setPosition(kCleanerTipGone);
      break;
    case Tool::kWaterRemover:
      // The loop is ended, not paused: prepare starts a new one, with a new id, at the next pick.
      sound::stopEffect(vacuumSoundId);
      sendAway(waterRemover);
      break;
    case Tool::kShower:
      sound::stopEffect(showerSoundId);
      sendAway(shower);
      sendAway(showerSpray, kShowerSprayAway);
      // The spray shows again at the next move inside the rinse box.
      showerSpray->setVisible(false);
      showerTip->setPosition(kShowerTipGone);
      break;
    case Tool::kToothBrush:
      sendAway(toothBrush);
      brushTip->setPosition(kBrushHeadGone);
      brushSuds->setPosition(kBrushHeadGone);
      break;
    case Tool::kNone:
      break;
  }
}

// --- water -----------------------------------------------------------------------------------------

void Phase_4::Water_In(float) {
  gw::Sprite* water = patient.mouth.mouthWater;
  const float full = design::uniform(1);
  // The test comes before the step, so the scale can end up to one step above full; the next call
  // then cancels the timer.
  if (water && water->scale() <= full)
    water->setScale(water->scale() + kWaterStep * full);
  else
    stage::cancel(this, "Water_In");
}

void Phase_4::Water_Out(float) {
  gw::Sprite* water = patient.mouth.mouthWater;
  // Zero still passes, so the last step can take the scale slightly below zero, and the call after
  // it cancels the timer.
  if (water && water->scale() >= 0)
    water->setScale(water->scale() - kWaterStep * design::uniform(1));
  else
    stage::cancel(this, "Water_Out");
}

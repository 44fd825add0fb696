// Phase_3's swell remover and cotton pad, and the dustbin they end in. The
// syringe is carried to the next swelling (left, then right), seats itself and
// is filled by pulling its plunger down; the pad fades every dirt spot it
// covers and is thrown away when one has gone.
#include "app/shell/design.h"
#include "engine/base/random.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "scenes/treatment/Phase_3.h"
#include "scenes/treatment/phase3_layout.h"

using namespace phase3;

// --- the syringe --------------------------------------------------------------------------------

bool Phase_3::leftSwellingDue() const {
  // The left marker's own x is the record of progress. Seating a syringe there moves the marker to
  // kSeatedAway, so this turns false and the right swelling is next. Until then the marker must
  // keep exactly its starting x.
  return swellMarkerLeft->position().x == stage::at(kMarkerLeft).x;
}

// Each part gets its place afresh from the barrel point, so carrying a new syringe also undoes the
// lowering that pullPlunger gave the plunger.
void Phase_3::placeSyringe(gw::Vec2 barrel) {
  syringeBarrel->setPosition(barrel);
  syringeNeedle->setPosition({barrel.x, barrel.y + stage::at({0, kNeedleAbove}).y});
  syringeFill->setPosition({barrel.x, barrel.y + stage::at({0, kFillAbove}).y});
  syringePlunger->setPosition({barrel.x, barrel.y - stage::at({0, kPlungerBelow}).y});
}

void Phase_3::moveSyringe() {
  if (!(touchPoint.x > stage::at({kToolsFromX, 0}).x)) return;
  const bool left = leftSwellingDue();
  gw::Sprite* marker = left ? swellMarkerLeft : swellMarkerRight;
  marker->setVisible(true);
  placeSyringe(touchPoint);
  needleTip->setPosition({touchPoint.x, touchPoint.y + stage::at({0, kTipAbove}).y});
  // Only the next swelling's marker answers; both live in layers that stay at the origin.
  if (!marker->boundingBox().intersectsRect(needleTip->boundingBox())) return;
  patient.voice.say(names::kOuch);
  // The syringe snaps from the finger to the exact seat, because pullPlunger later tells the side
  // by comparing the barrel's x with kSeatLeft.
  placeSyringe(stage::at(left ? kSeatLeft : kSeatRight));
  needleTip->setPosition(kSeatedAway);
  marker->setPosition(kSeatedAway);
  // With no tool selected, lifting the finger from a seated syringe does not open the bag in
  // roomTouchEnded; finishSwelling opens it once the syringe is full.
  selectedTool = treatment::kNoTool;
  swellStage = SwellStage::kSeated;
}

void Phase_3::pullPlunger(const gw::Touch& touch) {
  // The plunger's box sinks with every step, so the finger has to follow it down to keep pulling.
  if (!syringePlunger->boundingBox().containsPoint(touchPoint)) {
    endStrokeSound();
    return;
  }
  // The id changes only when a loop is really started; otherwise the old one stays, and
  // roomTouchEnded needs it to stop the sound.
  if (std::optional<uint32_t> id = startStrokeLoop(loops, "S_injection.m4a")) plungerSoundId = *id;
  if (!(touch.location().y < touch.previousLocation().y)) return;  // only a downward stroke pulls
  const bool left = syringeBarrel->position().x == stage::at(kSeatLeft).x;
  gw::Sprite* swelling = left ? patient.mouth.swelling1 : patient.mouth.swelling3;
  if (!swelling) return;
  const double stretch_y = design::stretchY();
  // The fill's height is the gauge, running from 0 to just above the window stretch. With a
  // stretch of 1 and a step of 0.25, say, five strokes take it through 1 to 1.25, since exactly 1
  // still passes, and the sixth finishes the swelling.
  if (syringeFill->scaleY() <= stretch_y) {
    // An action still running on the swelling could overwrite the scale set below.
    swelling->stopAllActions();
    syringePlunger->setPositionY(syringePlunger->position().y - kPlungerStep * design::stretchY());
    syringeFill->setScaleY(static_cast<float>(syringeFill->scaleY() + stretch_y * kFillStep));
    swelling->setScale(static_cast<float>(swelling->scaleX() - kShrinkStep * design::uniform(1)));
    return;
  }
  finishSwelling(swelling, left);
}

void Phase_3::finishSwelling(gw::Sprite* swelling, bool left) {
  endStrokeSound();
  swellStage = SwellStage::kFree;
  needleTip->setPosition(kTipGone);
  throwSyringe();
  patient.happyExpression();
  // The burst needs the swelling's place in the mouth, so it comes before the swelling is moved to
  // kSwellingGone.
  sparkle(swelling->position(), 2);
  // Emptied for the next syringe, whose filling is measured from 0 again.
  syringeFill->setScaleY(0);
  Open_Buttons();
  swelling->setPosition(kSwellingGone);
  // The praise, when this was the last task, comes first.
  celebrateWhenDone();
  patient.voice.say(left ? names::kThankYou : names::kGoodJob);
}

void Phase_3::celebrateWhenDone() {
  // A sprite that does not exist counts as gone and cannot hold up the celebration. For the
  // others, the x given to them when they were finished is the only mark.
  const auto gone = [](const gw::Sprite* sprite, gw::Vec2 at) {
    return !sprite || sprite->position().x == at.x;
  };
  if (!gone(patient.mouth.swelling1, kSwellingGone) || !gone(patient.mouth.swelling3, kSwellingGone)) return;
  for (const gw::Sprite* spot : patient.mouth.dirtSpots)
    if (!gone(spot, kSpotGone)) return;
  celebrate();
}

// --- the cotton ----------------------------------------------------------------------------------

void Phase_3::moveCotton() {
  if (swellStage != SwellStage::kFree) return;  // nothing while a syringe is seated
  if (!(touchPoint.x > stage::at({kToolsFromX, 0}).x)) return;
  cotton->setPosition(touchPoint);
  usedCotton->setPosition(touchPoint);
  bool touching = false;
  // Every spot under the pad is worked on in the same move.
  for (gw::Sprite* spot : patient.mouth.dirtSpots) {
    if (!spot || !cotton->boundingBox().intersectsRect(spot->boundingBox())) continue;
    touching = true;
    // The strict comparison keeps the unsigned opacity from wrapping below zero. With a step of 5,
    // for example, a spot at 6 fades to 1, and the next move over it wipes it.
    if (spot->opacity() > kDirtStep) {
      sound::resumeEffect(cottonSoundId);
      spot->setOpacity(static_cast<uint8_t>(spot->opacity() - kDirtStep));
      if (usedCotton->opacity() < 255)
        usedCotton->setOpacity(static_cast<uint8_t>(usedCotton->opacity() + kDirtStep));
    } else {
      wipeSpot(spot);
    }
  }
  // Off the dirt the loop is only paused, so the same id can be resumed when the pad meets a spot
  // again.
  if (!touching) {
    sound::pauseEffect(cottonSoundId);
    loopSoundArmed = true;
  }
}

void Phase_3::wipeSpot(gw::Sprite* spot) {
  sparkle(spot->position(), 0.5f);
  // Moved only after the burst has read its position; the new x is what celebrateWhenDone looks
  // for.
  spot->setPosition(kSpotGone);
  selectedTool = treatment::kNoTool;
  throwCotton();
  sound::pauseEffect(cottonSoundId);
  loopSoundArmed = true;
  Open_Buttons();
  if (gw::random32() % 2 == 1)
    patient.blinkingEyeExpression();
  else
    patient.happyExpression();
  celebrateWhenDone();
}

// --- the dustbin ---------------------------------------------------------------------------------

bool Phase_3::throwable(const gw::Sprite* tool) const {
  // Only x is checked. A tool parked off the screen is left alone, and so is a syringe that has
  // already landed, as its x then equals that of the bin point.
  const float x = tool->position().x;
  return x > 0 && x <= design::windowSize().width && x != stage::at(kSyringeInBin).x;
}

void Phase_3::throwSyringe() {
  const gw::Vec2 bin = stage::at(kSyringeInBin);
  const float height = stage::at({0, kSyringeJump}).y;
  // All four parts land on one point and lose their offsets; placeSyringe restores them at the
  // next carry.
  for (gw::Sprite* part : {syringeBarrel, syringeNeedle, syringeFill, syringePlunger})
    moves::run(part, moves::jumpTo(kThrow, bin, height, 1));
  pulseDustbin();
}

void Phase_3::throwCotton() {
  const gw::Vec2 bin = stage::at(kCottonInBin);
  const float height = stage::at({0, kCottonJump}).y;
  moves::run(cotton, moves::jumpTo(kThrow, bin, height, 1));
  moves::run(usedCotton, moves::jumpTo(kThrow, bin, height, 1));
  // The fade brings the dark copy back to opacity 0, so the next pad starts out unstained.
  moves::run(usedCotton, moves::fadeOut(kThrow));
  pulseDustbin();
}

void Phase_3::pulseDustbin() {
  for (gw::Sprite* half : {dustbinBack, dustbinFront})
    moves::run(half, moves::sequence({moves::delay(0.5f), moves::scaleTo(0.2f, design::uniform(1.1f)),
                                      moves::scaleTo(0.2f, design::uniform(1.0f))}));
}

// Phase_1's tool flow, one function per step, each run from touch moved with
// the tool in hand (or, for the wrapping and the pushing, with none), and the
// end of the x-ray timer.
#include <cstdio>
#include <optional>

#include "app/shell/design.h"
#include "app/shell/globals.h"
#include "engine/base/random.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/buttons.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "scenes/treatment/Phase_1.h"
#include "scenes/treatment/celebration.h"
#include "scenes/treatment/phase1_layout.h"

using namespace phase1;

namespace {

// Both coordinates must be strictly lower than at this touch's previous point: from (300, 200) a
// move to (298, 199) counts, one to (298, 200) does not. One drag can hold many such strokes.
bool movedLeftAndDown(const gw::Touch& touch) {
  return touch.location().x < touch.previousLocation().x && touch.location().y < touch.previousLocation().y;
}

}  // namespace

void Phase_1::sparkle() {
  const gw::Sprite* tooth = patient.mouth.toothToRemove;
  treatment::sparkle(this, tooth ? std::optional(tooth->position()) : std::nullopt, 2, 2, kSparkleZ);
}

// --- step 1: the film holder at the tooth ----------------------------------------------------------

void Phase_1::moveFilmHolder() {
  filmLower->setPosition(touchPoint);
  filmUpper->setPosition(touchPoint - gw::Vec2{0, kFilmUpperBelow});
  gw::Sprite* tooth = patient.mouth.toothToRemove;
  if (!tooth || !filmLower->boundingBox().intersectsRect(tooth->boundingBox())) return;
  sound::effect("S_X ray Place.m4a");
  filmLower->setPosition(stage::at(kFilmLowerPlaced));
  filmUpper->setPosition(stage::at(kFilmUpperPlaced));
  patient.rightEyeCloseExpression();
  // With the tool cleared, the release leaves the film where it was laid. The step is advanced
  // before Open_Buttons(), as at the other step changes here.
  selectedTool = treatment::kNoTool;
  treatmentStep = kStepXray;
  bag.toolArrow->setPosition(treatment::kArrowAway);
  Open_Buttons();
  sparkle();
  bag.sendHintBack();
}

// --- step 2: the x-ray machine and its timer -------------------------------------------------------

void Phase_1::moveXrayMachine() {
  xrayMachine->setPosition(touchPoint);
  const gw::Vec2 at = xrayMachine->position();
  // The band has no left limit and its edges are exclusive: the height must lie between the two
  // bounds, and x anywhere left of the right one.
  if (!(at.y > kXrayBandLow && at.y < kXrayBandHigh && at.x < kXrayBandRight)) return;
  sound::effect("Clock.m4a");
  sound::effect("S_Radiation MAchine.m4a");
  xrayTarget->setVisible(false);
  xrayMachine->setPosition(stage::at(kXrayPlace));
  moves::run(timerFrame, moves::moveTo(0.5f, stage::at(kTimerShown)));
  moves::run(timerPointer, moves::moveTo(0.5f, stage::at(kTimerShown)));
  // The pointer runs two actions side by side: the slide takes 0.5 s and this sequence waits the
  // same 0.5 s, so the turn begins once the pointer has arrived.
  moves::run(timerPointer, moves::sequence({moves::delay(0.5f), moves::rotateBy(kTimerRun, 360)}));
  // treatmentStep stays at kStepXray until this delayed call moves it on, and the bag button is
  // shut meanwhile. kXrayDone counts from now, so it has to cover the 0.5 s slide as well as
  // kTimerRun.
  moves::run(this, moves::sequence({moves::delay(kXrayDone), moves::call([this] { XRAY_COMPLETE(); })}));
  buttons::setEnabled(bag.bagButton, false);
  selectedTool = treatment::kNoTool;
  bag.toolArrow->setPosition(treatment::kArrowAway);
}

void Phase_1::XRAY_COMPLETE() {
  bag.sendHintBack();
  // Also cuts off the clock and radiation sounds that moveXrayMachine() started.
  sound::stopAllEffects();
  showChair(true);
  moves::run(timerFrame, moves::moveTo(0.5f, stage::at(kTimerGone)));
  moves::run(timerPointer, moves::moveTo(0.5f, stage::at(kTimerGone)));
  moves::run(xrayMachine, moves::moveTo(0.5f, stage::at(kXrayMachineGone)));
  filmLower->setVisible(false);
  filmUpper->setVisible(false);
  showXrayFilm();
  treatmentStep = kStepSkinWrapper;
  Open_Buttons();
  buttons::setEnabled(bag.bagButton, true);
}

void Phase_1::showXrayFilm() {
  xrayFilm->stopAllActions();
  xrayFilm->setPosition(stage::at(kXrayFilmShown));
  xrayFilm->setOpacity(0);
  moves::run(
      xrayFilm,
      moves::sequence({moves::fadeIn(kXrayFilmIn), moves::delay(kXrayFilmHold), moves::fadeOut(kXrayFilmOut),
                       moves::call([this] { xrayFilm->setPosition(names::kParkingPoint); })}));
}

// --- step 3: the skin wrapper, laid and peeled -----------------------------------------------------

bool Phase_1::wrapperPlaced() const {
  // The target's position doubles as the flag. Exact comparison works because moveSkinWrapper()
  // stores this same constant without passing it through stage::at(), so no conversion rounds it.
  return wrapperTarget->position().x == kWrapperPlacedMark.x;
}

void Phase_1::moveSkinWrapper() {
  skinWrapper->setPosition(touchPoint);
  wrapperTarget->setPosition(stage::at(kWrapperPlace));
  const gw::Vec2 d = skinWrapper->position() - wrapperTarget->position();
  if (!(d.x < kWrapperReach && d.y < kWrapperReach)) return;  // signed: anywhere left of and below
  skinWrapper->setPosition(stage::at(kWrapperPlace));
  wrapperTarget->setPosition(kWrapperPlacedMark);
  selectedTool = treatment::kNoTool;
  bag.toolArrow->setPosition(treatment::kArrowAway);
  buttons::setEnabled(bag.bagButton, false);
  patient.sadExpression();
  // Shows the stroke three times, then the hand leaves.
  hintHand->stopAllActions();
  hintHand->setPosition(stage::at(kHandStart));
  const gw::Vec2 start = stage::at(kHandStart), end = stage::at(kHandEnd);
  // A move of duration 0 snaps the hand back, so the eye sees three strokes in one direction, 1.5
  // s in all.
  moves::run(hintHand, moves::sequence({moves::moveTo(0.5f, end), moves::moveTo(0, start),
                                        moves::moveTo(0.5f, end), moves::moveTo(0, start),
                                        moves::moveTo(0.5f, end), moves::moveTo(0, kHandGone)}));
}

void Phase_1::wrapSkin(const gw::Touch& touch) {
  if (!wrapperPlaced() || !skinWrapper->boundingBox().containsPoint(touchPoint) || !movedLeftAndDown(touch))
    return;
  // wrapCounter is the number of the next frame, starting at 1. With seven frames it reaches 8
  // after the last, and the next stroke over the wrapper ends the step here, before the random
  // test below.
  if (wrapCounter > kWrapFrames) {
    treatmentStep = kStepRubbing;
    Open_Buttons();
    buttons::setEnabled(bag.bagButton, true);
    patient.hitExpression();
    patient.voice.say(names::kOuch);
    // The used wrapper and the hand that showed the stroke leave with the step.
    hintHand->stopAllActions();
    hintHand->setPosition(kHandGone);
    moves::run(skinWrapper, moves::sequence({moves::fadeOut(kWrapperFade), moves::call([this] {
                                               skinWrapper->setPosition(kWrapperGone);
                                             })}));
    bloodEffect->setOpacity(255);
    bag.sendHintBack();
    return;
  }
  // About one qualifying move in three turns a frame, since a drag delivers many moves; seven
  // frames take some 21 on average.
  if (gw::random32() % 3 != 2) return;
  skinWrapper->setPosition(skinWrapper->position() + gw::Vec2{-1, -1});
  char frame[64];
  // Uses the counter before it is raised, so the first picture is number 1. The counter rises even
  // without a top skin sprite, so the step can still end.
  std::snprintf(frame, sizeof frame, "Character%u_Top_Skin_Wrappin_%d.png", Which_Character, wrapCounter);
  if (patient.mouth.topSkin) stage::changeImage(patient.mouth.topSkin, frame);
  ++wrapCounter;
  sound::effect("S_Skin Wraper.m4a");
}

// --- step 4: the rubbing tool over the blood -------------------------------------------------------

void Phase_1::moveRubbingTool() {
  rubbingTool->setPosition(touchPoint);
  rubbingTip->setPosition(touchPoint + kTipOffset);
  // The tip decides, not the tool's own picture. Off the blood the sound stops but the opacity
  // reached is kept, so wiping can resume.
  if (!rubbingTip->boundingBox().intersectsRect(bloodEffect->boundingBox())) {
    endStrokeSound();
    return;
  }
  startStrokeLoop(loops, "S_Rubbing.m4a");
  // Testing before subtracting keeps the 8-bit opacity from wrapping round. If the step were 5, 12
  // would go to 7, then 2, and the next move would fall through to the finish below, which sets 0.
  if (bloodEffect->opacity() > kBloodStep) {
    bloodEffect->setOpacity(static_cast<uint8_t>(bloodEffect->opacity() - kBloodStep));
    return;
  }
  bloodEffect->setOpacity(0);
  selectedTool = treatment::kNoTool;
  bag.toolArrow->setPosition(treatment::kArrowAway);
  treatmentStep = kStepInjection;
  Open_Buttons();
  sendAway(rubbingTool, kAwayMove);
  sendAway(rubbingTip, kAwayMove);
  patient.blinkingEyeExpression();
  sparkle();
  bag.sendHintBack();
  endStrokeSound();
}

// --- steps 5 and 6: the injection placed, then pushed ----------------------------------------------

void Phase_1::moveInjection() {
  // Part 0 leads and the other three are placed from it; part 2 is the one tested against the
  // mark. Its offset differs between held and placed, so all four are laid out again after the
  // snap.
  gw::Sprite* const* p = injectionParts.data();
  p[0]->setPosition(touchPoint + kInjectionAboveFinger);
  p[1]->setPosition(p[0]->position() - kPart2Below);
  p[2]->setPosition(p[0]->position() - kPart3BelowHeld);
  p[3]->setPosition(p[0]->position() - kPart4Below);
  if (!p[2]->boundingBox().intersectsRect(injectionTarget->boundingBox())) return;
  patient.voice.say(names::kOuch);
  injectionTarget->setPosition(kInjectionMarkGone);
  buttons::setEnabled(bag.bagButton, false);
  patient.hitExpression();
  selectedTool = treatment::kNoTool;
  p[0]->setPosition(stage::at(kInjectionPlaced));
  p[1]->setPosition(p[0]->position() - kPart2Below);
  p[2]->setPosition(p[0]->position() - kPart3BelowPlaced);
  p[3]->setPosition(p[0]->position() - kPart4Below);
  treatmentStep = kStepPush;
}

void Phase_1::pushInjection(const gw::Touch& touch) {
  gw::Sprite* body = injectionParts[0];
  if (!body->boundingBox().containsPoint(touchPoint)) {
    endStrokeSound();
    return;
  }
  startStrokeLoop(loops, "S_injection.m4a");
  if (!movedLeftAndDown(touch)) return;
  // Tested before the push, so the last push may carry the body past kEmptyX, and the following
  // stroke finishes. With a limit of 100 and 4 lost per push, 104 goes to 100, then 96, and the
  // next stroke ends the phase. kPushStep must lower x for that to happen.
  if (body->position().x >= kEmptyX) {
    body->setPosition(body->position() + kPushStep);
    gw::Sprite* plunger = injectionParts[1];
    plunger->setScaleY(static_cast<float>(static_cast<double>(plunger->scaleY()) - kPlungerStep));
    return;
  }
  finishPhase();
}

void Phase_1::finishPhase() {
  phaseComplete = true;
  for (gw::Sprite* part : injectionParts) sendAway(part, kAwayMove);
  sparkle();
  // The injection's card is gone before the settings bag comes back over its corner.
  bag.putHintAway(stage::at(bag.layout().hintAway));
  settings.turnOn();
  wrapperTarget->setPosition(kWrapperGone);
  skinWrapper->setPosition(kWrapperGone);
  if (patient.mouth.topSkin)
    stage::changeImage(patient.mouth.topSkin, patient::topSkinImage(Which_Character));
  // pushInjection() started or kept up the injection loop just before this call, so it must be
  // ended here.
  endStrokeSound();
  // The happy face and the pulsing next come with the celebration; its praise first, then the thank-you.
  celebrate();
  patient.voice.say(names::kThankYou);
}

// The tool flow of Phase_2: what each touch does at each step.
#include "app/shell/design.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/buttons.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "scenes/treatment/Phase_2.h"
#include "scenes/treatment/celebration.h"
#include "scenes/treatment/phase2_layout.h"

using namespace phase2;

namespace {
// The suction and gel sounds loop through startStrokeLoop() while their tool works; the other two
// are played once. kDigging serves both the remover's grip and the first tap on the mover.
constexpr const char* kDigging = "S_Dent Digging.m4a";
constexpr const char* kSuctionLoop = "S_Blood Vaccume.m4a";
constexpr const char* kGelLoop = "S_Cream Fill.m4a";
constexpr const char* kBandPlaced = "S_Vaccume.m4a";

/// Engine point offset from p by a design vector.
gw::Vec2 offset(gw::Vec2 p, gw::Vec2 by) {
  // The offset goes through the same conversion as a point, which is right as long as
  // design::position() scales without adding an origin.
  const gw::Vec2 d = design::position(by.x, by.y);
  return {p.x + d.x, p.y + d.y};
}

/// Engine point at design x, engine y (tools slide off sideways at the finger's height).
gw::Vec2 atX(float design_x, float y) {
  return {design::position(design_x, 0).x, y};
}

bool overlaps(const gw::Node* a, const gw::Node* b) {
  return a->boundingBox().intersectsRect(b->boundingBox());
}
}  // namespace

bool Phase_2::storeTouch(const gw::TouchSet& touches) {
  // An empty set or a null first touch leaves touchPoint as it was. Further fingers in the set are
  // ignored.
  if (touches.empty() || !touches.front()) return false;
  touchPoint = touches.front()->location();
  return true;
}

void Phase_2::sparkle() {
  treatment::sparkle(this, stage::at(kBurst), 3, 3, kBurstZ);
}

void Phase_2::demonstrate(gw::Vec2 start, gw::Vec2 back, gw::Vec2 to) {
  hintHand->stopAllActions();
  hintHand->setPosition(stage::at(start));
  const gw::Vec2 b = stage::at(back), t = stage::at(to);
  // The first stroke leaves from start and the later two from back, so a gesture can begin
  // elsewhere than it repeats. Moves of duration 0 snap the hand without showing the return.
  moves::run(hintHand, moves::sequence({moves::moveTo(0.5f, t), moves::moveTo(0, b), moves::moveTo(0.5f, t),
                                        moves::moveTo(0, b), moves::moveTo(0.5f, t),
                                        moves::moveTo(0, stage::at(kHandAway))}));
}

void Phase_2::stopDemonstrating() {
  hintHand->stopAllActions();
  hintHand->setPosition(stage::at(kHandAway));
}

void Phase_2::pulseTooth() {
  moves::run(toothToRemove, moves::sequence({moves::scaleTo(0.1f, design::uniform(1.03f)),
                                             moves::scaleTo(0.1f, design::uniform(1))}));
}

void Phase_2::touchesMoved(const gw::TouchSet& touches) {
  if (!storeTouch(touches)) return;
  Hint_Method();
  if (heldTool<Tool>() == Tool::kMover && treatmentStep == kStepMover) moveMover();
  if (heldTool<Tool>() == Tool::kRemover && treatmentStep == kStepRemover) moveRemover();
  // moveRemover() sets kStepGrip, not kStepPull, so the move that grips does not start pulling. No
  // tool is held during the pull, which is why this test asks for the step alone.
  if (treatmentStep == kStepPull) {
    pullTooth();
    return;
  }
  if (heldTool<Tool>() == Tool::kSuction && treatmentStep == kStepSuction) moveSuction();
  if (heldTool<Tool>() == Tool::kGel && treatmentStep == kStepGel) moveSprayer();
  if (heldTool<Tool>() == Tool::kBand && treatmentStep == kStepBand) moveBand();
}

void Phase_2::moveMover() {
  moverTool->setPosition(touchPoint);
  moverTip->setPosition(offset(touchPoint, kMoverTip));
  if (!overlaps(moverTip, toothToRemove)) return;
  buttons::setEnabled(bag.bagButton, false);
  moverTool->setPosition(stage::at(kMoverSeated));
  // The carried mover hung from an anchor near its top; now its foot is the anchor, so the wiggle
  // in touchesBegan() turns about the seated end. Layer 7 puts it behind the tooth at 8.
  moverTool->setAnchorPoint({0.5f, 0});
  reorderChild(moverTool, 7);
  moverTip->setPosition(kOutOfWay);
  treatmentStep = kStepLoosen;
  selectedTool = treatment::kNoTool;
  bag.parkArrow();
  voice.say(names::kOuch);
  demonstrate(kTapHandStart, kTapHandStart, kTapHandTo);
}

void Phase_2::moveRemover() {
  removerBack->setPosition(touchPoint);
  removerFront->setPosition(touchPoint);
  removerTip->setPosition(offset(touchPoint, kRemoverTip));
  if (!overlaps(removerTip, toothToRemove)) return;
  sound::effect(kDigging);
  removerBack->setPosition(stage::at(kRemoverSeated));
  removerFront->setPosition(stage::at(kRemoverSeated));
  // Between the rear jaw (18) and the front jaw (20): the tooth sits in the grip.
  reorderChild(toothToRemove, 19);
  reorderChild(socketBlood, 19);
  bag.parkArrow();
  buttons::setEnabled(bag.bagButton, false);
  treatmentStep = kStepGrip;
  selectedTool = treatment::kNoTool;
  demonstrate(kPullHandStart, kPullHandBack, kPullHandTo);
}

void Phase_2::pullTooth() {
  // The rear jaw's box follows the finger, so a jump outside it leaves the tooth hanging until the
  // finger touches the jaw again.
  if (!removerBack->boundingBox().containsPoint(touchPoint)) return;
  removerBack->setPosition(touchPoint);
  removerFront->setPosition(touchPoint);
  toothToRemove->setPosition(offset(touchPoint, kPulledTooth));
  socketBlood->setPosition(offset(touchPoint, kPulledBlood));
  // The tooth counts as out once the rear jaw is above kPulledOutY. Up to there the step stays
  // kStepPull, and lifting the finger loses nothing.
  if (removerBack->position().y <= design::position(0, kPulledOutY).y) return;
  treatmentStep = kStepSuction;
  stopDemonstrating();
  const gw::Vec2 away = atX(kPulledAwayX, touchPoint.y);
  for (gw::Node* node : {static_cast<gw::Node*>(removerBack), static_cast<gw::Node*>(removerFront),
                         static_cast<gw::Node*>(toothToRemove), static_cast<gw::Node*>(socketBlood)})
    moves::run(node, moves::moveTo(0.5f, away));
  removerTip->setPosition(treatment::kArrowAway);
  Open_Buttons();
  buttons::setEnabled(bag.bagButton, true);
  sparkle();
  voice.say(names::kThankYou);
}

void Phase_2::moveSuction() {
  // Tested before the sound and the move: at or right of kSuctionMaxX the tool stays at its last
  // place.
  if (touchPoint.x >= design::position(kSuctionMaxX, 0).x) return;
  startStrokeLoop(loops, kSuctionLoop);
  suctionTool->setPosition(touchPoint);
  suctionTip->setPosition(offset(touchPoint, kSuctionTip));
  if (!overlaps(suctionTip, lowerBlood)) return;
  // Each move on the blood takes 0.02 off the scale, so from 1 it takes about 50 moves. The finish
  // comes on the first move that finds the scale below 0, and then sets it to exactly 0.
  if (lowerBlood->scale() >= 0) {
    lowerBlood->setScale(static_cast<float>(static_cast<double>(lowerBlood->scale()) - 0.02));
    bag.parkArrow();
    return;
  }
  endStrokeSound();
  lowerBlood->setScale(0);
  selectedTool = treatment::kNoTool;
  treatmentStep = kStepGel;
  Open_Buttons();
  sparkle();
  suctionTool->setPosition(kOutOfWay);
  moves::run(suctionTip, moves::moveTo(0.5f, atX(kUsedAwayX, touchPoint.y)));
}

void Phase_2::moveSprayer() {
  startStrokeLoop(loops, kGelLoop);
  gelSprayer->setPosition(touchPoint);
  sprayParticles->setPosition(offset(touchPoint, kSprayFromSprayer));
  const gw::Vec2 low = design::position(kGelLow.x, kGelLow.y),
                 high = design::position(kGelHigh.x, kGelHigh.y);
  const gw::Vec2 p = touchPoint;
  // The sound and the spray follow the finger anywhere, but gel builds up only strictly inside
  // this window.
  if (!(low.y < p.y && p.y < high.y && low.x < p.x && p.x < high.x)) return;
  const double full = design::uniform(1);
  // Grows by 2% of full size a move, about 50 moves from 0. The last growth can overshoot by up to
  // 2%, and the next move inside the window ends the step.
  if (gelEffect->scale() <= full) {
    gelEffect->setScale(static_cast<float>(static_cast<double>(gelEffect->scale()) + full * 0.02));
    bag.parkArrow();
    return;
  }
  endStrokeSound();
  selectedTool = treatment::kNoTool;
  treatmentStep = kStepBand;
  Open_Buttons();
  sparkle();
  sprayParticles->setPosition(kOutOfWay);
  moves::run(gelSprayer, moves::moveTo(0.5f, atX(kUsedAwayX, touchPoint.y)));
}

void Phase_2::moveBand() {
  dressingBand->setPosition(touchPoint);
  bandBlood->setPosition(touchPoint);
  const gw::Vec2 low = design::position(kBandLow.x, kBandLow.y),
                 high = design::position(kBandHigh.x, kBandHigh.y);
  const gw::Vec2 p = touchPoint;
  if (!(low.y < p.y && p.y < high.y && low.x < p.x && p.x < high.x)) return;
  sound::effect(kBandPlaced);
  dressingBand->setPosition(stage::at(kBandLaid));
  bandBlood->setPosition(stage::at(kBandLaid));
  moves::run(bandBlood, moves::fadeIn(5));
  selectedTool = treatment::kNoTool;
  treatmentStep = kStepDone;
  // From 18 down to 7, so the band lies behind the upper teeth at 9 instead of over them.
  reorderChild(dressingBand, 7);
  reorderChild(bandBlood, 7);
  finishPhase();
}

void Phase_2::finishPhase() {
  // The settings bag comes back as when a tool is put away, the band's card gone before it (the
  // card would show cut off behind the settings buttons); the tool bag stays shut.
  bag.putHintAway(stage::at(kHintDone));
  settings.turnOn();
  buttons::setEnabled(bag.bagButton, false);
  celebration.celebrate(voice, nullptr, settings.nextButton);
}

void Phase_2::touchesBegan(const gw::TouchSet& touches) {
  if (!storeTouch(touches)) return;
  if (treatmentStep != kStepLoosen || !moverTool->boundingBox().containsPoint(touchPoint) ||
      moverTool->numberOfRunningActions() != 0)
    return;  // a tap during the wiggle does not count
  moverTool->stopAllActions();
  // rotateTo aims at an absolute angle, so the second -5 simply holds the tilt for 0.1 s. The
  // whole wiggle lasts 0.3 s, and taps in that time are dropped by the test above.
  moves::run(moverTool, moves::sequence({moves::rotateTo(0.1f, -5), moves::rotateTo(0.1f, -5),
                                         moves::rotateTo(0.1f, 0)}));
  // Two counted taps loosen the tooth: the first shows the blood, the second swaps its picture and
  // moves on to the remover.
  if (moverTapStage == MoverTap::kFirst) {
    moverTapStage = MoverTap::kSecond;
    socketBlood->setVisible(true);
    pulseTooth();
    sound::effect(kDigging);
  } else if (moverTapStage == MoverTap::kSecond) {
    moverTapStage = MoverTap::kDone;
    stage::changeImage(socketBlood, "blood_effect2.png");
    moverTip->setPosition(kOutOfWay);
    // Runs alongside the wiggle just started; layer 15 lifts the mover over the teeth and the face
    // cloth at 10 on its way out.
    moves::run(moverTool, moves::moveTo(1, atX(kAwayX, touchPoint.y)));
    reorderChild(moverTool, 15);
    treatmentStep = kStepRemover;
    stopDemonstrating();
    Open_Buttons();
    sparkle();
    pulseTooth();
    buttons::setEnabled(bag.bagButton, true);
    voice.say(names::kGoodJob);
  }
}

void Phase_2::touchesEnded(const gw::TouchSet& touches) {
  if (!storeTouch(touches)) return;
  gw::log("X==%f ,%f", touchPoint.x, touchPoint.y);
  // Lifting the finger anywhere turns the grip into the pull, so the next touch can drag the
  // tooth.
  if (treatmentStep == kStepGrip) treatmentStep = kStepPull;
  // Works from the tool still selected, so it comes before the reset. A tool in hand at this point
  // means its step was not finished, and the buttons open again for another pick.
  putToolAway();
  if (selectedTool != treatment::kNoTool) Open_Buttons();
  selectedTool = treatment::kNoTool;
}

void Phase_2::putToolAway() {
  const gw::Vec2 away = atX(kAwayX, touchPoint.y);
  switch (heldTool<Tool>()) {
    case Tool::kMover:
      moverTip->setPosition(kOutOfWay);
      moves::run(moverTool, moves::moveTo(0.5f, away));
      break;
    case Tool::kRemover:
      moves::run(removerBack, moves::moveTo(0.5f, away));
      moves::run(removerFront, moves::moveTo(0.5f, away));
      removerTip->setPosition(treatment::kArrowAway);
      break;
    case Tool::kSuction:
      endStrokeSound();
      suctionTool->setPosition(kOutOfWay);
      moves::run(suctionTip, moves::moveTo(0.5f, away));
      break;
    case Tool::kGel:
      endStrokeSound();
      moves::run(gelSprayer, moves::moveTo(0.5f, away));
      sprayParticles->setPosition(kSprayAway);
      break;
    case Tool::kBand:
      moves::run(dressingBand, moves::moveTo(0.5f, away));
      moves::run(bandBlood, moves::moveTo(0.5f, away));
      break;
    // Nothing was in hand, so the arrow is left alone.
    case Tool::kNone:
      return;
  }
  bag.parkArrow();
}

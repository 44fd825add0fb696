// Phase_1: building the scene, the touch handlers they all share and the
// picks of the tool bag. The tool flow of each step is in Phase_1_steps.cpp.
#include "scenes/treatment/Phase_1.h"

#include <nlohmann/json.hpp>

#include "app/shell/design.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/buttons.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "scenes/treatment/phase1_layout.h"

using namespace phase1;

// The guard holds while the X-ray machine stands exactly at kDoubleTapGuardX. Its null test covers
// the time before addTools has created the machine.
Phase_1::Phase_1()
    : Chair(
          {.settings = treatment::kPhase1Settings,
           .toolBag = treatment::kPhase1ToolBag,
           .celebration = treatment::kPhase1Celebration,
           .patient = {true, [this] { return xrayMachine && xrayMachine->position().x == kDoubleTapGuardX; }},
           .backgroundY = 600}) {}

void Phase_1::addBesideHint() {
  hintHand = stage::addSprite(this, "indication_hand.png", names::kParkingPoint, kHintZ);
}

void Phase_1::addTreatment() {
  // The flow starts at the film holder; accepts and roomTouchMoved both go by this step.
  treatmentStep = kStepFilmHolder;
  wrapCounter = 1;

  // The tools, parked.
  addTools();

  // The face's own life.
  patient.scheduleRandomExpression();
  patient.scheduleSmallCharacterAnimation();
}

void Phase_1::Create_Mouth_Layer() {
  // The mouth hangs on the head layer, so showChair hides and shows it together with the head.
  patient.mouth.Create_Mouth_Layer(patient.rig.headLayer, patient::kExaminationMouth);
}

void Phase_1::addTools() {
  // The parent decides what disappears during the X-ray: showChair hides whatever hangs on the
  // patient's layers, while sprites added to the scene itself, such as the machine, the timer and
  // the syringe, stay in view.
  gw::Node* tools = patient.rig.toolLayer;
  gw::Node* head = patient.rig.headLayer;
  const gw::Vec2 parked = names::kParkingPoint;

  filmLower = stage::addSprite(tools, "XRAY_down_side.png", parked, 0);
  filmUpper = stage::addSprite(tools, "XRAY_up_side.png", parked, 0);

  // Already in its final place; prepare only has to make it visible when the X-ray machine is
  // picked.
  xrayTarget = stage::addSprite(this, "Xray_Machine_Indicator.png", kXrayPlace, kXrayTargetZ);
  xrayTarget->setVisible(false);
  xrayTarget->setOpacity(150);
  xrayMachine = stage::addSprite(this, "Xray_Machine.png", parked, kXrayMachineZ);
  timerFrame = stage::addSprite(this, "Timer_Frame.png", kTimerFrameStart, kToolZ);
  timerPointer = stage::addSprite(this, "Timer_Pointer.png", kTimerPointerStart, kToolZ);
  // Position and rotation refer to a point 30% up the pointer, not to its middle, so it turns
  // about that point.
  timerPointer->setAnchorPoint({0.5f, 0.3f});
  xrayFilm = stage::addSprite(this, "Xray_Film.png", parked, kXrayFilmZ);

  wrapperTarget = stage::addSprite(tools, "Skin_Wrapper_Indicator.png", parked, kWrapperZ);
  skinWrapper = stage::addSprite(tools, "Skin_Wrapper.png", parked, kWrapperZ);

  // z -1 draws the blood before the head layer's children at z 0 and above. It is present from the
  // start but fully transparent.
  bloodEffect = stage::addSprite(head, "Character_Blood_effect_after_Dent_Remove.png", kBloodPlace, -1);
  bloodEffect->setOpacity(0);

  rubbingTool = stage::addSprite(this, "Skin_Rubbing_Tool.png", parked, kToolZ);
  rubbingTip = stage::addSprite(this, "CloseNormal.png", parked, kTipZ);
  rubbingTip->setVisible(false);

  injectionTarget = stage::addSprite(tools, "Injection_Indicator.png", kInjectionMark, kInjectionTargetZ);
  // The mark beats between 0.5 and 0.6 of the uniform scale, 0.2 s per beat. The pulse is started
  // once here, so picking the syringe only needs to show the mark.
  moves::run(injectionTarget, moves::forever(moves::sequence({moves::scaleTo(0.1f, design::uniform(0.5f)),
                                                              moves::scaleTo(0.1f, design::uniform(0.6f))})));
  injectionTarget->setVisible(false);

  // The four parts share one position and one rotation; their different anchors set how each lies
  // around that common point. Changing an anchor shifts its part against the others.
  const gw::Vec2 anchors[4] = {{0.35f, 0.9f}, {0.5f, 0.1f}, {0.1f, 1.0f}, {0.5f, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    char name[32];
    // The files count from 1, so i = 0 loads Injection_Part_1.png. That name takes 21 bytes with
    // its terminator and fits the 32-byte buffer.
    std::snprintf(name, sizeof name, "Injection_Part_%d.png", i + 1);
    gw::Sprite* part = stage::addSprite(this, name, {0, 0}, kToolZ);
    part->setPosition(kInjectionWaiting);
    part->setRotation(30);
    part->setAnchorPoint(anchors[i]);
    injectionParts[i] = part;
  }
}

// --- touches -------------------------------------------------------------------------------------

void Phase_1::roomTouchMoved(const gw::Touch& touch) {
  // One step of the tool flow per move, chosen by the state the move found.
  const Tool tool = heldTool<Tool>();
  // A held tool acts only while its own step is due. The two kNone branches are bare-finger
  // gestures: wrapping at the skin wrapper step after the wrapper has left the hand, and pushing
  // the syringe until the phase is complete.
  if (tool == Tool::kFilmHolder && treatmentStep == kStepFilmHolder)
    moveFilmHolder();
  else if (tool == Tool::kXray && treatmentStep == kStepXray)
    moveXrayMachine();
  else if (tool == Tool::kSkinWrapper && treatmentStep == kStepSkinWrapper)
    moveSkinWrapper();
  else if (tool == Tool::kNone && treatmentStep == kStepSkinWrapper)
    wrapSkin(touch);
  else if (tool == Tool::kRubbing && treatmentStep == kStepRubbing)
    moveRubbingTool();
  else if (tool == Tool::kInjection && treatmentStep == kStepInjection)
    moveInjection();
  else if (tool == Tool::kNone && treatmentStep == kStepPush && !phaseComplete)
    pushInjection(touch);
}

void Phase_1::roomTouchEnded() {
  // A lift silences the tool's own loops, never a voice just begun (the ouch of the seated
  // syringe, the thank-you of the emptied one).
  if (treatmentStep == kStepPush) {
    // Pushing is done with no tool held, so putAwayHeldTool would not run and the loop would play
    // on after the lift.
    loops.stopAll();
    loopSoundArmed = true;
  }
  // The tool goes away before selectedTool is cleared at the end, because both checks here need to
  // know whether one was held. A lift with an empty hand leaves the bag and its buttons alone.
  if (selectedTool != treatment::kNoTool) putAwayHeldTool();
  patient.eyesBackToRest();
  if (selectedTool != treatment::kNoTool) {
    bag.sendHintBack();
    Open_Buttons();
  }
  patient.scheduleRandomExpression();
  selectedTool = treatment::kNoTool;
}

void Phase_1::putAwayHeldTool() {
  bag.sendHintBack();
  bag.parkArrow();
  switch (heldTool<Tool>()) {
    case Tool::kFilmHolder:
      sendAway(filmLower, kAwayMove);
      sendAway(filmUpper, kAwayMove);
      break;
    case Tool::kXray:
      sendAway(xrayMachine, kAwayMove);
      // Undoes what prepare did for the X-ray: the target is hidden again and the patient returns.
      xrayTarget->setVisible(false);
      showChair(true);
      break;
    case Tool::kSkinWrapper:
      sendAway(skinWrapper, kAwayMove);
      // Duration 0 makes the target vanish at once while the wrapper itself slides out.
      sendAway(wrapperTarget, 0);
      break;
    case Tool::kRubbing:
      sendAway(rubbingTool, kAwayMove);
      loops.stopAll();
      loopSoundArmed = true;
      break;
    case Tool::kInjection:
      // All parts get the same destination and duration, so the syringe leaves as one piece.
      for (gw::Sprite* part : injectionParts) sendAway(part, kAwayMove);
      loops.stopAll();
      loopSoundArmed = true;
      break;
    case Tool::kNone:
      break;
  }
}

void Phase_1::sendAway(gw::Sprite* sprite, float duration) {
  // The exit is at the height of the last touch, so a tool held at the finger leaves roughly
  // sideways.
  const gw::Vec2 away{kAwayX, touchPoint.y};
  if (duration > 0)
    moves::run(sprite, moves::moveTo(duration, away));
  else
    sprite->setPosition(away);
}

void Phase_1::showChair(bool chair) {
  // The small character is shown exactly when the chair view is hidden, and the other way round.
  // It may be null, as may the layers below, so each is tested first.
  if (gw::Sprite* small = patient.rig.smallCharacter()) small->setVisible(!chair);
  seatImage->setVisible(chair);
  for (gw::Node* layer :
       {patient.rig.bodyLayer, patient.rig.headLayer, patient.rig.frontLayer, patient.rig.toolLayer})
    if (layer) layer->setVisible(chair);
}

// --- picks -----------------------------------------------------------------------------------------

int Phase_1::accepts(int tag, int step) {
  // Each tool is due at the step of its number.
  const int tool = treatment::toolOfTag(treatment::kPhase1ToolBag, tag);
  // With step 2 due, a tag that maps to tool 2 returns 2, while one that maps to tool 3 returns
  // kNoTool. The tool numbers and the step numbers must therefore stay in line.
  return tool != treatment::kNoTool && tool == step ? tool : treatment::kNoTool;
}

void Phase_1::prepare(int tool) {
  // The number is one that accepts has matched to a step, so the values of Tool must agree with
  // the bag's numbering.
  switch (static_cast<Tool>(tool)) {
    case Tool::kFilmHolder:
      bag.pointArrow(stage::at(kArrowAtTooth), -50);
      break;
    case Tool::kXray:
      // The patient gives way to the X-ray view here; putAwayHeldTool brings the chair back when
      // the finger lifts.
      showChair(false);
      xrayTarget->setVisible(true);
      bag.pointArrow(stage::at(kArrowAtMachine), -90);
      break;
    case Tool::kSkinWrapper:
    // Wrapper and rubbing tool work at the same place on the gum, so they share one arrow.
    case Tool::kRubbing:
      bag.pointArrow(stage::at(kArrowAtGum), -50);
      break;
    case Tool::kInjection:
      // The syringe is guided by its pulsing mark instead of the arrow.
      bag.parkArrow();
      injectionTarget->setVisible(true);
      break;
    case Tool::kNone:
      break;
  }
}

// --- dump -------------------------------------------------------------------------------------------

void Phase_1::dumpState(nlohmann::json& state) const {
  // The shared values are written first, so a key set below replaces a shared one of the same
  // name.
  treatment::dumpFrameState(state, *this, &patient);
  state["wrapCounter"] = wrapCounter;
  // Written as the number 1 or 0, not as a JSON boolean.
  state["phaseComplete"] = phaseComplete ? 1 : 0;
  state["done"] = celebration.done();
  state["touchPoint"] = {touchPoint.x, touchPoint.y};
}

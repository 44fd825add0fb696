// Phase_3: building the scene, the touch handlers every tool shares and the
// picks of the tool bag. The water tools are in Phase_3_water.cpp, the swell
// remover and the cotton in Phase_3_swell.cpp.
#include "scenes/treatment/Phase_3.h"
#include "scenes/treatment/celebration.h"

#include <nlohmann/json.hpp>

#include "app/shell/design.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "scenes/treatment/phase3_layout.h"

using namespace phase3;

Phase_3::Phase_3()
    : Chair({.settings = treatment::kPhase3Settings,
             .toolBag = treatment::kPhase3ToolBag,
             .celebration = treatment::kPhase3Celebration}) {}

void Phase_3::addTreatment() {
  swellStage = SwellStage::kFree;
  fillBurstReady = true;
  drainBurstReady = true;

  // The tools, the markers and the dustbin (the arrow never leaves the parking point here).
  addTools();

  // The face's own life; next is usable from the start.
  patient.scheduleRandomExpression();
}

void Phase_3::Create_Mouth_Layer() {
  patient.mouth.Create_Mouth_Layer(patient.rig.headLayer, patient::kRinseMouth);
}

void Phase_3::addTools() {
  const gw::Vec2 parked = names::kParkingPoint;
  // Far points in engine units: they stay far whatever the window.
  auto far = [this](const char* file, gw::Vec2 at, int z) {
    gw::Sprite* s = stage::addSprite(this, file, {0, 0}, z);
    s->setPosition(at);
    return s;
  };

  shower = stage::addSprite(this, "Main_Shower.png", parked, kShowerZ);
  shower->setRotation(-20);
  shower->setAnchorPoint({0.9f, 0.9f});
  showerParticles = gw::ParticleSystem::create("Marvo_Shower.plist");
  addChild(showerParticles, kParticlesZ);
  showerParticles->setPosition(kStreamParked);
  stage::stretch(showerParticles);
  waterRemover = stage::addSprite(this, "Water_remover.png", parked, kShowerZ);
  waterRemover->setRotation(-20);
  waterRemover->setAnchorPoint({0.75f, 0.9f});

  gw::Node* tools = patient.rig.toolLayer;
  for (gw::Sprite** marker : {&swellMarkerLeft, &swellMarkerRight}) {
    *marker = stage::addSprite(tools, "Injection_Indicator.png",
                               marker == &swellMarkerLeft ? kMarkerLeft : kMarkerRight, kMarkerZ);
    moves::run(*marker, moves::forever(moves::sequence({moves::scaleTo(0.1f, design::uniform(0.5f)),
                                                        moves::scaleTo(0.1f, design::uniform(0.6f))})));
    (*marker)->setVisible(false);
  }

  needleTip = far("waterdrop11_ipad.png", kSyringeWaiting, kToolZ);
  needleTip->setVisible(false);
  syringeNeedle = far("Swell_Remover_2.png", kSyringeWaiting, kToolZ);
  syringeNeedle->setAnchorPoint({0.5f, 0.1f});
  syringePlunger = far("Swell_Remover_4.png", kSyringeWaiting, kToolZ);
  syringeFill = far("Swell_Remover_3.png", kSyringeWaiting, kToolZ);
  syringeFill->setAnchorPoint({0.5f, 1.0f});
  syringeFill->setScaleY(0);
  syringeBarrel = far("Swell_Remover_1.png", kSyringeWaiting, kToolZ);

  dustbinBack = stage::addSprite(this, "Dustbin_Downside.png", kDustbin, kBinBackZ);
  dustbinFront = stage::addSprite(this, "Dustbin_Upside.png", kDustbin, kBinFrontZ);

  cotton = far("Main_Cotton.png", kSyringeWaiting, kToolZ);
  usedCotton = far("cotton_used.png", kSyringeWaiting, kToolZ);
  usedCotton->setOpacity(0);
}

void Phase_3::sparkle(gw::Vec2 at, float factor) {
  treatment::sparkle(this, at, factor, factor, kBurstZ);
}

// --- touches -------------------------------------------------------------------------------------

void Phase_3::roomTouchMoved(const gw::Touch& touch) {
  const Tool tool = heldTool<Tool>();
  if (tool == Tool::kShower)
    moveShower();
  else if (tool == Tool::kRemover)
    moveWaterRemover();
  else if (tool == Tool::kSyringe && swellStage == SwellStage::kFree)
    moveSyringe();  // seating it does not pull the plunger in the same move
  else if (swellStage == SwellStage::kSeated)
    pullPlunger(touch);
  else if (tool == Tool::kCotton)
    moveCotton();
}

void Phase_3::roomTouchEnded() {
  // Nobody pulls a seated syringe's plunger once the finger is up: its loop stops, and the
  // next pull starts it again.
  if (swellStage == SwellStage::kSeated && !loopSoundArmed) {
    sound::stopEffect(plungerSoundId);
    plungerSoundId = 0;
    loopSoundArmed = true;
  }
  putAwayHeldTool();
  patient.eyesTouchEnded();
  if (selectedTool != treatment::kNoTool) Open_Buttons();
  selectedTool = treatment::kNoTool;
  // The water only changes while a finger holds a tool in its zone.
  stage::cancel(this, kWaterInKey);
  stage::cancel(this, kWaterOutKey);
}

void Phase_3::putAwayHeldTool() {
  const gw::Vec2 away{kAwayX, touchPoint.y};
  switch (heldTool<Tool>()) {
    case Tool::kShower:
      endStrokeSound();
      sound::stopEffect(showerSoundId);
      moves::run(shower, moves::moveTo(kAwayMove, away));
      moves::run(showerParticles, moves::moveTo(kAwayMove, away + gw::Vec2{0, stage::at(kStreamOffset).y}));
      showerParticles->setVisible(false);
      break;
    case Tool::kRemover:
      endStrokeSound();
      sound::stopEffect(vacuumSoundId);
      moves::run(waterRemover, moves::moveTo(kAwayMove, away));
      break;
    case Tool::kSyringe:
      endStrokeSound();
      swellMarkerLeft->setVisible(false);
      swellMarkerRight->setVisible(false);
      needleTip->setPosition(kTipGone);
      // A syringe seated on a swelling stays there until it is full, also when the child picked
      // another one meanwhile: throwing it away would leave the swelling waiting for a plunger
      // in the bin.
      if (swellStage == SwellStage::kFree && throwable(syringeBarrel)) throwSyringe();
      break;
    case Tool::kCotton:
      endStrokeSound();
      sound::pauseEffect(cottonSoundId);
      if (throwable(cotton)) throwCotton();
      break;
    case Tool::kNone:
      break;
  }
}

// --- picks -----------------------------------------------------------------------------------------

int Phase_3::accepts(int tag, int) {
  return treatment::toolOfTag(treatment::kPhase3ToolBag, tag);
}

void Phase_3::prepare(int tool) {
  switch (static_cast<Tool>(tool)) {
    case Tool::kShower:
      shower->setPosition(stage::at(kShowerPicked));
      showerSoundId = loops.play("S_Shower.m4a");
      sound::pauseEffect(showerSoundId);
      break;
    case Tool::kRemover:
      waterRemover->setPosition(stage::at(kRemoverPicked));
      vacuumSoundId = loops.play("S_Vaccume.m4a");
      sound::pauseEffect(vacuumSoundId);
      break;
    case Tool::kCotton:
      cottonSoundId = loops.play("S_Cotton.m4a");
      sound::pauseEffect(cottonSoundId);
      break;
    case Tool::kSyringe:  // the syringe comes to the finger on the first move
    case Tool::kNone:
      break;
  }
}

// --- dump -------------------------------------------------------------------------------------------

void Phase_3::dumpState(nlohmann::json& state) const {
  treatment::dumpFrameState(state, *this, &patient);
  state["swellStage"] = static_cast<int>(swellStage);
  state["done"] = celebration.done();
  state["fillBurstReady"] = fillBurstReady ? 1 : 0;
  state["drainBurstReady"] = drainBurstReady ? 1 : 0;
  state["showerSoundId"] = showerSoundId;
  state["vacuumSoundId"] = vacuumSoundId;
  state["cottonSoundId"] = cottonSoundId;
  state["plungerSoundId"] = plungerSoundId;
  state["touchPoint"] = {touchPoint.x, touchPoint.y};
}

/*
 * Builds the mouth close-up and decides which bag tool may be used when. init() sets the step
 * state first, then adds the mouth, the settings, the tool bag and the parked tools, and opens the
 * buttons once they exist. After that a picked tool is checked by accepts() against treatmentStep,
 * and prepare() points the arrow; the touch handlers move the sprites created here and advance the
 * step. Stacking order matters, since those handlers later slip sprites between the layers chosen
 * here.
 */
#include "scenes/treatment/Phase_2.h"

#include <nlohmann/json.hpp>

#include "app/shell/design.h"
#include "engine/base/log.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/stage.h"
#include "scenes/treatment/phase2_layout.h"

using namespace phase2;

// bag takes a reference to settings, so settings must stay declared before it in the class:
// members are built in declaration order, whatever this list says.
Phase_2::Phase_2()
    : settings(this, treatment::kPhase2Settings, *this, *this),
      bag(this, treatment::kPhase2ToolBag, *this, *this, settings),
      voice(this),
      celebration(this, treatment::kPhase2Celebration) {}

bool Phase_2::init() {
  // A failed base init returns before any child is added.
  if (!gw::Layer::init()) return false;
  setKeypadEnabled(true);
  hintState = 1;
  setTouchEnabled(true);
  treatmentStep = kStepMover;
  moverTapStage = MoverTap::kFirst;
  loopSoundArmed = true;

  background = stage::addSprite(this, "Phase2_Bg_ipad.png", kBackground, 0);
  bag.addHintImage();
  hintHand = stage::addSprite(this, "indication_hand.png", names::kParkingPoint, 45);

  addMouth();
  settingsState = 1;

  settings.build();
  settings.applySoundState();

  stage::addSprite(this, "MARVO_Button_Panel.png", kPanelLow, 10);
  stage::addSprite(this, "MARVO_Button_Panel.png", kPanelHigh, 10);

  bag.build();
  bag.addArrow();
  addTools();

  Open_Buttons();
  gw::log("your y : %f ", position().y);
  setFlattened(true);  // the room and whatever stands still in it: kept as pictures
  return true;
}

void Phase_2::addMouth() {
  mouthArea = stage::addSprite(this, "MouthArea.png", kMouthArea, 5);
  tongueImage = stage::addSprite(this, "tongue_to_scale.png", kTongueHigh, 6);
  // The tongue already starts at kTongueHigh, so it rests for the first 1.5 s and then drifts down
  // and up, 3 s a round.
  moves::run(tongueImage, moves::forever(moves::sequence({moves::moveTo(1.5f, stage::at(kTongueHigh)),
                                                          moves::moveTo(1.5f, stage::at(kTongueLow))})));
  lowerTeeth = stage::addSprite(this, "downside_dent.png", kLowerTeeth, 7);
  gelEffect = stage::addSprite(this, "Gel_Effect.png", kGelEffect, 7);
  // Anchored at the bottom middle, the gel grows upward from the socket as moveSprayer() raises
  // its scale from 0.
  gelEffect->setAnchorPoint({0.5f, 0});
  gelEffect->setScale(0);
  lowerBlood = stage::addSprite(this, "Down_blood_effect2.png", kLowerBlood, 7);
  toothToRemove = stage::addSprite(this, "dent__.png", kTooth, 8);
  upperTeethAndSkin = stage::addSprite(this, "UpsideDent&Skin.png", kUpperTeeth, 9);
  faceCloth = stage::addSprite(this, "Cloth_on_Face_ipad.png", kFaceCloth, 10);
  socketBlood = stage::addSprite(this, "blood_effect1.png", kSocketBlood, 10);
  socketBlood->setVisible(false);
}

void Phase_2::addTools() {
  moverTool = stage::addSprite(this, "Dent_Mover.png", names::kParkingPoint, 20);
  moverTool->setAnchorPoint({0.5f, 0.9f});
  moverTip = stage::addSprite(this, "CloseNormal.png", names::kParkingPoint, 20);
  // Hidden, yet still used: the tip's bounding box is what moveMover() tests against the tooth.
  moverTip->setVisible(false);
  // The jaws are put at 18 and 20 to leave 19 free for the tooth, which moveRemover() reorders to
  // sit between them.
  removerBack = stage::addSprite(this, "Dent_Remover2.png", names::kParkingPoint, 18);
  removerFront = stage::addSprite(this, "Dent_Remover1.png", names::kParkingPoint, 20);
  removerTip = stage::addSprite(this, "CloseNormal.png", names::kParkingPoint, 20);
  removerTip->setVisible(false);
  suctionTool = stage::addSprite(this, "Blood_&_jell_Remover.png", names::kParkingPoint, 18);
  suctionTool->setAnchorPoint({0.9f, 0.5f});
  suctionTip = stage::addSprite(this, "CloseNormal.png", names::kParkingPoint, 18);
  suctionTip->setVisible(false);
  gelSprayer = stage::addSprite(this, "Jell_Sprayer.png", names::kParkingPoint, 18);
  gelSprayer->setAnchorPoint({0.9f, 0.5f});

  sprayParticles = gw::ParticleSystem::create("MouthFreshnerParticals.plist");
  addChild(sprayParticles, 20);
  sprayParticles->setPosition(kSprayStart);
  stage::stretch(sprayParticles);
  sprayParticles->setRotation(-90);

  dressingBand = stage::addSprite(this, "Dressing_band.png", names::kParkingPoint, 18);
  bandBlood = stage::addSprite(this, "Blood_effect.png", names::kParkingPoint, 18);
  // Transparent, so that the fade in moveBand() can bring the blood out slowly.
  bandBlood->setOpacity(0);
}

void Phase_2::keyBackClicked() {
  settings.keyBackClicked();
}

void Phase_2::onExit() {
  gw::Layer::onExit();
  loops.stopAll();
}

int Phase_2::accepts(int tag, int step) {
  // The step that wants each tool.
  struct Pick {
    Tool tool;
    Step step;
  };
  // Both tool and step must match a row. The remover's tag at kStepMover gives kNoTool, and so
  // does any tag at kStepLoosen, kStepGrip, kStepPull or kStepDone, which have no row.
  constexpr Pick kPicks[] = {{.tool = Tool::kMover, .step = kStepMover},
                             {.tool = Tool::kRemover, .step = kStepRemover},
                             {.tool = Tool::kSuction, .step = kStepSuction},
                             {.tool = Tool::kGel, .step = kStepGel},
                             {.tool = Tool::kBand, .step = kStepBand}};
  const int tool = treatment::toolOfTag(treatment::kPhase2ToolBag, tag);
  for (const Pick& pick : kPicks)
    if (static_cast<int>(pick.tool) == tool && pick.step == step) return tool;
  return treatment::kNoTool;
}

void Phase_2::prepare(int tool) {
  switch (static_cast<Tool>(tool)) {
    case Tool::kMover:
      bag.pointArrow(stage::at(kArrowAtTooth), -50);
      break;
    case Tool::kRemover:
      bag.pointArrow(stage::at(kArrowAtTooth), -90);
      break;
    case Tool::kSuction:
    case Tool::kGel:
      bag.pointArrow(stage::at(kArrowAtGum), -50);
      break;
    case Tool::kBand:
    case Tool::kNone:
      bag.parkArrow();
      break;
  }
}

void Phase_2::dumpState(nlohmann::json& state) const {
  treatment::dumpFrameState(state, *this, nullptr);
  state["moverTapStage"] = static_cast<int>(moverTapStage);
  state["done"] = celebration.done();
  state["touchPoint"] = {touchPoint.x, touchPoint.y};
}

#include "scenes/treatment/Phase_2.h"

#include <nlohmann/json.hpp>

#include "app/shell/design.h"
#include "engine/base/log.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/stage.h"

namespace {
// Tools, markers and the hand wait here, far outside the screen (design units).
constexpr gw::Vec2 kParking{456456.0f, 456456448.0f};
// The spray's own waiting point (engine units).
constexpr gw::Vec2 kSprayStart{456465570.0f, 546564540.0f};
}  // namespace

Phase_2::Phase_2()
    : settings(this, treatment::kPhase2Settings, *this, *this),
      bag(this, treatment::kPhase2ToolBag, *this, *this, settings) {}

bool Phase_2::init() {
  if (!gw::Layer::init()) return false;
  setKeypadEnabled(true);
  hintState = 1;
  setTouchEnabled(true);
  treatmentStep = 1;
  moverTapStage = 1;
  loopSoundArmed = true;

  background = stage::addSprite(this, "Phase2_Bg_ipad.png", {384, 512}, 0);
  bag.addHintImage();
  hintHand = stage::addSprite(this, "indication_hand.png", kParking, 45);

  addMouth();
  settingsState = 1;

  settings.build();
  settings.applySoundState();

  stage::addSprite(this, "MARVO_Button_Panel.png", {384, 0}, 10);
  stage::addSprite(this, "MARVO_Button_Panel.png", {384, 81}, 10);

  bag.build();
  bag.addArrow();
  addTools();

  Open_Buttons();
  gw::log("your y : %f ", position().y);
  return true;
}

void Phase_2::addMouth() {
  mouthArea = stage::addSprite(this, "MouthArea.png", {383, 480}, 5);
  tongueImage = stage::addSprite(this, "tongue_to_scale.png", {550, 345}, 6);
  moves::run(tongueImage, moves::forever(moves::sequence({moves::moveTo(1.5f, stage::at({550, 345})),
                                                          moves::moveTo(1.5f, stage::at({550, 336}))})));
  lowerTeeth = stage::addSprite(this, "downside_dent.png", {383, 505}, 7);
  gelEffect = stage::addSprite(this, "Gel_Effect.png", {599, 146}, 7);
  gelEffect->setAnchorPoint({0.5f, 0});
  gelEffect->setScale(0);
  lowerBlood = stage::addSprite(this, "Down_blood_effect2.png", {270, 338}, 7);
  toothToRemove = stage::addSprite(this, "dent__.png", {270, 355}, 8);
  upperTeethAndSkin = stage::addSprite(this, "UpsideDent&Skin.png", {385, 500}, 9);
  faceCloth = stage::addSprite(this, "Cloth_on_Face_ipad.png", {384, 512}, 10);
  socketBlood = stage::addSprite(this, "blood_effect1.png", {268, 353}, 10);
  socketBlood->setVisible(false);
}

void Phase_2::addTools() {
  moverTool = stage::addSprite(this, "Dent_Mover.png", kParking, 20);
  moverTool->setAnchorPoint({0.5f, 0.9f});
  moverTip = stage::addSprite(this, "CloseNormal.png", kParking, 20);
  moverTip->setVisible(false);
  removerBack = stage::addSprite(this, "Dent_Remover2.png", kParking, 18);
  removerFront = stage::addSprite(this, "Dent_Remover1.png", kParking, 20);
  removerTip = stage::addSprite(this, "CloseNormal.png", kParking, 20);
  removerTip->setVisible(false);
  suctionTool = stage::addSprite(this, "Blood_&_jell_Remover.png", kParking, 18);
  suctionTool->setAnchorPoint({0.9f, 0.5f});
  suctionTip = stage::addSprite(this, "CloseNormal.png", kParking, 18);
  suctionTip->setVisible(false);
  gelSprayer = stage::addSprite(this, "Jell_Sprayer.png", kParking, 18);
  gelSprayer->setAnchorPoint({0.9f, 0.5f});

  // A missing particle file is logged by the engine; an empty node keeps the flow working.
  gw::Node* spray = gw::ParticleSystem::create("MouthFreshnerParticals.plist");
  if (!spray) spray = gw::Node::create();
  sprayParticles = spray;
  addChild(sprayParticles, 20);
  sprayParticles->setPosition(kSprayStart);
  stage::stretch(sprayParticles);
  sprayParticles->setRotation(-90);

  dressingBand = stage::addSprite(this, "Dressing_band.png", kParking, 18);
  bandBlood = stage::addSprite(this, "Blood_effect.png", kParking, 18);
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
  // Button tag and the step that wants its tool, by tool number 1-5.
  struct Pick {
    int tag, step;
  };
  constexpr Pick kPicks[] = {{1005, 1}, {1004, 3}, {1003, 6}, {1002, 7}, {1001, 8}};
  for (int tool = 1; tool <= 5; ++tool)
    if (kPicks[tool - 1].tag == tag && kPicks[tool - 1].step == step) return tool;
  return 0;
}

void Phase_2::prepare(int tool) {
  switch (tool) {
    case 1:
      bag.pointArrow(stage::at({326, 450}), -50);
      break;
    case 2:
      bag.pointArrow(stage::at({326, 450}), -90);
      break;
    case 3:
    case 4:
      bag.pointArrow(stage::at({316, 410}), -50);
      break;
    default:
      bag.parkArrow();
      break;
  }
}

void Phase_2::dumpState(nlohmann::json& state) const {
  treatment::dumpFrameState(state, *this, nullptr);
  state["moverTapStage"] = moverTapStage;
  state["touchPoint"] = {touchPoint.x, touchPoint.y};
}

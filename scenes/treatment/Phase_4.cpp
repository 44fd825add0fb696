// Phase_4: building the scene, the touch handlers and the picks of the tool
// bag. Germs and foam are in phase4_germs.cpp, the tools in phase4_tools.cpp,
// the studio picture in phase4_picture.cpp.
#include "scenes/treatment/Phase_4.h"

#include <nlohmann/json.hpp>

#include "app/shell/design.h"
#include "app/shell/scene_registry.h"
#include "engine/base/log.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/stage.h"

GRINWELL_REGISTER_SCENE(Phase_4);

using namespace phase4;

gw::Scene* Phase_4::scene() {
  gw::Scene* scene = gw::Scene::create();
  if (Phase_4* layer = create()) scene->addChild(layer);
  return scene;
}

Phase_4* Phase_4::create() {
  return gw::makeAutoreleased<Phase_4>();
}

Phase_4::Phase_4()
    : settings(this, treatment::kPhase4Settings, *this, *this),
      bag(this, treatment::kPhase4ToolBag, *this, *this, settings),
      patient(this, {}) {}

bool Phase_4::init() {
  if (!XTLayer::init()) return false;

  // 1. Input and the starting state.
  setKeypadEnabled(true);
  setTouchEnabled(true);
  germHits = 1;
  foamRewardReady = rinseRewardReady = drainRewardReady = true;
  loopSoundArmed = true;
  patient.faceIsNormal = 1;

  // 2-5. Room, hint picture, settings bag with the sound state.
  background = stage::addSprite(this, "MARVO_BG_IPAD.png", {384, 592}, 0);
  seat = stage::addSprite(this, "Background_Seat.png", {384, 512}, 0);
  hintState = 1;
  bag.addHintImage();
  settingsState = 1;
  settings.build();
  settings.applySoundState();

  // 6. The patient on its breathing layers.
  patient.rig.createLayers();
  createCharacterMethod();
  setCharacterMethod();

  // 7. The panels at the bottom.
  bottomPanels[0] = stage::addSprite(this, "MARVO_Button_Panel.png", {384, 80}, kPanelZ);
  bottomPanels[1] = stage::addSprite(this, "MARVO_Button_Panel.png", {384, 161}, kPanelZ);

  // 8. The open mouth with the germs in the head.
  Create_Mouth_Layer();

  // 9. The tool bag, buttons disabled.
  bag.build();

  // 10-11. The tools waiting far away, then the foam.
  addTools();
  addFoam();

  // 12. The face's own life.
  patient.scheduleRandomExpression();

  // 13. The bag opens by itself.
  Open_Buttons();

  // 14. The whole layer 80 lower.
  setPositionY(position().y - design::position(0, kLayerShift).y);
  return true;
}

void Phase_4::Create_Mouth_Layer() {
  patient.mouth.Create_Mouth_Layer(patient.rig.headLayer, patient::kBrushingMouth,
                                   [this](gw::Node* head) { addGerms(head); });
}

// --- touches -------------------------------------------------------------------------------------

void Phase_4::storeTouch(const gw::TouchSet& touches) {
  if (touches.empty()) return;
  touchPoint = touches.front()->location();
  touchPoint.y += design::position(0, kLayerShift).y;
}

void Phase_4::xtTouchesBegan(const gw::TouchSet& touches) {
  storeTouch(touches);
  hitGerms();
  patient.eyesTouchBegan(touchPoint);
}

void Phase_4::xtTouchesMoved(const gw::TouchSet& touches) {
  storeTouch(touches);
  Hint_Method();
  if (touches.empty()) return;
  switch (selectedTool) {
    case 1:
      moveFreshener();
      break;
    case 2:
      moveTongueCleaner(*touches.front());
      break;
    case 3:
      moveWaterRemover();
      break;
    case 4:
      moveShower();
      break;
    case 5:
      moveToothBrush();
      break;
    default:
      break;
  }
  patient.eyesTouchMoved(touchPoint);
}

void Phase_4::xtTouchesEnded(const gw::TouchSet& touches) {
  storeTouch(touches);
  gw::log("X==%f ,%f", touchPoint.x, touchPoint.y);
  putAwayTool();
  patient.eyesBackToRest();
  patient.scheduleRandomExpression();
  if (selectedTool != 0) Open_Buttons();
  selectedTool = 0;
  stage::cancel(this, "Water_In");
  stage::cancel(this, "Water_Out");
}

void Phase_4::xtDoubleTapGesture(gw::Vec2) {
  patient.xtDoubleTapGesture(touchPoint);
}

void Phase_4::keyBackClicked() {
  settings.keyBackClicked();
}

// --- picks -----------------------------------------------------------------------------------------

int Phase_4::accepts(int tag, int) {
  const int tool = tag - treatment::kBagTag;
  return tool >= 1 && tool <= 5 ? tool : 0;
}

// --- dump -------------------------------------------------------------------------------------------

void Phase_4::dumpState(nlohmann::json& state) const {
  treatment::dumpFrameState(state, *this, &patient);
  state.erase("treatmentStep");  // the tools have no order here
  state["touchPoint"] = {touchPoint.x, touchPoint.y};
  state["germHits"] = germHits;
  state["foamRewardReady"] = foamRewardReady ? 1 : 0;
  state["rinseRewardReady"] = rinseRewardReady ? 1 : 0;
  state["drainRewardReady"] = drainRewardReady ? 1 : 0;
  state["cleanerSoundId"] = cleanerSoundId;
  state["vacuumSoundId"] = vacuumSoundId;
  state["showerSoundId"] = showerSoundId;
  state["brushSoundId"] = brushSoundId;
}

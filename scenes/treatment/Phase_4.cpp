// Phase_4: building the scene, the touch handlers and the picks of the tool
// bag. Germs and foam are in Phase_4_germs.cpp, the tools in Phase_4_tools.cpp,
// the studio picture in Phase_4_picture.cpp.
#include "scenes/treatment/Phase_4.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/nodes/sprite.h"
#include "scenes/shared/stage.h"

using namespace phase4;

Phase_4::Phase_4()
    : Chair({.settings = treatment::kPhase4Settings,
             .toolBag = treatment::kPhase4ToolBag,
             .celebration = treatment::kPhase4Celebration}) {}

void Phase_4::addTreatment() {
  germHits = 1;
  foamRewardReady = rinseRewardReady = drainRewardReady = true;

  // The tools waiting far away, then the foam.
  addTools();
  addFoam();

  // The face's own life.
  patient.scheduleRandomExpression();
}

void Phase_4::Create_Mouth_Layer() {
  patient.mouth.Create_Mouth_Layer(patient.rig.headLayer, patient::kBrushingMouth,
                                   [this](gw::Node* head) { addGerms(head); });
}

// --- touches -------------------------------------------------------------------------------------

void Phase_4::toolUsed(int tool) {
  toolsUsed[tool - 1] = true;
  celebrateWhenDone();
}

void Phase_4::celebrateWhenDone() {
  const auto yes = [](bool b) { return b; };
  if (std::all_of(germsBurst.begin(), germsBurst.end(), yes) &&
      std::all_of(toolsUsed.begin(), toolsUsed.end(), yes))
    celebrate();
}

void Phase_4::roomTouchBegan() {
  hitGerms();
}

void Phase_4::roomTouchMoved(const gw::Touch& touch) {
  switch (selectedTool) {
    case 1:
      moveFreshener();
      break;
    case 2:
      moveTongueCleaner(touch);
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
}

void Phase_4::roomTouchEnded() {
  putAwayTool();
  patient.eyesBackToRest();
  patient.scheduleRandomExpression();
  if (selectedTool != 0) Open_Buttons();
  selectedTool = 0;
  stage::cancel(this, "Water_In");
  stage::cancel(this, "Water_Out");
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
  state["germsBurst"] = germsBurst;
  state["toolsUsed"] = toolsUsed;
  state["done"] = celebration.done();
  state["foamRewardReady"] = foamRewardReady ? 1 : 0;
  state["rinseRewardReady"] = rinseRewardReady ? 1 : 0;
  state["drainRewardReady"] = drainRewardReady ? 1 : 0;
  state["cleanerSoundId"] = cleanerSoundId;
  state["vacuumSoundId"] = vacuumSoundId;
  state["showerSoundId"] = showerSoundId;
  state["brushSoundId"] = brushSoundId;
}

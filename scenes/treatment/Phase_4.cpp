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
  // The germs go in as a callback, so the mouth builder calls addGerms itself and hands it the
  // head node.
  patient.mouth.Create_Mouth_Layer(patient.rig.headLayer, patient::kBrushingMouth,
                                   [this](gw::Node* head) { addGerms(head); });
}

// --- touches -------------------------------------------------------------------------------------

void Phase_4::toolUsed(Tool tool) {
  // Tools are counted from 1 and the array from 0, so tool 1 sets element 0. A value of 0 would
  // wrap to a huge index, so callers must pass a real tool. Using a tool again changes nothing.
  toolsUsed[static_cast<size_t>(tool) - 1] = true;
  celebrateWhenDone();
}

void Phase_4::celebrateWhenDone() {
  const auto yes = [](bool b) { return b; };
  // Both lists must be complete, in whatever order they fill up. With every germ burst but one
  // tool unused, the second test fails and nothing happens until toolUsed runs for that tool.
  if (std::all_of(germsBurst.begin(), germsBurst.end(), yes) &&
      std::all_of(toolsUsed.begin(), toolsUsed.end(), yes))
    celebrate();
}

// Germs are hit on the touch down itself, with no check here of which tool is held.
void Phase_4::roomTouchBegan() {
  hitGerms();
}

void Phase_4::roomTouchMoved(const gw::Touch& touch) {
  switch (heldTool<Tool>()) {
    case Tool::kFreshener:
      moveFreshener();
      break;
    case Tool::kTongueCleaner:
      moveTongueCleaner(touch);
      break;
    case Tool::kWaterRemover:
      moveWaterRemover();
      break;
    case Tool::kShower:
      moveShower();
      break;
    case Tool::kToothBrush:
      moveToothBrush();
      break;
    case Tool::kNone:
      break;
  }
}

void Phase_4::roomTouchEnded() {
  // Comes first, while selectedTool still holds the pick that is cleared further down.
  putAwayTool();
  patient.eyesBackToRest();
  patient.scheduleRandomExpression();
  // Has to be tested before the reset below. If the selection was already cleared during the
  // touch, the bag is not opened from here.
  if (selectedTool != treatment::kNoTool) Open_Buttons();
  selectedTool = treatment::kNoTool;
  // Both are cancelled on every release, whichever tool was held, so the water cannot go on
  // changing without a finger. The keys must match those the water steps are scheduled under.
  stage::cancel(this, "Water_In");
  stage::cancel(this, "Water_Out");
}

// --- picks -----------------------------------------------------------------------------------------

int Phase_4::accepts(int tag, int) {
  // The step argument is ignored: the tag alone decides, so the tools can be picked in any order.
  return treatment::toolOfTag(treatment::kPhase4ToolBag, tag);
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

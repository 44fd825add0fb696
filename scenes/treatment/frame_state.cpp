/*
 * Gates a stroke's looping sound with one flag, cleared when the loop starts and set again when
 * the stroke ends, and copies the frame state into a JSON object.
 */
#include "scenes/treatment/frame_state.h"

#include <nlohmann/json.hpp>

#include "app/shell/globals.h"
#include "scenes/patient/patient.h"

namespace treatment {

std::optional<uint32_t> TreatmentState::startStrokeLoop(sound::Loops& loops, const std::string& file) {
  if (!loopSoundArmed) return std::nullopt;
  loopSoundArmed = false;
  return loops.play(file);
}

void TreatmentState::endStrokeSound() {
  sound::stopAllEffects();
  loopSoundArmed = true;
}

void dumpFrameState(nlohmann::json& state, const TreatmentState& frame, const patient::Patient* patient) {
  state["treatmentStep"] = frame.treatmentStep;
  state["selectedTool"] = frame.selectedTool;
  state["loopSoundArmed"] = frame.loopSoundArmed ? 1 : 0;
  state["bagState"] = frame.bagState;
  state["hintState"] = frame.hintState;
  state["settingsState"] = frame.settingsState;
  // Without a patient the key is left out, so a reader of the dump must allow for its absence.
  if (patient) state["faceIsNormal"] = patient->faceIsNormal;
  state["Which_Character"] = Which_Character;
  state["music"] = music;
}

}  // namespace treatment

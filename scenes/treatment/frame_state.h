// What every treatment scene with bags shares: its frame state members and the
// small interface through which the tool bag and the settings bag call back
// into the scene. The scene derives from TreatmentState, so the members keep
// their names on the scene, and implements PhaseHooks.
//
// The chair rooms get all of this from ChairScene (chair_scene.h); a scene
// that puts it together itself owns a SettingsBag, a ToolBag and maybe a
// patient::Patient, builds them in its init and forwards its named operations
// to them (Phase_2, and tests/support/treatment_test_scene.h).
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "scenes/shared/sound.h"

namespace patient {
class Patient;
}

namespace treatment {

/// selectedTool while no tool is in hand.
inline constexpr int kNoTool = 0;

struct TreatmentState {
  int treatmentStep = 1;       // which tool is due next (meaning per phase)
  int selectedTool = kNoTool;  // tool in use: a room's Tool as its number (the dump writes it)
  bool loopSoundArmed = true;  // a looping tool sound may be started
  int bagState = 1;            // 1 tool bag closed, 2 open
  int hintState = 1;           // 1 hint picture waiting off-screen, 2 shown
  int settingsState = 1;       // 1 settings bag closed, 2 open

  /// The tool in hand as the room's own Tool (an enum class whose values are the selectedTool numbers).
  template <class Tool>
  Tool heldTool() const {
    return static_cast<Tool>(selectedTool);
  }

  /// A stroke's loop, started once per stroke: plays it through the loops and disarms, or nothing
  /// while this stroke already plays it. The id of the loop when it was started.
  std::optional<uint32_t> startStrokeLoop(sound::Loops& loops, const std::string& file);
  /// The stroke is over: every effect stops and the next stroke may start its loop again.
  void endStrokeSound();
};

class PhaseHooks {
 public:
  virtual ~PhaseHooks() = default;
  /// The selectedTool value a pick of the tool button tag gives at the step, or 0 to refuse it.
  virtual int accepts(int tag, int step) = 0;
  /// The phase's own preparation of the picked tool (the bag has just closed).
  virtual void prepare(int tool) = 0;
  /// Called right before the next scene replaces this one.
  virtual void beforeNextScene() {}
};

/// Writes the frame members, the patient's face state (when there is a patient),
/// Which_Character and music into a dump's state object.
void dumpFrameState(nlohmann::json& state, const TreatmentState& frame, const patient::Patient* patient);

}  // namespace treatment

// Phase_1: the examination. The chosen patient sits in the chair; five tools
// come out of the bag in a fixed order, the arrow pointing at the next one:
// the x-ray film holder laid at the tooth, the x-ray machine with its 4 s timer
// (the scene turns into an x-ray room with a small patient), the skin wrapper
// peeled with left-down strokes over seven frames, the rubbing tool wiping the
// blood, and the injection placed at its mark and pushed until it is empty.
// Then the patient is happy, a thank-you plays and the next button pulses.
// When the x-ray timer runs out, the film of the patient's teeth shows over the
// room for two seconds.
//
// Done (the celebration, celebration.h) in the frame the injection has been
// pushed empty: the move after the last push, when phaseComplete becomes true.
//
// One of the chair rooms (chair_scene.h): the layer sits 80 units lower and
// every touch point is lifted by 80 again.
#pragma once

#include <array>

#include "app/shell/navigation.h"
#include "engine/base/geometry.h"
#include "engine/input/touch.h"
#include "scenes/treatment/chair_scene.h"

namespace gw {
class Sprite;
}  // namespace gw

class Phase_1 : public treatment::Chair<Phase_1> {
 public:
  // --- settings bag ----------------------------------------------------------------------------
  /// Enables the settings bag button again.
  void setEnableAll() { settings.setEnableAll(); }

  // --- patient ---------------------------------------------------------------------------------
  /// Builds the mouth stack in the head layer.
  void Create_Mouth_Layer() override;
  /// The small patient's wave (every 3 s).
  void Small_Character_Animation() { patient.rig.Small_Character_Animation(); }

  // --- x-ray ----------------------------------------------------------------------------------
  /// The timer has run out: back to the chair, the wrapper is due.
  void XRAY_COMPLETE();

  // --- PhaseHooks -----------------------------------------------------------------------------
  /// The tool a button gives at the step (only the lit one, in order).
  int accepts(int tag, int step) override;
  /// Arrow, pictures and target for the tool just picked.
  void prepare(int tool) override;

  // --- dump -----------------------------------------------------------------------------------
  const char* sceneName() const override { return navigation::name(navigation::SceneId::kPhase1); }
  /// The frame members, the face state, wrapCounter, phaseComplete, done and touchPoint.
  void dumpState(nlohmann::json& state) const override;

  // --- state members --------------------------------------------------------------------------
  int wrapCounter = 1;
  /// The injection is empty: the syringe slides away under the finger and pushes nothing more.
  bool phaseComplete = false;

  // --- nodes, in order of creation -------------------------------------------------------------
  gw::Sprite* hintHand = nullptr;
  gw::Sprite* filmLower = nullptr;
  gw::Sprite* filmUpper = nullptr;
  gw::Sprite* xrayTarget = nullptr;
  gw::Sprite* xrayMachine = nullptr;
  gw::Sprite* timerFrame = nullptr;
  gw::Sprite* timerPointer = nullptr;
  /// The x-ray film shown when the timer has run out.
  gw::Sprite* xrayFilm = nullptr;
  gw::Sprite* wrapperTarget = nullptr;
  gw::Sprite* skinWrapper = nullptr;
  gw::Sprite* bloodEffect = nullptr;
  gw::Sprite* rubbingTool = nullptr;
  gw::Sprite* rubbingTip = nullptr;
  gw::Sprite* injectionTarget = nullptr;
  std::array<gw::Sprite*, 4> injectionParts{};

  /// Use create(); public for the engine's allocator.
  Phase_1();

 protected:
  ~Phase_1() override = default;

 private:
  /// The step of the tool in hand, chosen by the state the move found.
  void roomTouchMoved(const gw::Touch& touch) override;
  /// Puts away a tool still held, reopens the bag, restarts the random expressions.
  void roomTouchEnded() override;
  /// The hint hand beside the hint picture.
  void addBesideHint() override;
  /// The first step due; the tools; the random expressions and the small patient's wave.
  void addTreatment() override;
  /// Adds the tools and their targets, parked or hidden.
  void addTools();
  /// The tool still in the hand slides off to the left (release).
  void putAwayHeldTool();
  /// Moves the sprite to the far left at the finger's height (at once for duration 0).
  void sendAway(gw::Sprite* sprite, float duration);
  /// The chair and the full patient (true) or the x-ray room with the small patient (false).
  void showChair(bool chair);
  /// The x-ray film over the room for a while, then away.
  void showXrayFilm();
  /// A burst of sparkles at the tooth.
  void sparkle();

  /// Film holder under the finger; laid at the tooth when it meets it.
  void moveFilmHolder();
  /// Machine under the finger; placed, with the timer started, inside its band.
  void moveXrayMachine();
  /// Wrapper under the finger; laid at the gum when left of and below it.
  void moveSkinWrapper();
  /// A left-down stroke over the laid wrapper: maybe the next frame, or the end of the wrapping.
  void wrapSkin(const gw::Touch& touch);
  /// Rubbing tool under the finger; its tip fades the blood, with the looping sound.
  void moveRubbingTool();
  /// Syringe under the finger; placed when its needle meets the mark.
  void moveInjection();
  /// A left-down stroke on the placed syringe pushes it; the push after the last empties it.
  void pushInjection(const gw::Touch& touch);
  /// The syringe is empty: settings back, thank-you, the celebration.
  void finishPhase();

  /// Whether the wrapper has been laid (its target moved to the mark point).
  bool wrapperPlaced() const;
};

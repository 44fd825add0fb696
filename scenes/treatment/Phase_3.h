// Phase_3 (`--scene Phase_3`): the rinse. The chosen patient sits in the chair
// with the mouth open; four tools come out of the bag and may be used in any
// order, as often as the child likes: the shower fills the mouth with water,
// the water remover drains it, the swell remover (a syringe seated on a
// swelling, its plunger pulled down) draws out the two cheek swellings, left
// first, and the cotton pad wipes the six dirt spots. Used syringes and pads
// land in the dustbin. Nothing has to be finished: next is usable at any time.
//
// Done (the celebration, celebration.h) in the frame the last of the eight
// tasks is finished, in whatever order: both swellings drawn out (each one's
// syringe full) and all six dirt spots wiped (each one faded away).
//
// One of the chair rooms (chair_scene.h): the layer sits 80 units lower and
// every touch point is lifted by 80 again.
#pragma once

#include <cstdint>

#include "app/shell/navigation.h"
#include "engine/base/geometry.h"
#include "engine/input/touch.h"
#include "scenes/treatment/chair_scene.h"
#include "scenes/treatment/phase3_layout.h"

namespace gw {
class ParticleSystem;
class Sprite;
}  // namespace gw

class Phase_3 : public treatment::Chair<Phase_3> {
 public:
  // --- patient ---------------------------------------------------------------------------------
  /// Builds the mouth stack in the head layer (the pulled tooth hidden).
  void Create_Mouth_Layer() override;

  // --- water -----------------------------------------------------------------------------------
  /// Per frame while the shower pours: the water rises one step, until just above full.
  void Water_In();
  /// Per frame while the remover drains: the water sinks one step, until just below empty.
  void Water_Out();

  // --- PhaseHooks -----------------------------------------------------------------------------
  /// Any tool at any time: button 4 the shower (1) ... button 1 the cotton (4).
  int accepts(int tag, int step) override;
  /// Puts the picked tool at hand and starts its loop sound paused.
  void prepare(int tool) override;

  // --- dump -----------------------------------------------------------------------------------
  const char* sceneName() const override { return navigation::name(navigation::SceneId::kPhase3); }
  /// The frame members, the face state, the tool state members and touchPoint.
  void dumpState(nlohmann::json& state) const override;

  // --- state members --------------------------------------------------------------------------
  phase3::SwellStage swellStage = phase3::SwellStage::kFree;
  /// The next full mouth, and the next drained one, shows a burst (they take turns).
  bool fillBurstReady = true;
  bool drainBurstReady = true;
  uint32_t showerSoundId = 0;
  uint32_t vacuumSoundId = 0;
  uint32_t cottonSoundId = 0;
  /// The plunger's loop while a seated syringe is pulled (0 none).
  uint32_t plungerSoundId = 0;

  // --- nodes, in order of creation -------------------------------------------------------------
  gw::Sprite* shower = nullptr;
  gw::ParticleSystem* showerParticles = nullptr;  // null when its file cannot be read
  gw::Sprite* waterRemover = nullptr;
  gw::Sprite* swellMarkerLeft = nullptr;
  gw::Sprite* swellMarkerRight = nullptr;
  gw::Sprite* needleTip = nullptr;
  gw::Sprite* syringeNeedle = nullptr;
  gw::Sprite* syringePlunger = nullptr;
  gw::Sprite* syringeFill = nullptr;
  gw::Sprite* syringeBarrel = nullptr;
  gw::Sprite* dustbinBack = nullptr;
  gw::Sprite* dustbinFront = nullptr;
  gw::Sprite* cotton = nullptr;
  gw::Sprite* usedCotton = nullptr;

  /// Use create(); public for the engine's allocator.
  Phase_3();

 protected:
  ~Phase_3() override = default;

 private:
  /// The step of the tool in hand (or the seated plunger).
  void roomTouchMoved(const gw::Touch& touch) override;
  /// Puts away the tool in hand, reopens the bag, restarts the random expressions, stops the water.
  void roomTouchEnded() override;
  /// The tools' starting state; the tools, the markers and the dustbin; the random expressions.
  void addTreatment() override;
  /// Adds the tools, the markers and the dustbin, parked or hidden.
  void addTools();
  /// The release step of the tool still in hand.
  void putAwayHeldTool();
  /// A "clean.plist" burst at the point (in the scene layer), scaled by the factor of the window stretch.
  void sparkle(gw::Vec2 at, float factor);

  /// Shower under the finger; pours inside its zone, the full-mouth burst once.
  void moveShower();
  /// Remover under the finger; drains inside its zone, the drained burst once.
  void moveWaterRemover();
  /// Water level (uniform scale of the mouth's water).
  float waterLevel() const;
  /// Sets the water level.
  void setWaterLevel(double level);

  /// Syringe under the finger; seated when its tip meets the next swelling's marker.
  void moveSyringe();
  /// A downward stroke on the seated plunger fills the syringe and shrinks the swelling; then it is done.
  void pullPlunger(const gw::Touch& touch);
  /// The syringe is full: into the bin, the swelling gone, the bag open.
  void finishSwelling(gw::Sprite* swelling, bool left);
  /// Cotton under the finger; fades every dirt spot under it, wipes one that has faded away.
  void moveCotton();
  /// The dirt spot is gone: burst, pad into the bin, bag open, the patient pleased.
  void wipeSpot(gw::Sprite* spot);

  /// Both swellings drawn out and all six spots wiped: the celebration (once).
  void celebrateWhenDone();
  /// The left swelling is still due (its marker at its start place).
  bool leftSwellingDue() const;
  /// The barrel, needle, fill and plunger at their offsets from the barrel point (engine units).
  void placeSyringe(gw::Vec2 barrel);
  /// Whether a tool in the scene layer stands on the screen and not already in the bin.
  bool throwable(const gw::Sprite* tool) const;
  /// The four syringe parts jump into the bin.
  void throwSyringe();
  /// The pad and its dark copy jump into the bin, the dark copy fading.
  void throwCotton();
  /// Both halves of the bin pulse after a throw.
  void pulseDustbin();
};

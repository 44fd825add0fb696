// The reward at the end of a treatment room: once the child has done all of
// it (each room says when, in its header), in the same frame the room's dump
// reads "done": true, the patient (where the room shows one) smiles, confetti
// bursts over the patient, a praise line is spoken and the next button
// pulses. The praise waits for a voice line being spoken (patient::Voice) and
// is not played at all with the sound switched off. Nothing of it takes a
// touch, and it all belongs to the scene: a room left during it leaves the
// rest unsaid.
//
// One implementation for every room, configured by the room's table below;
// every room has a praise line of its own, so two rooms in a row never say
// the same one.
#pragma once

#include <optional>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace gw {
class Node;
class ParticleSystem;
}  // namespace gw

namespace patient {
class Patient;
class Voice;
}  // namespace patient

namespace treatment {

struct CelebrationLayout {
  const char* praise;  // the room's praise line (null: none)
  gw::Vec2 burstAt;    // design point of the confetti in the scene layer
  float burstScale;    // of the window stretch
};

extern const CelebrationLayout kPhase1Celebration;
extern const CelebrationLayout kPhase2Celebration;
extern const CelebrationLayout kPhase3Celebration;
extern const CelebrationLayout kPhase4Celebration;
extern const CelebrationLayout kTongueCelebration;
/// A room without a praise line of its own (confetti, face and next only).
extern const CelebrationLayout kQuietCelebration;

/// The confetti's particle file (white pieces) and the tints it is thrown in, one burst each.
inline constexpr const char* kConfetti = "Celebration_Confetti.plist";
inline constexpr gw::Color3B kConfettiTints[] = {
    {255, 90, 110}, {255, 205, 60}, {80, 190, 255}, {110, 220, 120}, {190, 120, 255}};
/// z of the confetti in the scene layer: over the patient, the tools and the tool bag, under the hint picture
/// and the settings bag (it takes no touch, so everything under it works as before).
inline constexpr int kConfettiZ = 30;

class Celebration {
 public:
  Celebration(gw::Node* scene, const CelebrationLayout& layout) : scene_(scene), layout_(layout) {}

  /// The room is done: confetti, praise through the voice (sound on only), the patient's happy face
  /// (null: none) and next pulsing (null: none). Only the first call does anything.
  void celebrate(patient::Voice& voice, patient::Patient* patient, gw::Node* nextButton);
  /// Whether the room has been done.
  bool done() const { return done_; }

  const CelebrationLayout& layout() const { return layout_; }
  /// The first of the confetti bursts once thrown (null before).
  gw::ParticleSystem* confetti = nullptr;

 private:
  gw::Node* scene_;
  const CelebrationLayout& layout_;
  bool done_ = false;
};

/// The sparkle burst of a step well done ("clean.plist"), added to the scene at z: at the point (engine
/// units; none: where the particle file puts it), scaled by sx and sy times the window stretch.
gw::ParticleSystem* sparkle(gw::Node* scene, std::optional<gw::Vec2> at, float sx, float sy, int z);

/// The next button (design scale 1) pulses forever: to design scale 1.05 in 0.15 s, back in 0.15 s.
void pulseNext(gw::Node* nextButton);

}  // namespace treatment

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

/// The confetti's particle file.
inline constexpr const char* kConfetti = "Celebration_Confetti.plist";
/// z of the confetti in the scene layer: over the patient and the tools, under bags, hints and settings.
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
  /// The confetti once it has burst (null before, or when its file cannot be read).
  gw::ParticleSystem* confetti = nullptr;

 private:
  gw::Node* scene_;
  const CelebrationLayout& layout_;
  bool done_ = false;
};

/// The next button (design scale 1) pulses forever: to design scale 1.05 in 0.15 s, back in 0.15 s.
void pulseNext(gw::Node* nextButton);

}  // namespace treatment

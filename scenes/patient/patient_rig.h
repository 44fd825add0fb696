// The patient of the treatment scenes that show the whole figure: separate
// sprites on four full-screen breathing layers (body, head, front, tools), so
// the face can be animated part by part and the mouth laid into the head.
//
// Build order (from the scene's initialiser): createLayers, createCharacterMethod,
// setCharacterMethod. The patient number is Which_Character, read at each call.
// The scene owns the nodes through its tree; the rig keeps plain pointers.
#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "scenes/patient/rig_layout.h"

namespace gw {
class Layer;
class Node;
class Sprite;
}  // namespace gw

namespace patient {

class PatientRig {
 public:
  /// A rig for the scene layer; with_small_character adds the x-ray scene's small patient.
  PatientRig(gw::Node* scene, bool with_small_character);

  /// Adds the four layers to the scene with their z-orders for the patient, each breathing.
  void createLayers();
  /// Creates the rig's sprites for Which_Character, all parked; nothing for a number outside 1-4.
  void createCharacterMethod();
  /// Puts every part at the patient's place and records the rest points.
  void setCharacterMethod();
  /// Plays the small patient's three-frame wave once (nothing for a number outside 1-4).
  void Small_Character_Animation();

  /// The sprite of a part, or null when it was not created.
  gw::Sprite* part(Part p) const { return parts_[static_cast<int>(p)]; }
  /// The layer that holds a part kind.
  gw::Layer* layer(Holder h) const;
  /// The scene layer the rig is built in.
  gw::Node* scene() const { return scene_; }

  gw::Sprite* bodyImage() const { return part(Part::Body); }
  gw::Sprite* hairImage() const { return part(Part::Hair); }
  gw::Sprite* faceImage() const { return part(Part::Face); }
  gw::Sprite* leftEar() const { return part(Part::LeftEar); }
  gw::Sprite* rightEar() const { return part(Part::RightEar); }
  gw::Sprite* eyeWhiteL() const { return part(Part::EyeWhiteL); }
  gw::Sprite* eyeWhiteR() const { return part(Part::EyeWhiteR); }
  gw::Sprite* eyeballL() const { return part(Part::EyeballL); }
  gw::Sprite* eyeballR() const { return part(Part::EyeballR); }
  gw::Sprite* eyeLidL() const { return part(Part::EyeLidL); }
  gw::Sprite* eyeLidR() const { return part(Part::EyeLidR); }
  gw::Sprite* eyebrowL() const { return part(Part::EyebrowL); }
  gw::Sprite* eyebrowR() const { return part(Part::EyebrowR); }
  gw::Sprite* noseImage() const { return part(Part::Nose); }
  gw::Sprite* mustacheImage() const { return part(Part::Mustache); }
  gw::Sprite* crown1() const { return part(Part::Crown1); }
  gw::Sprite* crown2() const { return part(Part::Crown2); }
  gw::Sprite* smallCharacter() const { return part(Part::SmallCharacter); }

  gw::Layer* bodyLayer = nullptr;
  gw::Layer* headLayer = nullptr;
  gw::Layer* frontLayer = nullptr;
  gw::Layer* toolLayer = nullptr;
  /// Rest point of each part, by RestIndex; zero until setCharacterMethod.
  std::array<gw::Vec2, kRestCount> restPositions{};

 private:
  gw::Node* scene_;
  bool with_small_character_;
  std::array<gw::Sprite*, kPartCount> parts_{};
};

/// The breathing every patient layer runs: scale to 1.0 in 1 s, to 1.01 in 1 s, forever.
void startBreathing(gw::Node* layer);

}  // namespace patient

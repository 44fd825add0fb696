// Where each patient's rig parts go: creation order, parent layer, z-order and
// the resting point of every part, for the four patients. Pure data; the rig
// (patient_rig.h) builds the sprites from it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "scenes/shared/names.h"

namespace patient {

/// The sprites of the rig. SmallCharacter exists only in the x-ray scene.
enum class Part : uint8_t {
  Body,
  SmallCharacter,
  Hair,
  Face,
  LeftEar,
  RightEar,
  EyeWhiteL,
  EyeWhiteR,
  EyeballL,
  EyeballR,
  EyeLidL,
  EyeLidR,
  EyebrowL,
  EyebrowR,
  Nose,
  Mustache,
  Crown1,
  Crown2,
};
inline constexpr int kPartCount = 18;

/// Which of the four full-screen layers carries a part.
enum class Holder : uint8_t { Body, Head, Front, Scene };

/// Indices of restPositions (3, 15 and 16 hold no part).
enum RestIndex : int {
  kRestBody = 0,
  kRestFace = 1,
  kRestHair = 2,
  kRestEyeWhiteL = 4,
  kRestEyeWhiteR = 5,
  kRestEyeballL = 6,
  kRestEyeballR = 7,
  kRestEyeLidL = 8,
  kRestEyeLidR = 9,
  kRestEyebrowL = 10,
  kRestEyebrowR = 11,
  kRestNose = 12,
  kRestLeftEar = 13,
  kRestRightEar = 14,
  kRestSpareA = 15,
  kRestSpareB = 16,
  kRestCrown1 = 17,
  kRestCrown2 = 18,
  kRestMustache = 19,
};
inline constexpr int kRestCount = 20;

/// The design position of every part; names::kParkingPoint = stays parked.
struct PartPlaces {
  gw::Vec2 body{}, smallCharacter{}, hair{}, face{}, leftEar{}, rightEar{};
  gw::Vec2 eyeWhiteL{}, eyeWhiteR{}, eyeballL{}, eyeballR{}, eyeLidL{}, eyeLidR{};
  gw::Vec2 eyebrowL{}, eyebrowR{}, nose{}, mustache{}, crown1{}, crown2{};

  /// The place of a part.
  const gw::Vec2& operator[](Part part) const;
  /// By the part's number, for walks over every part.
  const gw::Vec2& operator[](int part) const { return (*this)[static_cast<Part>(part)]; }
};

/// One patient's rig.
struct PatientLayout {
  int bodyLayerZ = 0;
  int headLayerZ = 0;
  std::array<Part, kPartCount> order{};  // creation order (drawing order among equal z)
  PartPlaces place{};
};

/// The layout of patient 1 to 4, or null for any other number.
const PatientLayout* patientLayout(uint32_t patient);

/// Holder layer of a part for the patient (nose, mustache and crowns depend on the patient).
Holder holderOf(Part part, uint32_t patient);
/// z-order of a part inside its holder (the mustache of patients 2 and 3 lies at 10, the small patient at 8).
int zOrderOf(Part part, uint32_t patient);
/// Image file of a part for the patient ("Char%d_Hair.png" ...).
std::string imageOf(Part part, uint32_t patient);
/// restPositions index a part is recorded at, if any.
std::optional<int> restIndexOf(Part part);

}  // namespace patient

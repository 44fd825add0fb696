/*
 * Answers, for a patient number and a part, where the part stands, which node holds it, its
 * z-order, its picture and its rest point slot. Places and creation order come from one table row
 * per patient, while pictures and rest slots come from tables indexed by the part's number. The
 * holder and z-order rules depend on each other: together they keep the nose and mustache visible
 * whichever of the head and front layers is on top. A new part needs an entry in every table, in
 * the same position as in the Part enumeration.
 */
#include "scenes/patient/rig_layout.h"
#include "scenes/shared/names.h"

#include <cstdio>

namespace patient {

namespace {

using P = Part;
// Marks a part the patient has no place for. Its sprite is still created, but setCharacterMethod
// leaves it at the parking point.
constexpr gw::Vec2 kParked = names::kParkingPoint;
constexpr gw::Vec2 kSmallPatient{384, 512};

// Patients 1, 3 and 4 build the face from the back forward; patient 2 puts its
// crowns and ears first and the brows under the eyes.
constexpr std::array<Part, kPartCount> kOrderCommon = {
    P::Body,      P::SmallCharacter, P::Hair,     P::Face,     P::LeftEar, P::RightEar,
    P::EyeWhiteL, P::EyeWhiteR,      P::EyeballL, P::EyeballR, P::EyeLidL, P::EyeLidR,
    P::EyebrowL,  P::EyebrowR,       P::Mustache, P::Nose,     P::Crown2,  P::Crown1};
// Each part must appear exactly once: a missing one would leave its sprite null, and a repeated
// one would create a second sprite and lose the pointer to the first. With the brows ahead of the
// eye whites, the eyes cover them where they overlap.
constexpr std::array<Part, kPartCount> kOrderPatient2 = {
    P::Body,     P::SmallCharacter, P::Crown2,   P::Crown1,   P::LeftEar,   P::RightEar,
    P::Hair,     P::Face,           P::EyebrowL, P::EyebrowR, P::EyeWhiteL, P::EyeWhiteR,
    P::EyeballL, P::EyeballR,       P::EyeLidL,  P::EyeLidR,  P::Nose,      P::Mustache};

// Row 0 is patient 1. Places are design units with y growing upward, as the brows at 738 above the
// eyes at 665 show. Whites, eyeballs and lids share one point per eye, except for patient 4, whose
// eyeballs sit 10 lower (710 against 720). The layer z-orders repeat the values that createLayers
// picks by patient number, so the two must be changed together.
constexpr std::array<PatientLayout, 4> kPatients = {{
    {.bodyLayerZ = 0,
     .headLayerZ = 0,
     .order = kOrderCommon,
     .place = {.body = {380, 271},
               .smallCharacter = kSmallPatient,
               .hair = {379, 485},
               .face = {380, 633},
               .leftEar = {108, 607},
               .rightEar = {653, 607},
               .eyeWhiteL = {295, 665},
               .eyeWhiteR = {467, 665},
               .eyeballL = {295, 665},
               .eyeballR = {467, 665},
               .eyeLidL = {295, 665},
               .eyeLidR = {467, 665},
               .eyebrowL = {297, 738},
               .eyebrowR = {455, 738},
               .nose = {381, 635},
               .mustache = {380, 580},
               .crown1 = {376, 898},
               .crown2 = {372, 900}}},
    {.bodyLayerZ = 2,
     .headLayerZ = 8,
     .order = kOrderPatient2,
     .place = {.body = {391, 276},
               .smallCharacter = kSmallPatient,
               .hair = {382, 462},
               .face = {371, 643},
               .leftEar = {104, 627},
               .rightEar = {665, 627},
               .eyeWhiteL = {280, 665},
               .eyeWhiteR = {470, 665},
               .eyeballL = {280, 665},
               .eyeballR = {470, 665},
               .eyeLidL = {280, 665},
               .eyeLidR = {470, 665},
               .eyebrowL = {276, 754},
               .eyebrowR = {465, 754},
               .nose = {374, 639},
               .mustache = {375, 589},
               .crown1 = kParked,
               .crown2 = {384, 758}}},
    {.bodyLayerZ = 0,
     .headLayerZ = 8,
     .order = kOrderCommon,
     .place = {.body = {384, 322},
               .smallCharacter = kSmallPatient,
               .hair = {372, 455},
               .face = {375, 630},
               .leftEar = {77, 631},
               .rightEar = {665, 631},
               .eyeWhiteL = {280, 680},
               .eyeWhiteR = {472, 680},
               .eyeballL = {280, 680},
               .eyeballR = {472, 680},
               .eyeLidL = {280, 680},
               .eyeLidR = {472, 680},
               .eyebrowL = {286, 759},
               .eyebrowR = {455, 759},
               .nose = {376, 652},
               .mustache = {375, 590},
               .crown1 = kParked,
               .crown2 = {343, 874}}},
    {.bodyLayerZ = 0,
     .headLayerZ = 0,
     .order = kOrderCommon,
     .place = {.body = {378, 229},
               .smallCharacter = kSmallPatient,
               .hair = {385, 450},
               .face = {374, 690},
               .leftEar = {77, 631},
               .rightEar = {665, 631},
               .eyeWhiteL = {265, 720},
               .eyeWhiteR = {485, 720},
               .eyeballL = {265, 710},
               .eyeballR = {485, 710},
               .eyeLidL = {265, 720},
               .eyeLidR = {485, 720},
               .eyebrowL = {279, 782},
               .eyebrowR = {479, 782},
               .nose = {375, 685},
               .mustache = {376, 603},
               .crown1 = kParked,
               .crown2 = {242, 786}}},
}};

// Indexed by Part. Each format must hold exactly one %u, because imageOf passes only the patient
// number. Lids start with frame 2 and brows with image 5, until an expression changes them.
constexpr std::array<const char*, kPartCount> kImageFormats = {"Character%u_BodyImage.png",
                                                               "Small_Character_%u_1.png",
                                                               "Char%u_Hair.png",
                                                               "Char%u_Face.png",
                                                               "Char%u_Left_Ear.png",
                                                               "Char%u_Right_Ear.png",
                                                               "Char%u_Eye_White_Part_L.png",
                                                               "Char%u_Eye_White_Part_R.png",
                                                               "Char%u_Eyeball_L.png",
                                                               "Char%u_Eyeball_R.png",
                                                               "Char%u_EyeClose2_L.png",
                                                               "Char%u_EyeClose2_R.png",
                                                               "Char%u_Eyebrow5_L.png",
                                                               "Char%u_Eyebrow5_R.png",
                                                               "Char%u_Nose.png",
                                                               "Char%u_Mustache.png",
                                                               "Char%u_Crown_1.png",
                                                               "Char%u_Crown_2.png"};

// Indexed by Part; -1 marks the small patient, which no expression moves and which therefore has
// no rest point.
constexpr std::array<int, kPartCount> kRestIndex = {kRestBody,      -1,
                                                    kRestHair,      kRestFace,
                                                    kRestLeftEar,   kRestRightEar,
                                                    kRestEyeWhiteL, kRestEyeWhiteR,
                                                    kRestEyeballL,  kRestEyeballR,
                                                    kRestEyeLidL,   kRestEyeLidR,
                                                    kRestEyebrowL,  kRestEyebrowR,
                                                    kRestNose,      kRestMustache,
                                                    kRestCrown1,    kRestCrown2};

// Maps a part's number to its named field, so the patient rows can be written with names and still
// be read in a loop. An entry out of order would silently give a part another one's place.
constexpr std::array<gw::Vec2 PartPlaces::*, kPartCount> kPlaceOf = {
    &PartPlaces::body,     &PartPlaces::smallCharacter, &PartPlaces::hair,      &PartPlaces::face,
    &PartPlaces::leftEar,  &PartPlaces::rightEar,       &PartPlaces::eyeWhiteL, &PartPlaces::eyeWhiteR,
    &PartPlaces::eyeballL, &PartPlaces::eyeballR,       &PartPlaces::eyeLidL,   &PartPlaces::eyeLidR,
    &PartPlaces::eyebrowL, &PartPlaces::eyebrowR,       &PartPlaces::nose,      &PartPlaces::mustache,
    &PartPlaces::crown1,   &PartPlaces::crown2};

// These are the patients whose head layer (z 8) lies above the front layer (z 6). On the front
// layer their nose and mustache would be hidden behind the face, so they go on the head and do not
// take part in the front layer's bounce.
bool noseOnHead(uint32_t patient) {
  return patient == 2 || patient == 3;
}

}  // namespace

// There is no range check, so the part must be a real one below kPartCount.
const gw::Vec2& PartPlaces::operator[](Part part) const {
  return this->*kPlaceOf[static_cast<int>(part)];
}

// Null tells the callers to build nothing. Zero has to be refused explicitly, since patient - 1
// would wrap around to a huge index. The row is constant data and stays valid for the whole run.
const PatientLayout* patientLayout(uint32_t patient) {
  if (patient < 1 || patient > 4) return nullptr;
  return &kPatients[patient - 1];
}

// The holder decides which breathing and bouncing a part shares. Patient 2's crowns go on the body
// layer at z 2 and so stay behind the head at z 8; the other patients wear them on the head.
Holder holderOf(Part part, uint32_t patient) {
  switch (part) {
    case Part::Body:
      return Holder::Body;
    case Part::SmallCharacter:
      return Holder::Scene;
    case Part::Nose:
    case Part::Mustache:
      return noseOnHead(patient) ? Holder::Head : Holder::Front;
    case Part::Crown1:
    case Part::Crown2:
      return patient == 2 ? Holder::Body : Holder::Head;
    default:
      return Holder::Head;
  }
}

int zOrderOf(Part part, uint32_t patient) {
  // This z counts among the scene's children: above the front layer at 6 and below the tools at
  // 15. For patients 2 and 3 it ties with the head at 8, and the small patient is on top because
  // it is added later.
  if (part == Part::SmallCharacter) return 8;
  // Inside the head layer the mouth sprites sit at z 5, so the mustache needs a higher value to
  // hang over the open mouth. For patients 1 and 4 the whole front layer is already above the
  // head, and 0 is enough.
  if (part == Part::Mustache && noseOnHead(patient)) return 10;
  return 0;
}

// For example, the left ear of patient 3 gives Char3_Left_Ear.png. The patient number is not
// checked here; createCharacterMethod has already refused numbers without a layout.
std::string imageOf(Part part, uint32_t patient) {
  char name[64];
  std::snprintf(name, sizeof name, kImageFormats[static_cast<int>(part)], patient);
  return name;
}

// Turns the table's -1 into an empty result, so a caller cannot use it as an array index by
// mistake.
std::optional<int> restIndexOf(Part part) {
  int index = kRestIndex[static_cast<int>(part)];
  if (index < 0) return std::nullopt;
  return index;
}

}  // namespace patient

/*
 * Answers where a part belongs, how high it lies, which picture it uses and where its rest point
 * is stored. Places, orders, file names and rest indices come from constant tables, while the
 * parent layer and z-order are worked out by small rules on the patient number. The rig asks these
 * functions for one part after another while it builds and places the sprites. Most tables are
 * indexed by the numeric value of Part, so its order and theirs must change together.
 */
#include "scenes/patient/rig_layout.h"
#include "scenes/shared/names.h"

#include <cstdio>

namespace patient {

namespace {

using P = Part;
// Marks a part the patient does not show: the sprite is still created, but setCharacterMethod
// leaves it at this point.
constexpr gw::Vec2 kParked = names::kParkingPoint;
constexpr gw::Vec2 kSmallPatient{384, 512};

// Patients 1, 3 and 4 build the face from the back forward; patient 2 puts its
// crowns and ears first and the brows under the eyes.
constexpr std::array<Part, kPartCount> kOrderCommon = {
    P::Body,      P::SmallCharacter, P::Hair,     P::Face,     P::LeftEar, P::RightEar,
    P::EyeWhiteL, P::EyeWhiteR,      P::EyeballL, P::EyeballR, P::EyeLidL, P::EyeLidR,
    P::EyebrowL,  P::EyebrowR,       P::Mustache, P::Nose,     P::Crown2,  P::Crown1};
// An order has to name every Part exactly once. The rig creates one sprite per entry, so a missing
// part would stay null, and a repeated one would add a second sprite and lose the pointer to the
// first.
constexpr std::array<Part, kPartCount> kOrderPatient2 = {
    P::Body,     P::SmallCharacter, P::Crown2,   P::Crown1,   P::LeftEar,   P::RightEar,
    P::Hair,     P::Face,           P::EyebrowL, P::EyebrowR, P::EyeWhiteL, P::EyeWhiteR,
    P::EyeballL, P::EyeballR,       P::EyeLidL,  P::EyeLidR,  P::Nose,      P::Mustache};

// Indexed by Part: Body, SmallCharacter, Hair, Face, LeftEar, RightEar,
// EyeWhiteL, EyeWhiteR, EyeballL, EyeballR, EyeLidL, EyeLidR, EyebrowL,
// EyebrowR, Nose, Mustache, Crown1, Crown2.
constexpr std::array<PatientLayout, 4> kPatients = {{
    {0,
     0,
     kOrderCommon,
     {{{380, 271},
       kSmallPatient,
       {379, 485},
       {380, 633},
       {108, 607},
       {653, 607},
       {295, 665},
       {467, 665},
       {295, 665},
       {467, 665},
       {295, 665},
       {467, 665},
       {297, 738},
       {455, 738},
       {381, 635},
       {380, 580},
       {376, 898},
       {372, 900}}}},
    {2,
     8,
     kOrderPatient2,
     {{{391, 276},
       kSmallPatient,
       {382, 462},
       {371, 643},
       {104, 627},
       {665, 627},
       {280, 665},
       {470, 665},
       {280, 665},
       {470, 665},
       {280, 665},
       {470, 665},
       {276, 754},
       {465, 754},
       {374, 639},
       {375, 589},
       kParked,
       {384, 758}}}},
    {0,
     8,
     kOrderCommon,
     {{{384, 322},
       kSmallPatient,
       {372, 455},
       {375, 630},
       {77, 631},
       {665, 631},
       {280, 680},
       {472, 680},
       {280, 680},
       {472, 680},
       {280, 680},
       {472, 680},
       {286, 759},
       {455, 759},
       {376, 652},
       {375, 590},
       kParked,
       {343, 874}}}},
    {0,
     0,
     kOrderCommon,
     {{{378, 229},
       kSmallPatient,
       {385, 450},
       {374, 690},
       {77, 631},
       {665, 631},
       {265, 720},
       {485, 720},
       {265, 710},
       {485, 710},
       {265, 720},
       {485, 720},
       {279, 782},
       {479, 782},
       {375, 685},
       {376, 603},
       kParked,
       {242, 786}}}},
}};

// Indexed by Part. Every entry holds exactly one %u for the patient number, which imageOf fills
// in: Part::Hair for patient 3 gives Char3_Hair.png.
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

// Translates Part to RestIndex, since the two are numbered differently: Face is part 3 but rest
// index 1, and LeftEar is part 4 but rest index 13. The -1 belongs to SmallCharacter, which has no
// rest point.
constexpr std::array<int, kPartCount> kRestIndex = {kRestBody,      -1,
                                                    kRestHair,      kRestFace,
                                                    kRestLeftEar,   kRestRightEar,
                                                    kRestEyeWhiteL, kRestEyeWhiteR,
                                                    kRestEyeballL,  kRestEyeballR,
                                                    kRestEyeLidL,   kRestEyeLidR,
                                                    kRestEyebrowL,  kRestEyebrowR,
                                                    kRestNose,      kRestMustache,
                                                    kRestCrown1,    kRestCrown2};

// These are the patients whose head layer is created at z 8, above the front layer at 6. A nose on
// the front layer would be covered by the face there, so it goes on the head instead. For patients
// 1 and 4 the head is at 0 and the front layer lies above it.
bool noseOnHead(uint32_t patient) {
  return patient == 2 || patient == 3;
}

}  // namespace

// Patient numbers start at 1 and the table at 0, so patient 4 is entry 3. The pointer leads into
// constant data that lasts for the whole program, and nobody has to free it.
const PatientLayout* patientLayout(uint32_t patient) {
  if (patient < 1 || patient > 4) return nullptr;
  return &kPatients[patient - 1];
}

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
      // Patient 2's body layer is at z 2 and the head layer at 8, so crowns on the body are drawn
      // behind the hair and face.
      return patient == 2 ? Holder::Body : Holder::Head;
    default:
      return Holder::Head;
  }
}

int zOrderOf(Part part, uint32_t patient) {
  if (part == Part::SmallCharacter) return 8;
  // The mouth sprites are in the same head layer at z 5, so 10 lifts the mustache above them.
  // Patients 1 and 4 need no such value, because their mustache is on the front layer, above the
  // whole head.
  if (part == Part::Mustache && noseOnHead(patient)) return 10;
  return 0;
}

std::string imageOf(Part part, uint32_t patient) {
  char name[64];
  // The number is not checked against 1 to 4: any value gives a name, whether or not such a
  // picture exists. The buffer holds the longest pattern with any 32-bit number.
  std::snprintf(name, sizeof name, kImageFormats[static_cast<int>(part)], patient);
  return name;
}

std::optional<int> restIndexOf(Part part) {
  int index = kRestIndex[static_cast<int>(part)];
  // Turning -1 into an empty optional keeps callers from using it as an array index.
  if (index < 0) return std::nullopt;
  return index;
}

}  // namespace patient

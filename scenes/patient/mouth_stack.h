// The open mouth laid into the patient's head: a stack of sprites, all children
// of the head layer at z 5 in creation order (later on top), so they breathe
// with the head. The phases show, hide, move and re-texture them.
//
// The stack varies by scene through a MouthLayout: the examination and rinse
// scenes differ in one dirt spot and the pulled tooth; the brushing scene drops
// the side swellings and the dirt and puts germs in their place (added by its
// own callback at that point of the order).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/base/geometry.h"

namespace gw {
class Node;
class Sprite;
}  // namespace gw

namespace patient {

struct MouthLayout {
  float waterY;                         // design y of the water surface
  bool sideSwellings;                   // swellings 1 and 3 exist
  std::span<const gw::Vec2> dirtSpots;  // final places of the dirt spots (none: no spots)
  bool toothPulled;                     // the tooth to remove starts hidden
};

/// The examination scene's mouth.
extern const MouthLayout kExaminationMouth;
/// The rinse scene's mouth (dirt spot 1 sits 10 higher; the tooth is gone).
extern const MouthLayout kRinseMouth;
/// The brushing scene's mouth (no side swellings, no dirt; germs come from the scene).
extern const MouthLayout kBrushingMouth;

/// Picture of dirt spot k (1-based).
std::string dirtImage(size_t k);
/// The patient's top skin at rest (its picture before and after the wrapping).
std::string topSkinImage(uint32_t patient);

/// Where the dirt spots are created before they are moved to their places.
inline constexpr gw::Vec2 kDirtSpotStart{526, 444};

class MouthStack {
 public:
  /// Adds the middle of the stack (between the swellings and the lower skin); head is the parent.
  using MiddleParts = std::function<void(gw::Node* head)>;

  /// Builds the stack in head for the layout and starts its running actions; middle (optional) adds
  /// the scene's own parts after the last swelling and the dirt spots.
  void Create_Mouth_Layer(gw::Node* head, const MouthLayout& layout, const MiddleParts& middle = {});

  gw::Sprite* skinArea = nullptr;
  gw::Sprite* mouthInside = nullptr;
  gw::Sprite* tongue = nullptr;
  gw::Sprite* tongueDirt = nullptr;
  gw::Sprite* mouthWater = nullptr;
  gw::Sprite* swelling1 = nullptr;  // null without side swellings
  gw::Sprite* swelling2 = nullptr;
  gw::Sprite* swelling3 = nullptr;         // null without side swellings
  std::array<gw::Sprite*, 6> dirtSpots{};  // nulls without dirt
  gw::Sprite* skinAreaB = nullptr;
  gw::Sprite* upperTeeth = nullptr;
  gw::Sprite* toothToRemove = nullptr;
  gw::Sprite* topSkin = nullptr;
};

/// z-order of every sprite of the stack inside the head layer.
inline constexpr int kMouthZ = 5;

}  // namespace patient

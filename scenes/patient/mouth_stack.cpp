/*
 * Builds the mouth as a pile of sprites under the head node and starts their idle motion. A
 * MouthLayout picks what differs between scenes: water height, side swellings, dirt spots and
 * whether the tooth is gone. The parts share one z value, so the order of the add calls matters;
 * the caller's own parts go in through a callback between the dirt and the teeth.
 */
#include "scenes/patient/mouth_stack.h"

#include "app/shell/design.h"
#include "app/shell/globals.h"
#include "engine/base/ref_string.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/stage.h"

namespace patient {

namespace {

constexpr std::array<gw::Vec2, 6> kExaminationDirt = {
    {{235, 394}, {255, 455}, {316, 355}, {454, 365}, {505, 388}, {449, 445}}};
// Differs from the examination spots only in the first one, 10 units higher in y (404 instead of
// 394).
constexpr std::array<gw::Vec2, 6> kRinseDirt = {
    {{235, 404}, {255, 455}, {316, 355}, {454, 365}, {505, 388}, {449, 445}}};

gw::Sprite* add(gw::Node* head, const char* file, gw::Vec2 at) {
  return stage::addSprite(head, file, at, kMouthZ, 0);
}

// Up and down with the breath of the jaw: 3 s period.
void bob(gw::Sprite* s) {
  // The targets are absolute, so this suits only parts that belong at x 382.
  moves::run(s, moves::forever(moves::sequence({moves::moveTo(1.5f, stage::at({382, 345})),
                                                moves::moveTo(1.5f, stage::at({382, 350}))})));
}

void pulse(gw::Sprite* s) {
  moves::run(s, moves::forever(moves::sequence(
                    {moves::scaleTo(2, design::uniform(0.97f)), moves::scaleTo(2, design::uniform(1.0f))})));
}

}  // namespace

// k counts from 1: the spot at index 0 uses Character_Dirt_1.png.
std::string dirtImage(size_t k) {
  return gw::formatText("Character_Dirt_%zu.png", k);
}

std::string topSkinImage(uint32_t patient) {
  return gw::formatText("Character%u_Top_Skin_Default.png", patient);
}

const MouthLayout kExaminationMouth{291, true, kExaminationDirt, false};
const MouthLayout kRinseMouth{291, true, kRinseDirt, true};
const MouthLayout kBrushingMouth{290, false, {}, true};

// With no head it returns at once and leaves the sprite members as they were.
void MouthStack::Create_Mouth_Layer(gw::Node* head, const MouthLayout& layout, const MiddleParts& middle) {
  if (!head) return;
  skinArea = add(head, "Character_Skin_Area.png", {384, 399});
  mouthInside = add(head, "Character_Mouth_Inside.png", {384, 399});
  tongue = add(head, "Character_Tongue.png", {382, 350});
  bob(tongue);
  tongueDirt = add(head, "Character_Tongue_Dirt.png", {382, 350});
  // Started together with the tongue's, from the same place, so the dirt stays on the tongue.
  bob(tongueDirt);

  mouthWater = add(head, "Character_Water.png", {382, layout.waterY});
  mouthWater->setAnchorPoint({0.5f, 0.1f});
  // Scale 0 keeps the water unseen until something scales it up, which then grows it from the
  // anchor point.
  mouthWater->setScale(design::uniform(0));

  if (layout.sideSwellings) {
    swelling1 = add(head, "Character_Swelling_1.png", {264, 442});
    swelling1->setAnchorPoint({0.1f, 0.6f});
    pulse(swelling1);
  }
  swelling2 = add(head, "Character_Swelling_2.png", {385, 481});
  swelling2->setAnchorPoint({0.5f, 0.9f});
  // The first leg turns 5 degrees from upright, later ones 10 between -5 and 5, about the anchor
  // set above.
  moves::run(swelling2,
             moves::forever(moves::sequence({moves::rotateTo(1.5f, -5), moves::rotateTo(1.5f, 5)})));
  if (layout.sideSwellings) {
    swelling3 = add(head, "Character_Swelling_3.png", {526, 444});
    swelling3->setAnchorPoint({0.8f, 0.6f});
    pulse(swelling3);
  }

  // The shorter of the two lists sets the count; with no spots in the layout, as for brushing,
  // both loops do nothing.
  for (size_t i = 0; i < layout.dirtSpots.size() && i < dirtSpots.size(); ++i) {
    dirtSpots[i] = add(head, dirtImage(i + 1).c_str(), kDirtSpotStart);
  }
  for (size_t i = 0; i < layout.dirtSpots.size() && i < dirtSpots.size(); ++i)
    dirtSpots[i]->setPosition(stage::at(layout.dirtSpots[i]));

  // Parts added here come after the dirt and before the teeth and top skin; an empty callback is
  // skipped.
  if (middle) middle(head);

  skinAreaB = add(head, "Character_4_Skin-Area.png", {384, 401});
  upperTeeth = add(head, "Character_1_Dent_upside.png", {384, 401});
  toothToRemove = add(head, "Character_1_Dent_to_Remove.png", {251, 348});
  topSkin = add(head, topSkinImage(Which_Character).c_str(), {378, 405});
  // A pulled tooth is created all the same and only hidden, so toothToRemove is set in every
  // layout.
  if (layout.toothPulled) toothToRemove->setVisible(false);
}

}  // namespace patient

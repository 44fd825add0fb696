/*
 * Builds the patient's figure on four layers and records where each part rests. Sprites are first
 * created at a parking point in the patient's drawing order, then moved to their places, and the
 * positions they end up with become the rest points that expressions and eye movements start from.
 * Layers must exist before the sprites, and the sprites before the placing step. Which_Character
 * has to stay the same throughout, or parts of one patient would get another's places.
 */
#include "scenes/patient/patient_rig.h"

#include <cstdio>

#include "app/shell/globals.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/stage.h"

namespace patient {

namespace {

// Layers with equal z draw in the order they were added, so for patients 1 and 4 the head at z 0
// still covers the body at z 0.
gw::Layer* addLayer(gw::Node* scene, int z) {
  gw::Layer* layer = gw::Layer::create();
  scene->addChild(layer, 0);
  layer->setPosition(0, 0);
  if (z != 0) scene->reorderChild(layer, z);
  startBreathing(layer);
  return layer;
}

}  // namespace

void startBreathing(gw::Node* layer) {
  // One breath takes 2 s and grows the layer by 1 percent.
  moves::run(layer, moves::forever(moves::sequence({moves::scaleTo(1, 1.0f), moves::scaleTo(1, 1.01f)})));
}

PatientRig::PatientRig(gw::Node* scene, bool with_small_character)
    : scene_(scene), with_small_character_(with_small_character) {}

void PatientRig::createLayers() {
  const uint32_t who = Which_Character;
  bodyLayer = addLayer(scene_, who == 2 ? 2 : 0);
  // For patients 2 and 3 the head at 8 lies above the front layer at 6; for the others it lies
  // below. holderOf relies on this when it picks the layer for the nose and mustache.
  headLayer = addLayer(scene_, who == 2 || who == 3 ? 8 : 0);
  frontLayer = addLayer(scene_, 6);
  toolLayer = addLayer(scene_, 15);
  // They breathe with still contents: each is drawn as one kept picture.
  for (gw::Layer* still : {bodyLayer, headLayer, frontLayer}) still->setFlattened(true);
}

// Returns null for Holder::Scene, which has no layer of its own; createCharacterMethod uses the
// scene node instead.
gw::Layer* PatientRig::layer(Holder h) const {
  switch (h) {
    case Holder::Body:
      return bodyLayer;
    case Holder::Head:
      return headLayer;
    case Holder::Front:
      return frontLayer;
    case Holder::Scene:
      break;
  }
  return nullptr;
}

void PatientRig::createCharacterMethod() {
  const uint32_t who = Which_Character;
  const PatientLayout* layout = patientLayout(who);
  if (!layout || !bodyLayer) return;
  // Most parts share z 0 in their layer, so this order decides which covers which.
  for (Part p : layout->order) {
    if (p == Part::SmallCharacter && !with_small_character_) continue;
    gw::Node* parent = holderOf(p, who) == Holder::Scene ? scene_ : layer(holderOf(p, who));
    gw::Sprite* sprite = stage::sprite(imageOf(p, who));
    parent->addChild(sprite, zOrderOf(p, who), 0);
    stage::stretch(sprite);
    // The small patient gets its final place here, hidden, because setCharacterMethod passes over
    // it.
    if (p == Part::SmallCharacter) {
      sprite->setPosition(stage::at(layout->place[static_cast<int>(p)]));
      sprite->setVisible(false);
    } else {
      sprite->setPosition(stage::at(names::kParkingPoint));
    }
    parts_[static_cast<int>(p)] = sprite;
  }
}

void PatientRig::setCharacterMethod() {
  const PatientLayout* layout = patientLayout(Which_Character);
  if (!layout) return;
  for (int i = 0; i < kPartCount; ++i) {
    Part p = static_cast<Part>(i);
    gw::Sprite* sprite = parts_[i];
    if (!sprite || p == Part::SmallCharacter) continue;
    if (layout->place[i] != names::kParkingPoint) sprite->setPosition(stage::at(layout->place[i]));
  }
  // Runs after all parts are placed. A part without a place, such as crown 1 of patient 2, records
  // the parking point as its rest.
  for (int i = 0; i < kPartCount; ++i) {
    if (!parts_[i]) continue;
    if (auto index = restIndexOf(static_cast<Part>(i))) restPositions[*index] = parts_[i]->position();
  }
}

void PatientRig::Small_Character_Animation() {
  const uint32_t who = Which_Character;
  gw::Sprite* small = smallCharacter();
  if (!small || who < 1 || who > 4) return;
  std::vector<std::string> files;
  // Ends on frame 1, the picture the sprite was created with; three frames of 0.15 s take 0.45 s.
  for (int frame : {1, 2, 1}) {
    char name[48];
    std::snprintf(name, sizeof name, "Small_Character_%u_%d.png", who, frame);
    files.emplace_back(name);
  }
  moves::run(small, moves::frames(files, 0.15f));
}

}  // namespace patient

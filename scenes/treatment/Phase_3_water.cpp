// Phase_3's water tools: the shower fills the mouth and the water remover
// drains it, both through the level of the mouth's water (its uniform scale),
// changed once a frame while the tool is held in its zone.
#include "app/shell/design.h"
#include "engine/base/log.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "scenes/treatment/Phase_3.h"
#include "scenes/treatment/phase3_layout.h"

using namespace phase3;

namespace {

/// Whether the point lies strictly inside the zone (design bounds, converted to the window).
bool inside(gw::Vec2 p, const Zone& zone) {
  const gw::Vec2 low = stage::at({zone.left, zone.bottom}), high = stage::at({zone.right, zone.top});
  return p.x > low.x && p.x < high.x && p.y > low.y && p.y < high.y;
}

}  // namespace

float Phase_3::waterLevel() const {
  return patient.mouth.mouthWater ? patient.mouth.mouthWater->scale() : 0;
}

void Phase_3::setWaterLevel(double level) {
  if (patient.mouth.mouthWater) patient.mouth.mouthWater->setScale(static_cast<float>(level));
}

void Phase_3::Water_In() {
  const double full = design::uniform(1);
  if (waterLevel() <= full) {
    setWaterLevel(waterLevel() + kWaterStep * full);
    return;
  }
  stage::cancel(this, kWaterInKey);
}

void Phase_3::Water_Out() {
  if (waterLevel() >= 0) {
    setWaterLevel(waterLevel() - kWaterStep * design::uniform(1));
    gw::log("Scalling = %f ", waterLevel());
    return;
  }
  stage::cancel(this, kWaterOutKey);
}

void Phase_3::moveShower() {
  if (!(touchPoint.y < stage::at({0, kShowerCarryTop}).y)) return;
  shower->setPosition(touchPoint);
  showerParticles->setPosition(touchPoint + stage::at(kStreamOffset));
  if (!inside(touchPoint, kShowerZone)) {
    sound::pauseEffect(showerSoundId);
    loopSoundArmed = true;
    showerParticles->setVisible(false);
    stage::cancel(this, kWaterInKey);
    return;
  }
  sound::resumeEffect(showerSoundId);
  showerParticles->setVisible(true);
  stage::every(this, kWaterInKey, 0, [this] { Water_In(); });
  if (waterLevel() >= design::uniform(1) && fillBurstReady && patient.mouth.mouthWater) {
    sparkle(patient.mouth.mouthWater->position(), 2);
    fillBurstReady = false;
    drainBurstReady = true;
  }
}

void Phase_3::moveWaterRemover() {
  if (!(touchPoint.y < stage::at({0, kRemoverCarryTop}).y)) return;
  waterRemover->setPosition(touchPoint);
  if (!inside(touchPoint, kRemoverZone)) {
    sound::pauseEffect(vacuumSoundId);
    loopSoundArmed = true;
    stage::cancel(this, kWaterOutKey);
    return;
  }
  sound::resumeEffect(vacuumSoundId);
  stage::every(this, kWaterOutKey, 0, [this] { Water_Out(); });
  // Relative to a full mouth, so the burst comes at the same fill in every window.
  if (static_cast<double>(waterLevel()) <= kNearlyEmpty * design::uniform(1) && drainBurstReady &&
      patient.mouth.mouthWater) {
    sparkle(patient.mouth.mouthWater->position(), 2);
    drainBurstReady = false;
    fillBurstReady = true;
  }
}

#include "scenes/treatment/celebration.h"

#include "app/shell/design.h"
#include "app/shell/globals.h"
#include "engine/nodes/particle_system.h"
#include "scenes/patient/patient.h"
#include "scenes/patient/voice.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/stage.h"

namespace treatment {

// Over the patient's head in the chair rooms (their layer sits 80 lower, so these are the patient's own
// points), over the mouth in the close-ups.
const CelebrationLayout kPhase1Celebration{"Praise_Great_Job.mp3", {384, 720}, 1.0f};
const CelebrationLayout kPhase2Celebration{"Praise_Fantastic.mp3", {384, 700}, 1.0f};
const CelebrationLayout kPhase3Celebration{"Praise_All_Clean.mp3", {384, 720}, 1.0f};
const CelebrationLayout kPhase4Celebration{"Praise_Super_Smile.mp3", {384, 720}, 1.0f};
const CelebrationLayout kTongueCelebration{"Praise_Well_Done.mp3", {384, 700}, 1.0f};
const CelebrationLayout kQuietCelebration{nullptr, {384, 720}, 1.0f};

void pulseNext(gw::Node* nextButton) {
  if (!nextButton) return;
  moves::run(nextButton, moves::forever(moves::sequence({moves::scaleTo(0.15f, design::uniform(1.05f)),
                                                         moves::scaleTo(0.15f, design::uniform(1.0f))})));
}

void Celebration::celebrate(patient::Voice& voice, patient::Patient* patient, gw::Node* nextButton) {
  if (done_) return;
  done_ = true;
  if (patient) patient->happyExpression();
  // The white confetti thrown at once in each of the tints.
  for (const gw::Color3B& tint : kConfettiTints) {
    gw::ParticleSystem* burst = gw::ParticleSystem::create(kConfetti);  // empty when unreadable (logged)
    burst->setColor(tint);
    burst->setPosition(stage::at(layout_.burstAt));
    burst->setScale(layout_.burstScale * design::stretchX(), layout_.burstScale * design::stretchY());
    scene_->addChild(burst, kConfettiZ);
    if (!confetti) confetti = burst;
  }
  if (music != 0 && layout_.praise) voice.say(layout_.praise);
  pulseNext(nextButton);
}

gw::ParticleSystem* sparkle(gw::Node* scene, std::optional<gw::Vec2> at, float sx, float sy, int z) {
  gw::ParticleSystem* sparkles = gw::ParticleSystem::create("clean.plist");
  if (at) sparkles->setPosition(*at);
  sparkles->setScale(sx * design::stretchX(), sy * design::stretchY());
  scene->addChild(sparkles, z);
  return sparkles;
}

}  // namespace treatment

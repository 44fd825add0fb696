// Phase_4's germs (twitching in the mouth until a tap bursts them) and its
// foam (invisible bubbles over the teeth that brushing fills and rinsing
// empties).
#include <cstdio>
#include <string>
#include <vector>

#include "app/shell/design.h"
#include "engine/base/random.h"
#include "engine/nodes/sprite.h"
#include "scenes/patient/mouth_stack.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "scenes/treatment/Phase_4.h"

using namespace phase4;

namespace {

// Eight quick scale steps after the germ's own pause, forever.
void twitch(gw::Sprite* germ, float pause) {
  moves::Act steps[kGermTwitches];
  for (int k = 0; k < kGermTwitches; ++k)
    steps[k] = moves::scaleTo(kGermTwitch, design::uniform(k % 2 == 0 ? 0.9f : 1.0f));
  moves::run(germ, moves::forever(moves::sequence({moves::delay(pause), steps[0], steps[1], steps[2],
                                                   steps[3], steps[4], steps[5], steps[6], steps[7]})));
}

// Blast 1 to 4 twice each, blast 5 three times.
std::vector<std::string> blastFrames() {
  std::vector<std::string> files;
  for (int image = 1; image <= 5; ++image) {
    const int times = image == 5 ? 3 : 2;
    for (int k = 0; k < times; ++k) files.push_back("playarea_gems_blast_" + std::to_string(image) + ".png");
  }
  return files;
}

}  // namespace

void Phase_4::addGerms(gw::Node* head) {
  for (int i = 0; i < kGermCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Main_Germs_%d.png", i + 1);
    germs[i] = stage::addSprite(head, name, kGermStart, patient::kMouthZ);
    twitch(germs[i], kGermPulseDelays[i]);
  }
  const auto& layout = kGermLayouts[gw::random32() & 3];
  for (int i = 0; i < kGermCount; ++i) germs[i]->setPosition(stage::at({layout[i].x, layout[i].y}));
}

void Phase_4::addFoam() {
  gw::Node* head = patient.rig.headLayer;
  if (!head) return;
  for (gw::Sprite*& bubble : foamBubbles) {
    bubble = stage::addSprite(head, "brushbubble3_ipad.png", kBubbleStart, patient::kMouthZ);
    bubble->setOpacity(0);
    // Each bubble breathes at its own pace: steps of 0 s or 1 s.
    const float step = static_cast<float>(gw::random32() & 1);
    moves::run(bubble, moves::forever(moves::sequence({moves::scaleTo(step, design::uniform(kBubbleSmall)),
                                                       moves::scaleTo(step, design::uniform(1))})));
  }
  for (int i = 0; i < kBubbleCount; ++i) foamBubbles[i]->setPosition(stage::at(kBubblePlaces[i]));
}

void Phase_4::hitGerms() {
  // Overlapping germs under one finger all burst.
  for (int i = 0; i < kGermCount; ++i)
    if (germs[i] && germs[i]->boundingBox().containsPoint(touchPoint)) burstGerm(i);
}

void Phase_4::burstGerm(int index) {
  switch (gw::random32() % 10) {
    case 0:
      patient.happyExpression();
      break;
    case 1:
      patient.rightEyeCloseExpression();
      break;
    case 2:
      patient.leftEyeCloseExpression();
      break;
    case 3:
      patient.tiredExpression();
      break;
    default:
      break;  // most bursts pass without a face
  }
  gw::Sprite* germ = germs[index];
  sound::effect("GermsMoveKill.mp3");
  stage::changeImage(germ, "playarea_gems_blast_1.png");
  germ->setColor(kGermTints[index]);
  ++germHits;
  // The twitch keeps running; the germ leaves the screen after its blast.
  moves::run(germ,
             moves::sequence({moves::frames(blastFrames(), kBlastFrame), moves::moveTo(0.001f, kGermGone)}));
  if (germHits > kGermRewardAfter && patient.mouth.tongueDirt)
    sparkle(patient.mouth.tongueDirt->position(), 3, 2);
  germsBurst[index] = true;
  celebrateWhenDone();
}

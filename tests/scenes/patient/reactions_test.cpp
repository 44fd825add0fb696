/*
 * Checks how the patient answers touches: the eyeballs follow a finger, and a double tap brings a
 * wince, sometimes with a cry. faceIsNormal links the two, since the eyes hold still until the
 * face is back to normal after an expression. The wince also stops the random faces and the
 * breathing of every layer but the body. Taps come through a simulated finger or straight through
 * xtDoubleTapGesture(), whose result tells whether the tap was taken.
 */
#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/nodes/layer.h"
#include "scenes/patient/patient.h"
#include "scenes/shared/stage.h"
#include "support/patient_fixture.h"

namespace {

using patient::Patient;

class ReactionTest : public gwtest::PatientSceneTest {};

// A touch is stored 80 higher than the engine point (the scene layer sits 80 lower).
constexpr gw::Vec2 kShift{0, 80};

TEST_F(ReactionTest, EyesGlanceAtATouchFollowItAndLookBack) {
  gwtest::FrameScene* scene = run(2);
  Patient& p = scene->patient;
  const gw::Vec2 restL = p.rig.restPositions[patient::kRestEyeballL];
  const gw::Vec2 restR = p.rig.restPositions[patient::kRestEyeballR];
  gwtest::Finger finger;
  const gw::Vec2 down{100, 200}, moved{600, 900};

  finger.down(down);
  EXPECT_EQ(scene->touchPoint, down + kShift);
  advance(0.25f);
  // The glance goes 4% of the way from rest to the stored touch point, and a later move 4.4%,
  // again from rest. The left eyeball rests at x 280, so it goes to 280 + (100 - 280) * 0.04 =
  // 272.8, then to 280 + (600 - 280) * 0.044 = 294.08.
  EXPECT_NEAR(p.rig.eyeballL()->position().x, restL.x + (down.x - restL.x) * 0.04f, 1e-3);
  EXPECT_NEAR(p.rig.eyeballR()->position().y, restR.y + (down.y + 80 - restR.y) * 0.04f, 1e-3);

  finger.move(moved);
  // At once, without waiting for a frame.
  EXPECT_NEAR(p.rig.eyeballL()->position().x, restL.x + (moved.x - restL.x) * 0.044f, 1e-3);
  EXPECT_NEAR(p.rig.eyeballR()->position().y, restR.y + (moved.y + 80 - restR.y) * 0.044f, 1e-3);

  finger.up();
  advance(0.25f);
  EXPECT_EQ(p.rig.eyeballL()->position(), restL);
  EXPECT_EQ(p.rig.eyeballR()->position(), restR);
}

TEST_F(ReactionTest, EyesStayStillDuringAnExpression) {
  gwtest::FrameScene* scene = run(1);
  Patient& p = scene->patient;
  p.hitExpression();
  advance(0.2f);
  const gw::Vec2 before = p.rig.eyeballL()->position();
  gwtest::Finger finger;
  finger.down({700, 100});
  finger.move({10, 1000});
  advance(0.3f);
  EXPECT_EQ(p.rig.eyeballL()->position(), before);
  finger.up();
  advance(0.5f);  // 1 s after the hit the face is normal again and the eyes follow
  finger.down({700, 100});
  finger.move({10, 1000});
  EXPECT_NE(p.rig.eyeballL()->position(), before);
}

struct TapCase {
  const char* what;
  gw::Vec2 at;  // engine point of the taps
  bool reacts;
};

// A tap at y 1000 is stored as 1080, above the 1024 high layer, and misses the box; 500 becomes
// 580 and hits.
TEST_F(ReactionTest, DoubleTapInsideTheHeadBoxMakesThePatientWince) {
  const TapCase cases[] = {
      {"middle of the screen", {384, 500}, true},
      {"low on the screen", {384, 10}, true},
      {"top 80 units: outside once shifted", {384, 1000}, false},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.what);
    gwtest::FrameScene* scene = run(1);
    Patient& p = scene->patient;
    gw::LogCapture log;
    gwtest::Finger finger;
    finger.down(c.at);
    step();
    finger.up();
    advance(0.1f);
    finger.down(c.at);
    step();
    finger.up();
    advance(0.3f);  // the gesture layer reports the double tap 0.25 s after the first tap
    EXPECT_EQ(log.count("double tap"), c.reacts ? 1 : 0);
    EXPECT_EQ(p.faceIsNormal, c.reacts ? 0 : 1);
    // The head's one action is its breathing, which a wince stops and a missed tap leaves running.
    EXPECT_EQ(p.rig.headLayer->numberOfRunningActions(), c.reacts ? 0u : 1u);
  }
}

TEST_F(ReactionTest, AfterADoubleTapOnlyTheBodyBreathes) {
  gwtest::FrameScene* scene = run(1);
  Patient& p = scene->patient;
  advance(0.5f);
  p.rig.frontLayer->setPosition(3, 4);
  ASSERT_TRUE(p.xtDoubleTapGesture({384, 600}));
  for (gw::Node* layer : {(gw::Node*)p.rig.headLayer, (gw::Node*)p.rig.toolLayer}) {
    EXPECT_EQ(layer->position(), gw::Vec2(0, 0));
    EXPECT_EQ(layer->numberOfRunningActions(), 0u);
  }
  EXPECT_FALSE(stage::pending(scene, "RandomExpression"));
  EXPECT_EQ(p.rig.eyeballL()->position(), p.rig.restPositions[patient::kRestEyeballL]);
  // The head's scale freezes wherever the breath had got to, so it is compared with itself and not
  // with 1.
  const float head = p.rig.headLayer->scaleX();
  const float body = p.rig.bodyLayer->scaleX();
  advance(0.9f);
  EXPECT_EQ(p.rig.headLayer->scaleX(), head);
  EXPECT_NE(p.rig.bodyLayer->scaleX(), body);
  // The front layer's hit bounce and the return to normal still move it; it does not breathe again.
  advance(3);
  EXPECT_EQ(p.rig.frontLayer->numberOfRunningActions(), 0u);
  EXPECT_EQ(p.rig.headLayer->numberOfRunningActions(), 0u);
}

TEST_F(ReactionTest, TheCryComesOnADrawOfOneInThree) {
  startAudioLog();
  int expected = 0;
  for (uint32_t seed = 1; seed < 16; ++seed) {
    gwtest::FrameScene* scene = run(1);
    // Seeding follows the building of the scene here, so the gesture's own draw comes first.
    // expected is a running total, as the audio log gathers the calls of all rounds.
    gw::seedRandom(seed);
    expected += gw::random32() % 3 == 1;
    gw::seedRandom(seed);
    ASSERT_TRUE(scene->patient.xtDoubleTapGesture({384, 600}));
    EXPECT_EQ(scene->patient.faceIsNormal, 0);  // the wince comes every time
    EXPECT_EQ(audioCalls("play ouch_sound.mp3"), expected);
  }
  // Without both outcomes among the 15 seeds the loop would prove nothing about the draw.
  EXPECT_GT(expected, 0);
  EXPECT_LT(expected, 15);
}

TEST_F(ReactionTest, AGuardCanRefuseTheDoubleTap) {
  bool guard = true;
  gwtest::FrameConfig config;
  // The lambda holds guard by reference, so setting it to false below opens the gesture without a
  // new scene.
  config.ignoreDoubleTap = [&] { return guard; };
  gwtest::FrameScene* scene = run(1, config);
  gw::LogCapture log;
  EXPECT_FALSE(scene->patient.xtDoubleTapGesture({384, 600}));
  EXPECT_FALSE(log.contains("double tap"));
  EXPECT_EQ(scene->patient.rig.headLayer->numberOfRunningActions(), 1u);
  guard = false;
  EXPECT_TRUE(scene->patient.xtDoubleTapGesture({384, 600}));
}

}  // namespace

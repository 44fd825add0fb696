/*
 * Checks the patient's facial expressions against tables of expected poses. The tests build a
 * scene, play expressions on its patient, move time on by hand and then read positions, scales and
 * image names from the rig. Timing ties them together: an expression's moves are over by 0.7 s and
 * the return to normal comes between 0.75 s and 0.85 s, so full poses are read at 0.7 s. The
 * random faces depend on the seed or on a four-second timer that touches stop and restart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/random.h"
#include "engine/nodes/layer.h"
#include "scenes/patient/patient.h"
#include "scenes/shared/stage.h"
#include "support/patient_fixture.h"

namespace {

using patient::Expression;
using patient::Patient;

class ExpressionTest : public gwtest::PatientSceneTest {
 protected:
  // Every call builds a new scene and points scene_ at it, so a table loop starts each row from a
  // face at rest. The random timer is taken off because its face would otherwise join in after
  // four seconds.
  Patient& start(uint32_t who = 1) {
    scene_ = run(who);
    Patient& p = scene_->patient;
    p.unscheduleRandomExpression();  // only what the test plays
    return p;
  }
  gwtest::FrameScene* scene_ = nullptr;
};

// Where the face ends up, as offsets from rest (design units, patient 1).
struct EndState {
  Expression e;
  float front, ears, nose, whitesLids, eyeballs;
  float whiteScaleL, whiteScaleR;  // 0: untouched
  gw::Vec2 browL, browR;
  int browImageL, browImageR;
  int lastLidL, lastLidR;
};

// Sad, for example, ends with the ears 5 and the eyeballs 10 below their rest places, the brows
// unmoved on image 5 and the lids on frame 6.
const EndState kEndStates[] = {
    {Expression::Normal, 0, 0, 0, 0, 0, 1, 1, {0, 0}, {0, 0}, 5, 5, 5, 5},
    {Expression::Happy, 2, 5, 5, 5, 5, 0, 0, {0, 0}, {0, 15}, 5, 5, 1, 1},
    {Expression::Sad, 0, -5, 0, 0, -10, 0, 0, {0, 0}, {0, 0}, 5, 5, 6, 6},
    {Expression::Tired, -10, -5, 0, 0, -5, 0, 0, {0, -5}, {0, -5}, 6, 6, 5, 5},
    {Expression::Hit, -3, -10, -10, 0, 0, 0.5f, 0.5f, {5, -7}, {-10, -5}, 3, 3, 15, 15},
    {Expression::Blinking, -2, 0, 0, 0, 0, 1, 1, {0, 0}, {0, 0}, 5, 5, 5, 5},
    {Expression::RightEyeClose, -2, -10, -10, 0, 0, 0.5f, 1, {5, 5}, {5, 5}, 3, 5, 15, 1},
    {Expression::LeftEyeClose, -2, -10, -10, 0, 0, 1, 0.5f, {5, -5}, {-5, -5}, 5, 3, 1, 15},
};

// lid(5, 'L') gives Char1_EyeClose5_L.png; the fixed Char1 means it only fits scenes built for
// patient 1.
std::string lid(int frame, char side) {
  return "Char1_EyeClose" + std::to_string(frame) + "_" + side + ".png";
}
std::string brow(int image, char side) {
  return "Char1_Eyebrow" + std::to_string(image) + "_" + side + ".png";
}

TEST_F(ExpressionTest, EachExpressionEndsInItsPose) {
  for (const EndState& c : kEndStates) {
    SCOPED_TRACE(static_cast<int>(c.e));
    Patient& p = start();
    patient::PatientRig& r = p.rig;
    const auto& rest = r.restPositions;
    r.eyeWhiteL()->setScale(3);  // to see whether the whites are scaled
    r.eyeWhiteR()->setScale(3);
    p.play(c.e);
    // The flag drops inside play() itself, before any frame has run.
    EXPECT_EQ(p.faceIsNormal, c.e == Expression::Normal ? 1 : 0);
    advance(0.7f);  // every move, jump and lid animation is over, the return to normal not yet
    EXPECT_EQ(p.faceIsNormal, c.e == Expression::Normal ? 1 : 0);
    EXPECT_NEAR(r.frontLayer->position().y, c.front, 1e-3);
    EXPECT_NEAR(r.leftEar()->position().y, rest[patient::kRestLeftEar].y + c.ears, 1e-3);
    EXPECT_NEAR(r.rightEar()->position().y, rest[patient::kRestRightEar].y + c.ears, 1e-3);
    EXPECT_NEAR(r.noseImage()->position().y, rest[patient::kRestNose].y + c.nose, 1e-3);
    EXPECT_EQ(r.eyeWhiteL()->position(), rest[patient::kRestEyeWhiteL] + gw::Vec2(0, c.whitesLids));
    EXPECT_EQ(r.eyeLidR()->position(), rest[patient::kRestEyeLidR] + gw::Vec2(0, c.whitesLids));
    EXPECT_NEAR(r.eyeballL()->position().y, rest[patient::kRestEyeballL].y + c.eyeballs, 1e-3);
    EXPECT_NEAR(r.eyeballR()->position().y, rest[patient::kRestEyeballR].y + c.eyeballs, 1e-3);
    EXPECT_FLOAT_EQ(r.eyeballL()->scaleX(), 1);
    // A table value of 0 means the expression must leave the 3 set above alone: Happy expects 3,
    // Hit expects 0.5.
    EXPECT_NEAR(r.eyeWhiteL()->scaleX(), c.whiteScaleL == 0 ? 3 : c.whiteScaleL, 1e-3);
    EXPECT_NEAR(r.eyeWhiteR()->scaleY(), c.whiteScaleR == 0 ? 3 : c.whiteScaleR, 1e-3);
    EXPECT_NEAR(r.eyebrowL()->position().x, rest[patient::kRestEyebrowL].x + c.browL.x, 1e-3);
    EXPECT_NEAR(r.eyebrowL()->position().y, rest[patient::kRestEyebrowL].y + c.browL.y, 1e-3);
    EXPECT_NEAR(r.eyebrowR()->position().x, rest[patient::kRestEyebrowR].x + c.browR.x, 1e-3);
    EXPECT_NEAR(r.eyebrowR()->position().y, rest[patient::kRestEyebrowR].y + c.browR.y, 1e-3);
    EXPECT_EQ(gwtest::imageOf(r.eyebrowL()), brow(c.browImageL, 'L'));
    EXPECT_EQ(gwtest::imageOf(r.eyebrowR()), brow(c.browImageR, 'R'));
    EXPECT_EQ(gwtest::imageOf(r.eyeLidL()), lid(c.lastLidL, 'L'));
    EXPECT_EQ(gwtest::imageOf(r.eyeLidR()), lid(c.lastLidR, 'R'));
  }
}

struct LidCase {
  Expression e;
  std::vector<int> left, right;
};

TEST_F(ExpressionTest, LidsPlayTheirFramesInOrder) {
  const std::vector<int> heavy = {6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5};
  std::vector<int> twice = heavy;
  twice.insert(twice.end(), heavy.begin(), heavy.end());
  const LidCase cases[] = {
      {Expression::Normal, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {Expression::Happy, {5, 4, 3, 2, 1}, {5, 4, 3, 2, 1}},
      {Expression::Sad, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
      {Expression::Tired, heavy, heavy},
      {Expression::Hit, {13, 14, 15}, {13, 14, 15}},
      {Expression::Blinking, twice, twice},
      {Expression::RightEyeClose, {13, 14, 15}, {5, 4, 3, 2, 1}},
      {Expression::LeftEyeClose, {5, 4, 3, 2, 1}, {13, 14, 15}},
  };
  for (const LidCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.e));
    Patient& p = start();
    std::vector<std::string> seenL, seenR, wantL, wantR;
    for (int f : c.left) wantL.push_back(lid(f, 'L'));
    for (int f : c.right) wantR.push_back(lid(f, 'R'));
    p.play(c.e);
    // Steps of 1 ms so that every frame of 0.01 s is seen; a frame repeated in the list
    // (10, 10) shows as one longer stay.
    std::string lastL = gwtest::imageOf(p.rig.eyeLidL()), lastR = gwtest::imageOf(p.rig.eyeLidR());
    auto track = [](gw::Sprite* s, std::string& last, std::vector<std::string>& seen) {
      std::string now = gwtest::imageOf(s);
      // Only a change of image is recorded, and the same assignment moves last on, so a picture
      // held over many steps counts once.
      if (now != last) seen.push_back(last = now);
    };
    // 700 steps of 1 ms end before the return to normal, which would add its own lid frames to the
    // lists.
    for (int i = 0; i < 700; ++i) {
      gw::Director::get().step(0.001f);
      track(p.rig.eyeLidL(), lastL, seenL);
      track(p.rig.eyeLidR(), lastR, seenR);
    }
    // std::unique drops only neighbouring repeats: the 10, 10 in heavy becomes one 10, while the
    // frames 9 to 6 on the way back stay, leaving 10 entries of 11.
    auto unique = [](std::vector<std::string> v) {
      v.erase(std::unique(v.begin(), v.end()), v.end());
      return v;
    };
    // The lids start on frame 2; a list that starts with 2 shows no change for it.
    std::vector<std::string> expectL = unique(wantL), expectR = unique(wantR);
    if (!expectL.empty() && expectL.front() == lid(2, 'L')) expectL.erase(expectL.begin());
    if (!expectR.empty() && expectR.front() == lid(2, 'R')) expectR.erase(expectR.begin());
    EXPECT_EQ(seenL, expectL);
    EXPECT_EQ(seenR, expectR);
  }
}

// Happy at 0 s arms the return and sad at 0.5 s must not push it back. If sad restarted the wait,
// the face would still be changed at 0.85 s, only 0.35 s after it.
TEST_F(ExpressionTest, FaceReturnsToNormalAtTheFirstPendingTime) {
  Patient& p = start();
  p.happyExpression();
  advance(0.5f);
  p.sadExpression();  // the pending return keeps its time
  EXPECT_EQ(p.faceIsNormal, 0);
  advance(0.25f);
  EXPECT_EQ(p.faceIsNormal, 0);
  advance(0.1f);  // 0.85 s after the first expression
  EXPECT_EQ(p.faceIsNormal, 1);
  EXPECT_EQ(gwtest::imageOf(p.rig.eyebrowL()), brow(5, 'L'));
  EXPECT_FALSE(stage::pending(scene_, "normalExpression"));
  // The normal expression's own re-arming had no effect: nothing returns again later.
  advance(0.2f);
  // The brow serves as a marker: a second return would move it from (0, 0) towards its rest place,
  // so finding it untouched after 1 s shows that none came.
  p.rig.eyebrowL()->setPosition(0, 0);
  advance(1.0f);
  EXPECT_EQ(p.rig.eyebrowL()->position(), gw::Vec2(0, 0));
}

TEST_F(ExpressionTest, NormalClearsTheSpareRestEntries) {
  Patient& p = start();
  p.rig.restPositions[15] = {7, 7};
  p.rig.restPositions[16] = {8, 8};
  p.normalExpression();
  EXPECT_EQ(p.rig.restPositions[15], gw::Vec2(0, 0));
  EXPECT_EQ(p.rig.restPositions[16], gw::Vec2(0, 0));
}

TEST_F(ExpressionTest, TiredDropsTheFrontLayerByPatient) {
  for (auto [who, dy] : {std::pair{1u, -10.f}, {2u, -2.f}, {3u, -10.f}, {4u, -2.f}}) {
    SCOPED_TRACE(who);
    Patient& p = start(who);
    p.tiredExpression();
    advance(0.3f);
    EXPECT_NEAR(p.rig.frontLayer->position().y, dy, 1e-3);
  }
}

TEST_F(ExpressionTest, RandomExpressionDrawsOneOfFive) {
  // r mod 5: 0 happy, 1 normal, 2 sad, 3 tired, 4 hit; told apart by the right brow.
  const std::pair<int, gw::Vec2> by_draw[] = {
      {0, {0, 15}}, {1, {0, 0}}, {2, {0, 0}}, {3, {0, -5}}, {4, {-10, -5}}};
  // Normal and sad both leave the right brow at rest, so the left lid separates them: frame 5
  // against 6. Normal and tired share frame 5 but differ in the brow.
  const int lastL[] = {1, 5, 6, 5, 15};
  for (uint32_t seed = 1; seed < 40; ++seed) {
    gw::seedRandom(seed);
    const int draw = int(gw::random32() % 5);
    // Seeding again replays the number just read, so RandomExpression() draws the same face. The
    // scene is built in between, so a random number drawn there would break the match.
    gw::seedRandom(seed);
    Patient& p = start();
    p.RandomExpression();
    advance(0.7f);
    gw::Vec2 rest = p.rig.restPositions[patient::kRestEyebrowR];
    EXPECT_EQ(p.rig.eyebrowR()->position(), rest + by_draw[draw].second) << "draw " << draw;
    EXPECT_EQ(gwtest::imageOf(p.rig.eyeLidL()), lid(lastL[draw], 'L')) << "draw " << draw;
  }
}

TEST_F(ExpressionTest, RandomExpressionsComeEveryFourSecondsUntilATouch) {
  // start() would take the random timer off, so the scene is built directly.
  scene_ = run(1);
  // Every expression arms the return to normal: that shows one has run.
  auto expressed = [&] { return stage::pending(scene_, "normalExpression"); };
  advance(3.9f);
  EXPECT_FALSE(expressed());
  advance(0.2f);
  EXPECT_TRUE(expressed());
  gwtest::Finger finger;
  finger.down({384, 300});
  EXPECT_FALSE(stage::pending(scene_, "RandomExpression"));
  // Ten seconds cover more than two periods and also let the earlier return fire, so nothing
  // pending means that no new face was drawn.
  advance(10);
  EXPECT_FALSE(expressed());  // a child who keeps touching sees no random face
  finger.up();
  EXPECT_TRUE(stage::pending(scene_, "RandomExpression"));
  // Lifting the finger starts a full four seconds afresh.
  advance(3.9f);
  EXPECT_FALSE(expressed());
  advance(0.2f);
  EXPECT_TRUE(expressed());
}

}  // namespace

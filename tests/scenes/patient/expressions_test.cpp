#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/nodes/layer.h"
#include "scenes/patient/patient.h"
#include "scenes/shared/stage.h"
#include "support/patient_fixture.h"

namespace expressions_test {
namespace {

using patient::Expression;
using patient::Patient;

// What a child sees of the face, read off the rig: how far each lid covers its eye (the lid pictures run
// from 1, open, to 10, shut; 11 to 15 squeeze tighter), where the parts went from rest, which brow shape
// shows, and whether an eye white is narrowed.
enum class Eye { Wide, Open, Heavy, Shut, Squeezed };
enum class Way { Down, Level, Up };
enum class BrowShape { Pained = 3, Plain = 5, Weary = 6 };

struct Look {
  Eye eyeL, eyeR;
  BrowShape shapeL, shapeR;
  Way browL, browR, face, ears, nose, gaze;
  bool narrowL, narrowR;
  bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& l) {
  static const char* const kEye[] = {"wide", "open", "heavy", "shut", "squeezed"};
  static const char* const kWay[] = {"down", "level", "up"};
  return out << "eyes " << kEye[int(l.eyeL)] << "/" << kEye[int(l.eyeR)] << ", brows " << int(l.shapeL) << "/"
             << int(l.shapeR) << " " << kWay[int(l.browL)] << "/" << kWay[int(l.browR)] << ", face "
             << kWay[int(l.face)] << ", ears " << kWay[int(l.ears)] << ", nose " << kWay[int(l.nose)]
             << ", gaze " << kWay[int(l.gaze)] << ", whites " << (l.narrowL ? "narrow" : "full") << "/"
             << (l.narrowR ? "narrow" : "full");
}

// The number in a lid or brow picture's name ("Char1_EyeClose13_L.png": 13).
int numberIn(const std::string& image, const std::string& after) {
  size_t at = image.find(after);
  return at == std::string::npos ? -1 : std::atoi(image.c_str() + at + after.size());
}

Eye eyeOf(const gw::Sprite* lid) {
  int frame = numberIn(gwtest::imageOf(lid), "EyeClose");
  if (frame >= 13) return Eye::Squeezed;
  if (frame >= 10) return Eye::Shut;
  if (frame >= 6) return Eye::Heavy;
  return frame == 5 ? Eye::Open : Eye::Wide;
}

Way wayOf(float from_rest) {
  return from_rest > 0.5f ? Way::Up : from_rest < -0.5f ? Way::Down : Way::Level;
}

class ExpressionTest : public gwtest::PatientSceneTest {
 protected:
  Patient& start(uint32_t who = 1) {
    scene_ = run(who);
    Patient& p = scene_->patient;
    p.unscheduleRandomExpression();  // only what the test plays
    white_rest_ = p.rig.eyeWhiteL()->scaleY();
    return p;
  }
  Look look(const Patient& p) const {
    const patient::PatientRig& r = p.rig;
    const auto& rest = r.restPositions;
    auto dy = [&](const gw::Sprite* s, int k) { return s->position().y - rest[k].y; };
    return {eyeOf(r.eyeLidL()),
            eyeOf(r.eyeLidR()),
            BrowShape(numberIn(gwtest::imageOf(r.eyebrowL()), "Eyebrow")),
            BrowShape(numberIn(gwtest::imageOf(r.eyebrowR()), "Eyebrow")),
            wayOf(dy(r.eyebrowL(), patient::kRestEyebrowL)),
            wayOf(dy(r.eyebrowR(), patient::kRestEyebrowR)),
            wayOf(r.frontLayer->position().y),
            wayOf(dy(r.leftEar(), patient::kRestLeftEar)),
            wayOf(dy(r.noseImage(), patient::kRestNose)),
            wayOf(dy(r.eyeballL(), patient::kRestEyeballL)),
            r.eyeWhiteL()->scaleY() < 0.75f * white_rest_,
            r.eyeWhiteR()->scaleY() < 0.75f * white_rest_};
  }
  gwtest::FrameScene* scene_ = nullptr;
  float white_rest_ = 1;
};

using B = BrowShape;
using E = Eye;
using W = Way;

// The face at rest.
const Look kAtRest = {E::Open,  E::Open,  B::Plain, B::Plain, W::Level, W::Level,
                      W::Level, W::Level, W::Level, W::Level, false,    false};

struct Feeling {
  Expression e;
  Look shown;  // once its moves are over, before the face returns to normal
};

const Feeling kFeelings[] = {
    {Expression::Normal, kAtRest},
    // Beaming: eyes wide, one brow raised, the face and everything on it lifted.
    {Expression::Happy,
     {E::Wide, E::Wide, B::Plain, B::Plain, W::Level, W::Up, W::Up, W::Up, W::Up, W::Up, false, false}},
    // Downcast: heavy lids, ears dropped, looking down.
    {Expression::Sad,
     {E::Heavy, E::Heavy, B::Plain, B::Plain, W::Level, W::Level, W::Level, W::Down, W::Level, W::Down, false,
      false}},
    // Worn out: the lids have fallen and lifted again, weary brows low, the head sunk, looking down.
    {Expression::Tired,
     {E::Open, E::Open, B::Weary, B::Weary, W::Down, W::Down, W::Down, W::Down, W::Level, W::Down, false,
      false}},
    // The wince: both eyes squeezed shut and narrowed, pained brows pulled down, the head and nose ducked.
    {Expression::Hit,
     {E::Squeezed, E::Squeezed, B::Pained, B::Pained, W::Down, W::Down, W::Down, W::Down, W::Down, W::Level,
      true, true}},
    // A blink leaves the eyes open again.
    {Expression::Blinking,
     {E::Open, E::Open, B::Plain, B::Plain, W::Level, W::Level, W::Down, W::Level, W::Level, W::Level, false,
      false}},
    // A wink of the left-hand eye: it squeezes under a pained brow, the other opens wide; both brows lift.
    {Expression::RightEyeClose,
     {E::Squeezed, E::Wide, B::Pained, B::Plain, W::Up, W::Up, W::Down, W::Down, W::Down, W::Level, true,
      false}},
    // The same wink with the other eye; both brows drop.
    {Expression::LeftEyeClose,
     {E::Wide, E::Squeezed, B::Plain, B::Pained, W::Down, W::Down, W::Down, W::Down, W::Down, W::Level, false,
      true}},
};

const Look& feelingOf(Expression e) {
  for (const Feeling& f : kFeelings)
    if (f.e == e) return f.shown;
  return kAtRest;
}

TEST_F(ExpressionTest, EachExpressionShowsItsFeelingUntilTheFaceReturnsToRest) {
  for (const Feeling& f : kFeelings) {
    SCOPED_TRACE(static_cast<int>(f.e));
    Patient& p = start();
    p.play(f.e);
    advance(0.7f);  // every move, jump and lid animation is over
    EXPECT_EQ(look(p), f.shown);
    EXPECT_EQ(p.faceIsNormal, f.e == Expression::Normal ? 1 : 0);
    advance(0.05f);  // 0.75 s: still showing it
    EXPECT_EQ(look(p), f.shown);
    advance(0.1f);  // 0.85 s: back to normal
    EXPECT_EQ(p.faceIsNormal, 1);
    advance(0.4f);  // the return's own moves are over
    EXPECT_EQ(look(p), kAtRest);
  }
}

TEST_F(ExpressionTest, TheWinceAndTheWidenedEyesShowAtOnce) {
  // A child taps and sees the answer in the next frames, not after the moves.
  for (Expression e : {Expression::Hit, Expression::Happy}) {
    SCOPED_TRACE(static_cast<int>(e));
    Patient& p = start();
    p.play(e);
    advance(0.05f);
    const Eye want = e == Expression::Hit ? Eye::Squeezed : Eye::Wide;
    EXPECT_EQ(look(p).eyeL, want);
    EXPECT_EQ(look(p).eyeR, want);
  }
}

// How an eye's cover changes while an expression plays: each change of what it shows, in order.
std::vector<Eye> film(const Patient& p, bool left, float seconds) {
  std::vector<Eye> seen;
  for (int ms = 0; ms < seconds * 1000; ++ms) {
    Eye now = eyeOf(left ? p.rig.eyeLidL() : p.rig.eyeLidR());
    if (seen.empty() || seen.back() != now) seen.push_back(now);
    gw::Director::get().step(0.001f);
  }
  return seen;
}

TEST_F(ExpressionTest, BlinksCloseTheEyesAsOftenAndAsLongAsTheyShould) {
  // The eyes start a little wider than open.
  const std::vector<Eye> once = {E::Wide, E::Heavy, E::Shut, E::Heavy, E::Open};
  std::vector<Eye> twice = once;
  twice.insert(twice.end(), once.begin() + 1, once.end());
  twice.back() = E::Open;
  struct Case {
    Expression e;
    std::vector<Eye> left, right;
  };
  const Case cases[] = {
      {Expression::Normal, {E::Wide, E::Open}, {E::Wide, E::Open}},
      {Expression::Tired, once, once},
      {Expression::Blinking, twice, twice},
      {Expression::Hit, {E::Wide, E::Squeezed}, {E::Wide, E::Squeezed}},
      {Expression::RightEyeClose, {E::Wide, E::Squeezed}, {E::Wide, E::Open, E::Wide}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.e));
    Patient& p = start();
    p.play(c.e);
    EXPECT_EQ(film(p, true, 0.7f), c.left);
    Patient& q = start();
    q.play(c.e);
    EXPECT_EQ(film(q, false, 0.7f), c.right);
  }
}

TEST_F(ExpressionTest, ATiredBlinkIsSlowAndABlinkingFaceShutsItsEyesTwice) {
  // Shut for a moment about a sixth of a second in, open again by a third; the blinking face repeats it.
  for (Expression e : {Expression::Tired, Expression::Blinking}) {
    SCOPED_TRACE(static_cast<int>(e));
    Patient& p = start();
    p.play(e);
    advance(0.10f);
    EXPECT_EQ(look(p).eyeL, Eye::Heavy);  // still falling
    advance(0.05f);
    EXPECT_EQ(look(p).eyeL, Eye::Shut);
    EXPECT_EQ(look(p).eyeR, Eye::Shut);
    advance(0.20f);  // 0.35 s
    EXPECT_NE(look(p).eyeL, Eye::Shut);
    advance(0.13f);  // 0.48 s
    EXPECT_EQ(look(p).eyeL == Eye::Shut, e == Expression::Blinking);
  }
}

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
  EXPECT_EQ(look(p).shapeL, BrowShape::Plain);
  EXPECT_FALSE(stage::pending(scene_, "normalExpression"));
  // The normal expression's own re-arming had no effect: nothing returns again later.
  advance(0.2f);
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
  // r mod 5: 0 happy, 1 normal, 2 sad, 3 tired, 4 hit.
  const Expression by_draw[] = {Expression::Happy, Expression::Normal, Expression::Sad, Expression::Tired,
                                Expression::Hit};
  for (uint32_t seed = 1; seed < 40; ++seed) {
    gw::seedRandom(seed);
    const int draw = int(gw::random32() % 5);
    gw::seedRandom(seed);
    Patient& p = start();
    p.RandomExpression();
    advance(0.7f);
    EXPECT_EQ(look(p), feelingOf(by_draw[draw])) << "draw " << draw;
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
}  // namespace expressions_test

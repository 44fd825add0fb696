/*
 * Checks how the rig builds patients 1 to 4 from sprites on a body, a head, a front and a tool
 * layer. The patient number picks the layers' z-orders, the place of each part and the layer that
 * holds the nose, mustache and crowns, and restPositions keeps the same places for the expressions
 * to measure from. An unknown number leaves the layers without parts, and an optional small
 * character hangs on the scene itself.
 */
#include "scenes/patient/patient_rig.h"

#include <gtest/gtest.h>

#include <map>

#include "app/shell/globals.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"
#include "support/patient_fixture.h"

namespace {

using patient::Part;
using patient::PatientRig;

class RigTest : public gwtest::PatientSceneTest {
 protected:
  gwtest::FrameScene* build(uint32_t who, bool small = false) {
    gwtest::FrameConfig config;
    config.smallCharacter = small;
    return run(who, config);
  }
};

struct LayerCase {
  uint32_t who;
  int body, head;
};

TEST_F(RigTest, LayerZOrdersFollowThePatient) {
  // For patients 2 and 3 the head at 8 is drawn over the front layer at 6; for 1 and 4, at 0, it
  // lies under it. The first element's type fixes that of the bare braces after it.
  for (LayerCase c : {LayerCase{1, 0, 0}, {2, 2, 8}, {3, 0, 8}, {4, 0, 0}}) {
    SCOPED_TRACE(c.who);
    PatientRig& rig = build(c.who)->patient.rig;
    EXPECT_EQ(rig.bodyLayer->zOrder(), c.body);
    EXPECT_EQ(rig.headLayer->zOrder(), c.head);
    EXPECT_EQ(rig.frontLayer->zOrder(), 6);
    EXPECT_EQ(rig.toolLayer->zOrder(), 15);
    for (gw::Layer* l : {rig.bodyLayer, rig.headLayer, rig.frontLayer, rig.toolLayer}) {
      EXPECT_EQ(l->position(), gw::Vec2(0, 0));
      EXPECT_EQ(l->contentSize(), gw::Size(768, 1024));
    }
    // Equal z-orders draw in the order of creation: body before head.
    const auto& kids = rig.scene()->children();
    auto index = [&](gw::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    if (c.body == c.head) {
      EXPECT_LT(index(rig.bodyLayer), index(rig.headLayer));
    }
  }
}

TEST_F(RigTest, EveryLayerBreathesBetweenOneAndOnePercentMore) {
  PatientRig& rig = build(1)->patient.rig;
  // Both start outside the range that can occur, so the first frame replaces them. The 240 frames
  // are 4 s, long enough for the scale to reach both ends.
  float low = 2, high = 0;
  for (int i = 0; i < 240; ++i) {
    step();
    low = std::min(low, rig.headLayer->scaleX());
    high = std::max(high, rig.headLayer->scaleX());
  }
  EXPECT_NEAR(low, 1.0f, 1e-3);
  EXPECT_NEAR(high, 1.01f, 1e-3);
  for (gw::Layer* l : {rig.bodyLayer, rig.frontLayer, rig.toolLayer})
    EXPECT_EQ(l->numberOfRunningActions(), 1u);
}

// Expected places, written out from the patients' measurements.
using Places = std::map<Part, gw::Vec2>;
// Far outside the 768 by 1024 layer: such a crown exists as a sprite but lies out of view. Both
// numbers are exact as floats, so they can be compared with ==.
const gw::Vec2 kParked{456456, 456456448};

// Lids and eyeballs share the place of their white, except for patient 4, whose eyeballs are at y
// 710 against 720.
const std::map<uint32_t, Places> kPlaces = {
    {1,
     {{Part::Body, {380, 271}},
      {Part::Face, {380, 633}},
      {Part::Hair, {379, 485}},
      {Part::LeftEar, {108, 607}},
      {Part::RightEar, {653, 607}},
      {Part::EyebrowL, {297, 738}},
      {Part::EyebrowR, {455, 738}},
      {Part::EyeWhiteL, {295, 665}},
      {Part::EyeWhiteR, {467, 665}},
      {Part::EyeballL, {295, 665}},
      {Part::EyeballR, {467, 665}},
      {Part::EyeLidL, {295, 665}},
      {Part::EyeLidR, {467, 665}},
      {Part::Nose, {381, 635}},
      {Part::Mustache, {380, 580}},
      {Part::Crown2, {372, 900}},
      {Part::Crown1, {376, 898}}}},
    {2,
     {{Part::Body, {391, 276}},
      {Part::Face, {371, 643}},
      {Part::Hair, {382, 462}},
      {Part::LeftEar, {104, 627}},
      {Part::RightEar, {665, 627}},
      {Part::EyebrowL, {276, 754}},
      {Part::EyebrowR, {465, 754}},
      {Part::EyeWhiteL, {280, 665}},
      {Part::EyeWhiteR, {470, 665}},
      {Part::EyeballL, {280, 665}},
      {Part::EyeballR, {470, 665}},
      {Part::EyeLidL, {280, 665}},
      {Part::EyeLidR, {470, 665}},
      {Part::Nose, {374, 639}},
      {Part::Mustache, {375, 589}},
      {Part::Crown2, {384, 758}},
      {Part::Crown1, kParked}}},
    {3,
     {{Part::Body, {384, 322}},
      {Part::Face, {375, 630}},
      {Part::Hair, {372, 455}},
      {Part::LeftEar, {77, 631}},
      {Part::RightEar, {665, 631}},
      {Part::EyebrowL, {286, 759}},
      {Part::EyebrowR, {455, 759}},
      {Part::EyeWhiteL, {280, 680}},
      {Part::EyeWhiteR, {472, 680}},
      {Part::EyeballL, {280, 680}},
      {Part::EyeballR, {472, 680}},
      {Part::EyeLidL, {280, 680}},
      {Part::EyeLidR, {472, 680}},
      {Part::Nose, {376, 652}},
      {Part::Mustache, {375, 590}},
      {Part::Crown2, {343, 874}},
      {Part::Crown1, kParked}}},
    {4,
     {{Part::Body, {378, 229}},
      {Part::Face, {374, 690}},
      {Part::Hair, {385, 450}},
      {Part::LeftEar, {77, 631}},
      {Part::RightEar, {665, 631}},
      {Part::EyebrowL, {279, 782}},
      {Part::EyebrowR, {479, 782}},
      {Part::EyeWhiteL, {265, 720}},
      {Part::EyeWhiteR, {485, 720}},
      {Part::EyeballL, {265, 710}},
      {Part::EyeballR, {485, 710}},
      {Part::EyeLidL, {265, 720}},
      {Part::EyeLidR, {485, 720}},
      {Part::Nose, {375, 685}},
      {Part::Mustache, {376, 603}},
      {Part::Crown2, {242, 786}},
      {Part::Crown1, kParked}}},
};

// Entries 3, 15 and 16 are missing because no part records its place there; the test below expects
// them to stay at (0, 0).
const std::map<Part, int> kRestIndex = {{Part::Body, 0},      {Part::Face, 1},      {Part::Hair, 2},
                                        {Part::EyeWhiteL, 4}, {Part::EyeWhiteR, 5}, {Part::EyeballL, 6},
                                        {Part::EyeballR, 7},  {Part::EyeLidL, 8},   {Part::EyeLidR, 9},
                                        {Part::EyebrowL, 10}, {Part::EyebrowR, 11}, {Part::Nose, 12},
                                        {Part::LeftEar, 13},  {Part::RightEar, 14}, {Part::Crown1, 17},
                                        {Part::Crown2, 18},   {Part::Mustache, 19}};

TEST_F(RigTest, PartsGoToThePatientsPlacesAndRestPointsRecordThem) {
  for (uint32_t who = 1; who <= 4; ++who) {
    SCOPED_TRACE(who);
    PatientRig& rig = build(who)->patient.rig;
    for (const auto& [part, place] : kPlaces.at(who)) {
      SCOPED_TRACE(static_cast<int>(part));
      // A null part ends the test here instead of crashing on the next line.
      ASSERT_NE(rig.part(part), nullptr);
      EXPECT_EQ(rig.part(part)->position(), place);
      EXPECT_EQ(rig.restPositions[kRestIndex.at(part)], place);
      EXPECT_EQ(rig.part(part)->tag(), 0);
      EXPECT_FLOAT_EQ(rig.part(part)->scaleX(), 1);
    }
    for (int unused : {3, 15, 16}) EXPECT_EQ(rig.restPositions[unused], gw::Vec2(0, 0));
    // For patient 4 the whites rest at y 720, so 720 - 10 gives the eyeballs' 710; for the others
    // the two heights are equal.
    const float drop = who == 4 ? 10 : 0;  // patient 4's eyeballs sit lower than the whites
    EXPECT_EQ(rig.restPositions[6].y, rig.restPositions[4].y - drop);
    EXPECT_EQ(rig.restPositions[7].y, rig.restPositions[5].y - drop);
    EXPECT_EQ(rig.smallCharacter(), nullptr);
  }
}

struct HolderCase {
  uint32_t who;
  bool noseOnHead, crownsOnBody;
};

TEST_F(RigTest, NoseMustacheAndCrownsSitOnThePatientsLayers) {
  // noseOnHead is true just for the patients whose head layer, at 8, is above the front layer at
  // 6; on the front layer their nose would be drawn behind the head. The flag covers the mustache
  // too.
  for (HolderCase c : {HolderCase{1, false, false}, {2, true, true}, {3, true, false}, {4, false, false}}) {
    SCOPED_TRACE(c.who);
    PatientRig& rig = build(c.who)->patient.rig;
    EXPECT_EQ(rig.noseImage()->parent(), c.noseOnHead ? rig.headLayer : rig.frontLayer);
    EXPECT_EQ(rig.mustacheImage()->parent(), c.noseOnHead ? rig.headLayer : rig.frontLayer);
    EXPECT_EQ(rig.mustacheImage()->zOrder(), c.noseOnHead ? 10 : 0);
    for (gw::Sprite* crown : {rig.crown1(), rig.crown2()})
      EXPECT_EQ(crown->parent(), c.crownsOnBody ? rig.bodyLayer : rig.headLayer);
    EXPECT_EQ(rig.bodyImage()->parent(), rig.bodyLayer);
  }
}

TEST_F(RigTest, CreationOrderDecidesTheDrawingOrderInTheHead) {
  // Walks the children in drawing order and turns each sprite back into its Part. Children that
  // are no part match nothing and are left out.
  auto order = [](PatientRig& rig) {
    std::vector<Part> parts;
    for (gw::Node* child : rig.headLayer->children())
      for (int p = 0; p < patient::kPartCount; ++p)
        if (rig.part(static_cast<Part>(p)) == child) parts.push_back(static_cast<Part>(p));
    return parts;
  };
  using P = Part;
  PatientRig& first = build(1)->patient.rig;
  // Nose and mustache are absent because patient 1 has them on the front layer. The brows come
  // after the lids and so lie over them, while patient 2's come before the whites.
  EXPECT_EQ(order(first), (std::vector<Part>{P::Hair, P::Face, P::LeftEar, P::RightEar, P::EyeWhiteL,
                                             P::EyeWhiteR, P::EyeballL, P::EyeballR, P::EyeLidL, P::EyeLidR,
                                             P::EyebrowL, P::EyebrowR, P::Crown2, P::Crown1}));
  PatientRig& second = build(2)->patient.rig;
  EXPECT_EQ(order(second), (std::vector<Part>{P::LeftEar, P::RightEar, P::Hair, P::Face, P::EyebrowL,
                                              P::EyebrowR, P::EyeWhiteL, P::EyeWhiteR, P::EyeballL,
                                              P::EyeballR, P::EyeLidL, P::EyeLidR, P::Nose, P::Mustache}));
}

TEST_F(RigTest, UnknownPatientGetsNoRig) {
  // 0 and 5 lie just outside the known range of 1 to 4. The layers still exist, so code working on
  // the rig has to expect null parts, and the calls below must return without touching one.
  for (uint32_t who : {0u, 5u}) {
    PatientRig& rig = build(who)->patient.rig;
    for (int p = 0; p < patient::kPartCount; ++p) EXPECT_EQ(rig.part(static_cast<Part>(p)), nullptr);
    EXPECT_EQ(rig.headLayer->zOrder(), 0);
    for (const gw::Vec2& rest : rig.restPositions) EXPECT_EQ(rest, gw::Vec2(0, 0));
    rig.Small_Character_Animation();  // nothing to play
    // run() built a FrameScene, so the cast from the rig's scene pointer back to it holds.
    gwtest::FrameScene* scene = static_cast<gwtest::FrameScene*>(rig.scene());
    scene->patient.hitExpression();  // no face to move: nothing happens
    EXPECT_TRUE(scene->patient.xtDoubleTapGesture({384, 600}));
  }
}

TEST_F(RigTest, SmallPatientWaitsHiddenInTheMiddleAndWavesEveryThreeSeconds) {
  PatientRig& rig = build(3, true)->patient.rig;
  gw::Sprite* small = rig.smallCharacter();
  ASSERT_NE(small, nullptr);
  // It hangs on the scene rather than on a layer, so it does not breathe with the patient.
  EXPECT_EQ(small->parent(), rig.scene());
  EXPECT_EQ(small->zOrder(), 8);
  EXPECT_EQ(small->position(), gw::Vec2(384, 512));
  EXPECT_FALSE(small->isVisible());
  EXPECT_EQ(small->numberOfRunningActions(), 0u);
  // 185 frames are 3.08 s, just past the start. The wave lasts 3 x 0.15 = 0.45 s, so it ends near
  // 3.45 s, and 30 more frames reach 3.58 s.
  step(185);  // the first wave starts at 3 s, hidden or not
  EXPECT_EQ(small->numberOfRunningActions(), 1u);
  step(30);  // three frames of 0.15 s, played once
  EXPECT_EQ(small->numberOfRunningActions(), 0u);
}

}  // namespace

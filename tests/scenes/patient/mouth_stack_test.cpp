/*
 * Checks the stack of mouth sprites on the head layer for the examination, rinse and brushing
 * layouts. Sprites of equal z-order draw in the order they were added, so the tests compare child
 * order as well as places and anchors. One test steps through the running moves at 60 frames a
 * second, and the last calls the builder on a bare layer with a callback that adds germs in the
 * middle.
 */
#include "scenes/patient/mouth_stack.h"

#include <gtest/gtest.h>

#include "app/shell/globals.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/stage.h"
#include "support/patient_fixture.h"

namespace {

using patient::MouthStack;

class MouthTest : public gwtest::PatientSceneTest {
 protected:
  gwtest::FrameScene* build(const patient::MouthLayout& mouth) {
    gwtest::FrameConfig config;
    config.mouth = &mouth;
    return run(1, config);
  }
};

struct Expect {
  gw::Sprite* sprite;
  gw::Vec2 at;
  gw::Vec2 anchor;
};

TEST_F(MouthTest, ExaminationStackIsBuiltInOrderAtZFiveOfTheHead) {
  gwtest::FrameScene* scene = build(patient::kExaminationMouth);
  MouthStack& m = scene->patient.mouth;
  gw::Node* head = scene->patient.rig.headLayer;
  std::vector<Expect> expected = {
      {m.skinArea, {384, 399}, {0.5f, 0.5f}},      {m.mouthInside, {384, 399}, {0.5f, 0.5f}},
      {m.tongue, {382, 350}, {0.5f, 0.5f}},        {m.tongueDirt, {382, 350}, {0.5f, 0.5f}},
      {m.mouthWater, {382, 291}, {0.5f, 0.1f}},    {m.swelling1, {264, 442}, {0.1f, 0.6f}},
      {m.swelling2, {385, 481}, {0.5f, 0.9f}},     {m.swelling3, {526, 444}, {0.8f, 0.6f}},
      {m.dirtSpots[0], {235, 394}, {0.5f, 0.5f}},  {m.dirtSpots[1], {255, 455}, {0.5f, 0.5f}},
      {m.dirtSpots[2], {316, 355}, {0.5f, 0.5f}},  {m.dirtSpots[3], {454, 365}, {0.5f, 0.5f}},
      {m.dirtSpots[4], {505, 388}, {0.5f, 0.5f}},  {m.dirtSpots[5], {449, 445}, {0.5f, 0.5f}},
      {m.skinAreaB, {384, 401}, {0.5f, 0.5f}},     {m.upperTeeth, {384, 401}, {0.5f, 0.5f}},
      {m.toothToRemove, {251, 348}, {0.5f, 0.5f}}, {m.topSkin, {378, 405}, {0.5f, 0.5f}},
  };
  std::vector<gw::Node*> stack;
  // The head layer also holds the face parts, so only children at kMouthZ are taken; their order
  // among themselves is the drawing order.
  for (gw::Node* child : head->children())
    if (child->zOrder() == patient::kMouthZ) stack.push_back(child);
  // ASSERT stops the test here, as the loop below would read past the end of a shorter stack.
  ASSERT_EQ(stack.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stack[i], expected[i].sprite);
    EXPECT_EQ(expected[i].sprite->position(), expected[i].at);
    EXPECT_EQ(expected[i].sprite->anchorPoint(), expected[i].anchor);
    EXPECT_EQ(expected[i].sprite->tag(), 0);
  }
  EXPECT_FLOAT_EQ(m.mouthWater->scaleX(), 0);
  EXPECT_FLOAT_EQ(m.mouthWater->scaleY(), 0);
  EXPECT_TRUE(m.toothToRemove->isVisible());
}

TEST_F(MouthTest, RinseStackHasTheToothPulledAndTheFirstSpotHigher) {
  MouthStack& m = build(patient::kRinseMouth)->patient.mouth;
  EXPECT_FALSE(m.toothToRemove->isVisible());
  // The first spot is at y 404 here against 394 in the examination, while the sixth keeps its
  // place.
  EXPECT_EQ(m.dirtSpots[0]->position(), gw::Vec2(235, 404));
  EXPECT_EQ(m.dirtSpots[5]->position(), gw::Vec2(449, 445));
}

TEST_F(MouthTest, RunningActionsBobPulseAndRock) {
  MouthStack& m = build(patient::kExaminationMouth)->patient.mouth;
  // Actions start with the frame after the scene entered; allow that frame.
  step(90);  // 1.5 s: the tongue is down, swelling 2 leans left
  EXPECT_NEAR(m.tongue->position().y, 345, 0.2);
  EXPECT_NEAR(m.tongueDirt->position().y, 345, 0.2);
  EXPECT_NEAR(m.swelling2->rotation(), -5, 0.25);
  step(30);  // 2 s: the side swellings have shrunk
  EXPECT_NEAR(m.swelling1->scaleX(), 0.97, 1e-3);
  EXPECT_NEAR(m.swelling3->scaleY(), 0.97, 1e-3);
  step(60);  // 3 s: tongue up again, swelling 2 leans right
  EXPECT_NEAR(m.tongue->position().y, 350, 0.2);
  EXPECT_NEAR(m.swelling2->rotation(), 5, 0.25);
  step(60);  // 4 s: swellings back to full size
  EXPECT_NEAR(m.swelling1->scaleX(), 1.0, 1e-3);
  EXPECT_EQ(m.mouthWater->numberOfRunningActions(), 0u);
}

TEST_F(MouthTest, BrushingStackTakesTheScenesOwnMiddle) {
  // Without run(), the patient number has to be set by hand before the scene and the stack are
  // built.
  Which_Character = 1;
  runScene();
  gw::Layer* head = gw::Layer::create();
  MouthStack m;
  std::vector<gw::Sprite*> germs;
  m.Create_Mouth_Layer(head, patient::kBrushingMouth, [&](gw::Node* parent) {
    for (int i = 0; i < 5; ++i) germs.push_back(stage::addSprite(parent, "Main_Germs_1.png", {526, 444}, 5));
  });
  EXPECT_EQ(m.swelling1, nullptr);
  EXPECT_EQ(m.swelling3, nullptr);
  EXPECT_EQ(m.dirtSpots[0], nullptr);
  EXPECT_EQ(m.mouthWater->position(), gw::Vec2(382, 290));
  EXPECT_FALSE(m.toothToRemove->isVisible());
  const auto& kids = head->children();
  // Five sprites up to the water, swelling 2 at index 5, the five germs at 6 to 10, then four from
  // skinAreaB to topSkin make 15.
  ASSERT_EQ(kids.size(), 15u);
  EXPECT_EQ(kids[5], m.swelling2);
  EXPECT_EQ(kids[6], germs[0]);
  EXPECT_EQ(kids[10], germs[4]);
  EXPECT_EQ(kids[11], m.skinAreaB);
  EXPECT_EQ(kids[14], m.topSkin);
}

}  // namespace

// Tests of the patient and the bags: a scratch asset directory holding small
// pictures for every rig part, lid frame and brow of the patient (so image
// swaps can be seen), and a FrameScene running on it.
#pragma once

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "app/shell/globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "scenes/patient/rig_layout.h"
#include "support/render_fixture.h"
#include "support/treatment_test_scene.h"

namespace gwtest {

class PatientSceneTest : public NullRenderTest {
 protected:
  void SetUp() override {
    NullRenderTest::SetUp();
    gw::setLogQuiet(true);  // pictures this test does not need are missing on purpose
  }
  void TearDown() override {
    Which_Character = 1;
    music = 1;
    gw::Director::get().audio().closeLog();
    NullRenderTest::TearDown();
    gw::setLogQuiet(false);
  }

  std::set<uint32_t> made_;
  bool frame_images_ = false;

  /// Writes the pictures of patient who.
  void makePatientImages(uint32_t who) {
    if (!made_.insert(who).second) return;
    for (int p = 0; p < patient::kPartCount; ++p)
      makeImage(patient::imageOf(static_cast<patient::Part>(p), who), 8, 8);
    char name[64];
    for (int frame = 1; frame <= 15; ++frame)
      for (char side : {'L', 'R'}) {
        std::snprintf(name, sizeof name, "Char%u_EyeClose%d_%c.png", who, frame, side);
        makeImage(name, 8, 8);
      }
    for (int brow : {3, 5, 6})
      for (char side : {'L', 'R'}) {
        std::snprintf(name, sizeof name, "Char%u_Eyebrow%d_%c.png", who, brow, side);
        makeImage(name, 8, 8);
      }
    std::snprintf(name, sizeof name, "Small_Character_%u_2.png", who);
    makeImage(name, 8, 8);
  }

  /// Writes the pictures of the bags: 40 × 40 buttons, so they can be hit.
  void makeFrameImages() {
    if (frame_images_) return;
    frame_images_ = true;
    for (const char* name :
         {"Bag_Closed.png", "Bag_Opened.png", "Bag_Opened_upside.png", "Indication_Arrow_1.png",
          "Indication_Arrow_2.png", "Setting_Bag_open.png", "Setting_Home.png", "Setting__characters.png",
          "Setting__share.png", "Setting__Sound_on.png", "Setting__Sound_oFF.png", "Setting_Next.png",
          "Setting_Bag_close.png", "MARVO_BG_IPAD.png", "Background_Seat.png", "MARVO_Button_Panel.png"})
      makeImage(name, 40, 40);
    char name[64];
    for (int phase = 1; phase <= 4; ++phase)
      for (int k = 1; k <= 5; ++k) {
        std::snprintf(name, sizeof name, "Phase%d_Bag_Button%d.png", phase, k);
        makeImage(name, 40, 40);
      }
    for (const auto* layout : {&treatment::kPhase1ToolBag, &treatment::kPhase2ToolBag,
                               &treatment::kPhase3ToolBag, &treatment::kPhase4ToolBag})
      for (const char* hint : layout->hints)
        if (hint) makeImage(hint, 40, 40);
    makeImage("Hint_1_positioner.png", 40, 40);
  }

  /// Builds and runs a FrameScene for patient who with the config.
  FrameScene* run(uint32_t who, FrameConfig config = {}) {
    Which_Character = who;
    makePatientImages(who);
    makeFrameImages();
    FrameScene* layer = nullptr;
    gw::Scene* scene = FrameScene::scene(std::move(config), &layer);
    if (gw::Director::get().runningScene())
      gw::Director::get().replaceScene(scene);
    else
      gw::Director::get().runWithScene(scene);
    step();
    return layer;
  }

  /// Starts recording the audio calls.
  void startAudioLog() { ASSERT_TRUE(gw::Director::get().audio().setLogFile(dir_.file("audio.log"))); }
  /// The audio calls recorded so far that contain the text.
  int audioCalls(const std::string& text) {
    std::ifstream in(dir_.file("audio.log"));
    int count = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find(text) != std::string::npos) ++count;
    return count;
  }

  /// Taps a node: a finger down on its middle, a frame, the finger up, a frame.
  void tap(const gw::Node* node);

  /// Steps time in frames of dt seconds for the given seconds.
  void advance(float seconds, float dt = kFrame) {
    for (float t = 0; t + dt / 2 < seconds; t += dt) gw::Director::get().step(dt);
  }
};

/// The middle of a node in world (scene) coordinates: where a finger hits it.
inline gw::Vec2 centreOf(const gw::Node* node) {
  gw::Size size = node->contentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

inline void PatientSceneTest::tap(const gw::Node* node) {
  Finger finger;
  finger.down(centreOf(node));
  step();
  finger.up();
  step();
}

/// The image a sprite shows now.
inline std::string imageOf(const gw::Node* node) {
  auto* sprite = dynamic_cast<const gw::Sprite*>(node);
  return sprite ? sprite->imageName() : "";
}

}  // namespace gwtest

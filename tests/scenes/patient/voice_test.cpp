// The waiting rule of the spoken lines on a virtual clock: lines asked for
// together play one after the other, each when the one before has ended
// (exact to a frame), a line asked for in silence plays at once, and a room
// left with lines waiting says nothing more.
#include "scenes/patient/voice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/director.h"
#include "support/patient_fixture.h"
#include "support/wav_file.h"

namespace voice_test {
namespace {

constexpr int kRate = 8000;

// A mono 16-bit WAV of a soft tone lasting the given seconds.
void writeWav(const std::string& path, double seconds) {
  std::vector<int16_t> tone(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = i % 40 < 20 ? 3000 : -3000;
  gwtest::writeMonoWav(path, kRate, tone);
}

class VoiceTest : public gwtest::PatientSceneTest {
 protected:
  void SetUp() override {
    PatientSceneTest::SetUp();
    writeWav(dir_.file("long.wav"), 0.5);
    writeWav(dir_.file("short.wav"), 0.25);
    scene_ = run(1);
    startAudioLog();
  }
  int plays(const char* file) { return audioCalls(std::string("play ") + file); }
  /// Frames until the file has been played (at most limit).
  int framesUntilPlayed(const char* file, int limit) {
    for (int n = 0; n <= limit; ++n) {
      if (plays(file) > 0) return n;
      step();
    }
    return -1;
  }

  gwtest::FrameScene* scene_ = nullptr;
};

TEST_F(VoiceTest, LengthComesFromTheFile) {
  patient::Voice voice(scene_);
  EXPECT_NEAR(voice.length("long.wav"), 0.5, 1e-3);
  EXPECT_NEAR(voice.length("short.wav"), 0.25, 1e-3);
  EXPECT_EQ(voice.length("missing.wav"), 0);
}

TEST_F(VoiceTest, LinesAskedForTogetherPlayOneAfterTheOther) {
  patient::Voice voice(scene_);
  voice.say("long.wav");
  voice.say("short.wav");
  voice.say("long.wav");
  EXPECT_EQ(plays("long.wav"), 1);  // the first at once
  EXPECT_EQ(plays("short.wav"), 0);
  EXPECT_TRUE(voice.speaking());
  // 0.5 s is 30 frames; the timer's first frame only starts its clock.
  const int second = framesUntilPlayed("short.wav", 60);
  EXPECT_GE(second, 30);
  EXPECT_LE(second, 31);
  EXPECT_EQ(plays("long.wav"), 1);
  // The third after the second's 0.25 s.
  int third = 0;
  while (plays("long.wav") < 2 && third < 60) step(), ++third;
  EXPECT_GE(third, 15);
  EXPECT_LE(third, 16);
  step(40);
  EXPECT_FALSE(voice.speaking());
  EXPECT_EQ(plays("long.wav"), 2);
  EXPECT_EQ(plays("short.wav"), 1);
}

TEST_F(VoiceTest, ALineAskedForInSilencePlaysAtOnce) {
  patient::Voice voice(scene_);
  voice.say("short.wav");
  step(20);  // 0.25 s and more: over
  EXPECT_FALSE(voice.speaking());
  voice.say("long.wav");
  EXPECT_EQ(plays("long.wav"), 1);
}

TEST_F(VoiceTest, AnUnreadableLineSpeaksForNoTime) {
  patient::Voice voice(scene_);
  voice.say("missing.wav");
  voice.say("short.wav");
  EXPECT_LE(framesUntilPlayed("short.wav", 5), 2);
}

TEST_F(VoiceTest, ARoomLeftWithLinesWaitingSaysNothingMore) {
  {
    patient::Voice& voice = scene_->patient.voice;
    voice.say("long.wav");
    voice.say("short.wav");
  }
  step(5);
  run(1);  // another room replaces this one, its voice and timers with it
  step(60);
  EXPECT_EQ(plays("long.wav"), 1);
  EXPECT_EQ(plays("short.wav"), 0);
}

}  // namespace
}  // namespace voice_test

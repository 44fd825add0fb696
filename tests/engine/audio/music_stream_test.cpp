/*
 * Drives gw::MusicStream by calling mix() directly and checks the samples, state and position that
 * come out. Most tests play a ramp whose values name their own frame, so a wrong position shows up
 * as a wrong number. State carries over from one pull to the next: each call continues where the
 * last one left off, unless a test rewinds, restarts, pauses or stops the stream in between.
 */
#include "engine/audio/music_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A ramp track: sample value = frame index, so the output shows where playing was.
gw::PcmBuffer rampTrack(size_t frames) {
  gw::PcmBuffer track;
  // 1000 frames a second in two channels, so one frame lasts 1 ms and frame 300 is position 0.3.
  track.format = {1000, 2};
  for (size_t i = 0; i < frames; ++i) {
    // int16_t ends at 32767, so a longer ramp would no longer name its frames.
    track.samples.push_back(int16_t(i));
    track.samples.push_back(int16_t(i));
  }
  return track;
}

// Mixes n frames and returns the left channel.
std::vector<int16_t> pull(gw::MusicStream& stream, size_t frames) {
  std::vector<int16_t> out(frames * 2, 0);
  // mix() takes its length in bytes: 300 frames * 2 channels * 2 bytes = 1200.
  stream.mix(reinterpret_cast<Uint8*>(out.data()), int(out.size() * sizeof(int16_t)));
  std::vector<int16_t> left;
  for (size_t i = 0; i < frames; ++i) left.push_back(out[i * 2]);
  return left;
}

TEST(MusicStream, PauseKeepsThePositionAndResumeContinuesFromIt) {
  gw::PcmBuffer track = rampTrack(1000);
  gw::MusicStream stream;
  stream.setTrack(&track);
  stream.start(true);
  EXPECT_EQ(pull(stream, 300).back(), 299);
  stream.pause();
  EXPECT_EQ(stream.state(), gw::MusicStream::State::kPaused);
  EXPECT_EQ(pull(stream, 100), std::vector<int16_t>(100, 0));  // silence while paused
  // The 100 silent frames do not count as played.
  EXPECT_EQ(stream.positionFrames(), 300u);
  EXPECT_DOUBLE_EQ(stream.position(), 0.3);
  stream.resume();
  EXPECT_EQ(pull(stream, 1).front(), 300);  // where it stopped, not the start
  // Rewinding moves the position but keeps the stream playing: the next frame is 0 without another
  // start().
  stream.rewind();
  EXPECT_EQ(pull(stream, 1).front(), 0);
  stream.stop();
  EXPECT_EQ(stream.state(), gw::MusicStream::State::kStopped);
  stream.resume();  // resuming stopped music does not start it
  EXPECT_EQ(stream.state(), gw::MusicStream::State::kStopped);
}

TEST(MusicStream, LoopJoinsEndToStartAndOnceStopsAtTheEnd) {
  gw::PcmBuffer track = rampTrack(100);
  gw::MusicStream stream;
  stream.setTrack(&track);
  stream.start(true);
  // 250 frames of a 100-frame track are 100 + 100 + 50, so the last one is frame 49.
  std::vector<int16_t> looped = pull(stream, 250);
  EXPECT_EQ(looped[99], 99);
  EXPECT_EQ(looped[100], 0);
  EXPECT_EQ(looped[249], 49);
  EXPECT_EQ(stream.state(), gw::MusicStream::State::kPlaying);

  // The stream is still playing at frame 50 here; start() goes back to frame 0 and turns looping
  // off.
  stream.start(false);
  std::vector<int16_t> once = pull(stream, 150);
  EXPECT_EQ(once[99], 99);
  // A loop would give 0 here too. Index 149 tells the two apart: looping would make it 49.
  EXPECT_EQ(once[100], 0);
  EXPECT_EQ(once[149], 0);  // silence after the end
  EXPECT_EQ(stream.state(), gw::MusicStream::State::kStopped);
}

TEST(MusicStream, VolumeScalesAndClamps) {
  gw::PcmBuffer track;
  track.format = {1000, 2};
  track.samples.assign(200, 10000);
  gw::MusicStream stream;
  stream.setTrack(&track);
  struct {
    float volume;
    int16_t expected;
  } cases[] = {{1, 10000}, {10, 10000}, {0.5f, 5000}, {0, 0}, {-3, 0}};
  for (const auto& c : cases) {
    stream.setVolume(c.volume);
    stream.start(true);
    EXPECT_NEAR(pull(stream, 4)[0], c.expected, 40) << c.volume;
  }
}

// The mixer runs in float: the same track and volume come out scaled to full scale 1.
TEST(MusicStream, FloatOutputIsTheTrackAtItsVolume) {
  gw::PcmBuffer track = rampTrack(8);
  // 16384 is half of full scale, and half volume makes it 0.25.
  track.samples.assign(track.samples.size(), 16384);
  gw::MusicStream stream;
  stream.setTrack(&track);
  stream.setFloatOutput(true);
  stream.setVolume(0.5f);
  stream.start(false);
  // One frame more than the track holds, so the end falls inside a single mix() call.
  std::vector<float> out(8 * 2 + 2, 0);
  stream.mix(reinterpret_cast<Uint8*>(out.data()), int(out.size() * sizeof(float)));
  for (size_t i = 0; i < 16; ++i) EXPECT_NEAR(out[i], 0.25f, 0.002f) << i;
  EXPECT_EQ(out[16], 0.0f);  // after the end: silence
  EXPECT_EQ(stream.state(), gw::MusicStream::State::kStopped);
}

TEST(MusicStream, WithoutATrackNothingPlays) {
  gw::MusicStream stream;
  stream.start(true);
  EXPECT_EQ(stream.state(), gw::MusicStream::State::kStopped);
  EXPECT_EQ(pull(stream, 10), std::vector<int16_t>(10, 0));
  gw::PcmBuffer track = rampTrack(10);
  stream.setTrack(&track);
  stream.start(true);
  stream.setTrack(nullptr);  // dropping the track stops it
  EXPECT_EQ(stream.state(), gw::MusicStream::State::kStopped);
  EXPECT_EQ(pull(stream, 10), std::vector<int16_t>(10, 0));
}

}  // namespace

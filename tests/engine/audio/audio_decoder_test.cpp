#include "engine/audio/audio_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "testkit/sound_writer.h"

namespace {

using gwtest::SoundKind;
using gwtest::ToneOptions;

constexpr gw::PcmFormat kMixer{44100, 2};

// How well the first channel follows the tone that was encoded, from its first
// sample: near 1 when the start lines up, low when priming samples were left in.
double startCorrelation(const gw::PcmBuffer& pcm, double frequency, size_t frames) {
  double dot = 0, a2 = 0, b2 = 0;
  frames = std::min(frames, pcm.frames());
  for (size_t i = 0; i < frames; ++i) {
    double a = pcm.samples[i * pcm.format.channels] / 32768.0;
    double b = std::sin(2 * M_PI * frequency * double(i) / pcm.format.rate);
    dot += a * b;
    a2 += a * a;
    b2 += b * b;
  }
  return a2 > 0 && b2 > 0 ? dot / std::sqrt(a2 * b2) : 0;
}

struct DecodeCase {
  const char* name;
  SoundKind kind;
  ToneOptions tone;
};

class AudioDecoderTest : public ::testing::TestWithParam<DecodeCase> {
 protected:
  gwtest::ScratchDir dir_;
};

TEST_P(AudioDecoderTest, DecodesTheWholeToneFromItsFirstSample) {
  const DecodeCase& c = GetParam();
  std::string path = dir_.file(c.name);
  ASSERT_EQ(gwtest::writeTone(path, c.kind, c.tone), "");
  gw::PcmBuffer pcm;
  std::string error;
  ASSERT_TRUE(gw::decodeSoundFile(path, kMixer, pcm, error)) << error;
  EXPECT_EQ(pcm.format.rate, kMixer.rate);
  EXPECT_EQ(pcm.format.channels, kMixer.channels);
  EXPECT_EQ(pcm.samples.size() % 2, 0u);
  double expected_frames = c.tone.seconds * kMixer.rate;
  EXPECT_NEAR(double(pcm.frames()), expected_frames, expected_frames * 0.01);
  EXPECT_NEAR(pcm.seconds(), c.tone.seconds, c.tone.seconds * 0.01);
  // Encoder priming left in would shift the tone by a thousand samples or so.
  EXPECT_GT(startCorrelation(pcm, c.tone.frequency, 4096), 0.9);
  // Mono sources come out on both channels.
  size_t mid = pcm.frames() / 2;
  EXPECT_NEAR(pcm.samples[mid * 2], pcm.samples[mid * 2 + 1], 2);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AudioDecoderTest,
    ::testing::Values(DecodeCase{"stereo.m4a", SoundKind::kM4a, {1.0, 44100, 2, 440, false}},
                      DecodeCase{"short.m4a", SoundKind::kM4a, {0.4, 44100, 2, 660, false}},
                      DecodeCase{"mono48k.m4a", SoundKind::kM4a, {1.5, 48000, 1, 440, true}},
                      DecodeCase{"stereo.mp3", SoundKind::kMp3, {1.0, 44100, 2, 440, false}},
                      DecodeCase{"mono22k.mp3", SoundKind::kMp3, {2.0, 22050, 1, 330, false}},
                      DecodeCase{"tone.ogg", SoundKind::kOgg, {1.0, 44100, 2, 440, false}},
                      DecodeCase{"tone.wav", SoundKind::kWav, {0.3, 32000, 1, 440, false}}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The format comes from the bytes: an MP3 named .m4a and an M4A named .mp3 both play.
TEST(AudioDecoderContent, IgnoresTheFileExtension) {
  gwtest::ScratchDir dir;
  struct {
    SoundKind kind;
    const char* name;
  } cases[] = {
      {SoundKind::kMp3, "really_mp3.m4a"}, {SoundKind::kM4a, "really_m4a.mp3"}, {SoundKind::kWav, "noext"}};
  for (const auto& c : cases) {
    std::string path = dir.file(c.name);
    ASSERT_EQ(gwtest::writeTone(path, c.kind, {0.5}), "");
    gw::PcmBuffer pcm;
    std::string error;
    EXPECT_TRUE(gw::decodeSoundFile(path, kMixer, pcm, error)) << c.name << ": " << error;
    EXPECT_NEAR(pcm.seconds(), 0.5, 0.005) << c.name;
  }
}

// A looped sound joins its end to its start: the end must not carry padding either.
TEST(AudioDecoderContent, M4aEndsWithoutPaddingSilence) {
  gwtest::ScratchDir dir;
  std::string path = dir.file("loop.m4a");
  ASSERT_EQ(gwtest::writeTone(path, SoundKind::kM4a, {1.0, 44100, 2, 441}), "");
  gw::PcmBuffer pcm;
  std::string error;
  ASSERT_TRUE(gw::decodeSoundFile(path, kMixer, pcm, error)) << error;
  EXPECT_NEAR(double(pcm.frames()), 44100.0, 64);
  double tail = 0;
  for (size_t i = pcm.frames() - 256; i < pcm.frames(); ++i) tail += std::abs(pcm.samples[i * 2] / 32768.0);
  EXPECT_GT(tail / 256, 0.2);  // a 0.5 sine averages 0.32; silence would be ~0
}

TEST(AudioDecoderBadInput, EveryBrokenFileFailsWithAReasonAndNoSamples) {
  gwtest::ScratchDir dir;
  std::string good = dir.file("good.m4a");
  ASSERT_EQ(gwtest::writeTone(good, SoundKind::kM4a, {2.0}), "");
  std::string fast = dir.file("fast.m4a");
  ASSERT_EQ(gwtest::writeTone(fast, SoundKind::kM4a, {2.0, 44100, 2, 440, true}), "");
  std::string bytes = gwtest::readBytes(good), fast_bytes = gwtest::readBytes(fast);
  std::string video = dir.file("video.m4a");
  ASSERT_EQ(gwtest::writeVideoOnlyMp4(video), "");

  struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"missing", dir.file("missing.m4a")},
      {"empty", dir.write("empty.m4a", "")},
      {"text", dir.write("text.m4a", "this is not a sound file, only some words in a text file\n")},
      {"cut before its index", dir.write("cut.m4a", bytes.substr(0, bytes.size() / 2))},
      {"cut after its index", dir.write("cutfast.m4a", fast_bytes.substr(0, fast_bytes.size() / 2))},
      {"last packets missing", dir.write("cutend.m4a", fast_bytes.substr(0, fast_bytes.size() - 200))},
      {"no audio track", video},
      {"a directory", dir.path()},
  };
  for (const auto& c : cases) {
    gw::PcmBuffer pcm;
    std::string error;
    EXPECT_FALSE(gw::decodeSoundFile(c.path, kMixer, pcm, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(pcm.frames(), 0u) << c.what;
  }
}

std::string hostileFile(const std::string& name) {
  const char* root = std::getenv("GRINWELL_TESTDATA");
  return std::string(root ? root : "tests/data") + "/hostile/" + name;
}

// A mono 8-bit WAV of the length, silent.
std::string silentWav(double seconds, int rate) {
  auto le = [](uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xff);
    return s;
  };
  uint32_t size = uint32_t(seconds * rate);
  return "RIFF" + le(36 + size, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) +
         le(rate, 4) + le(1, 2) + le(8, 2) + "data" + le(size, 4) + std::string(size, char(0x80));
}

// Files whose header asks for what no sound of the game needs fail fast with a reason, never decoding on.
TEST(AudioDecoderBadInput, OnlyAllowedContainersCodecsAndShapesDecode) {
  gwtest::ScratchDir dir;
  struct {
    const char* what;
    std::string path;
    const char* reason;
  } cases[] = {
      {"CRYO APC named .m4a", hostileFile("apc_as_m4a.m4a"), "not an M4A, MP3, WAV or Ogg sound (apc)"},
      {"WAV at 2 GHz", hostileFile("rate_bomb.wav"), "unsupported audio shape (2000000000 Hz, 1 channels)"},
      {"IMA ADPCM in WAV", hostileFile("adpcm.wav"),
       "its audio is not one the game plays (adpcm_ima_wav in WAV)"},
      {"a GIF", hostileFile("frame_bomb.gif"), "not an M4A, MP3, WAV or Ogg sound"},
      {"over ten minutes", dir.write("long.wav", silentWav(601, 8000)), "longer than 10 minutes"},
      // Its metadata chunk claims a gigabyte; FFmpeg sized a zeroed buffer from it (the fuzz run starts from
      // this file with a 512 MB allocation limit).
      {"WAV with a 1 GB metadata chunk", hostileFile("riff_info_bomb.wav"), "not a sound file or damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gw::PcmBuffer pcm;
    std::string error;
    EXPECT_FALSE(gw::decodeSoundFile(c.path, kMixer, pcm, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(pcm.samples.capacity(), 0u);
  }
  // Just inside the bounds still plays.
  gw::PcmBuffer pcm;
  std::string error;
  EXPECT_TRUE(gw::decodeSoundFile(dir.write("slow.wav", silentWav(2, 8000)), kMixer, pcm, error)) << error;
  EXPECT_NEAR(pcm.seconds(), 2, 0.01);
}

}  // namespace

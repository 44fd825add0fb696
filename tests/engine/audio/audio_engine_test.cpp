#include "engine/audio/audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "support/engine_fixture.h"
#include "testkit/sound_writer.h"

namespace {

using gw::EffectState;
using gwtest::SoundKind;

// Sounds made once for the suite, found by name through the asset directory.
class AudioEngineTest : public gwtest::EngineTest {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<gwtest::ScratchDir>();
    ASSERT_EQ(gwtest::writeTone(dir_->file("tone.m4a"), SoundKind::kM4a, {1.0}), "");
    ASSERT_EQ(gwtest::writeTone(dir_->file("tone.mp3"), SoundKind::kMp3, {1.0}), "");
    ASSERT_EQ(gwtest::writeTone(dir_->file("music.m4a"), SoundKind::kM4a, {3.0, 44100, 2, 220}), "");
    ASSERT_EQ(gwtest::writeTone(dir_->file("other.mp3"), SoundKind::kMp3, {2.0, 44100, 2, 330}), "");
    ASSERT_EQ(gwtest::writeTone(dir_->file("loud.wav"), SoundKind::kWav, {1.0, 44100, 2, 440, false, 1.0}),
              "");
    std::string bytes = gwtest::readBytes(dir_->file("tone.m4a"));
    dir_->write("cut.m4a", bytes.substr(0, bytes.size() / 2));
    dir_->write("empty.m4a", "");
    dir_->write("words.m4a", "plain words, no sound in here\n");
    ASSERT_EQ(gwtest::writeVideoOnlyMp4(dir_->file("video.m4a")), "");
  }
  static void TearDownTestSuite() { dir_.reset(); }

  void SetUp() override {
    EngineTest::SetUp();
    saved_assets_ = gw::FileUtils::assetDirectory();
    gw::FileUtils::setAssetDirectory(dir_->path());
  }
  void TearDown() override {
    audio().closeLog();
    EngineTest::TearDown();
    gw::FileUtils::setAssetDirectory(saved_assets_);
  }

  static gw::AudioEngine& audio() { return gw::Director::get().audio(); }

  static std::unique_ptr<gwtest::ScratchDir> dir_;
  std::string saved_assets_;
};

std::unique_ptr<gwtest::ScratchDir> AudioEngineTest::dir_;

TEST_F(AudioEngineTest, OpensTheDummyDeviceHeadless) {
  audio().playEffect("tone.m4a");  // the first call opens the device
  EXPECT_TRUE(audio().isOpen());
  EXPECT_GT(audio().format().rate, 0);
  EXPECT_GE(audio().channelCount(), 8);
  audio().close();
  EXPECT_FALSE(audio().isOpen());
  unsigned id = audio().playEffect("tone.m4a", true);  // opens it again
  EXPECT_TRUE(audio().isOpen());
  EXPECT_EQ(audio().effectState(id), EffectState::kPlaying);
}

TEST_F(AudioEngineTest, EffectIdsAreNonZeroUniqueAndFollowPauseResumeStop) {
  unsigned a = audio().playEffect("tone.m4a", true);
  unsigned b = audio().playEffect("tone.mp3", true);
  unsigned c = audio().playEffect("tone.m4a");
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);

  struct Step {
    void (gw::AudioEngine::*call)(unsigned);
    unsigned id;
    EffectState a, b;
  } steps[] = {
      {&gw::AudioEngine::pauseEffect, a, EffectState::kPaused, EffectState::kPlaying},
      {&gw::AudioEngine::pauseEffect, a, EffectState::kPaused, EffectState::kPlaying},  // twice: still paused
      {&gw::AudioEngine::resumeEffect, a, EffectState::kPlaying, EffectState::kPlaying},
      {&gw::AudioEngine::pauseEffect, b, EffectState::kPlaying, EffectState::kPaused},
      {&gw::AudioEngine::resumeEffect, 987654, EffectState::kPlaying, EffectState::kPaused},  // unknown id
      {&gw::AudioEngine::stopEffect, 0, EffectState::kPlaying, EffectState::kPaused},
      {&gw::AudioEngine::stopEffect, a, EffectState::kNone, EffectState::kPaused},
      {&gw::AudioEngine::resumeEffect, a, EffectState::kNone, EffectState::kPaused},  // stopped stays stopped
      {&gw::AudioEngine::resumeEffect, b, EffectState::kNone, EffectState::kPlaying},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    (audio().*steps[i].call)(steps[i].id);
    EXPECT_EQ(audio().effectState(a), steps[i].a) << "step " << i;
    EXPECT_EQ(audio().effectState(b), steps[i].b) << "step " << i;
  }
}

// Looping tool sounds are started and paused at once, then resumed by id.
TEST_F(AudioEngineTest, AnEffectStartedPausedWaitsForItsResume) {
  unsigned id = audio().playEffect("tone.mp3", true);
  audio().pauseEffect(id);
  EXPECT_EQ(audio().effectState(id), EffectState::kPaused);
  audio().resumeEffect(id);
  EXPECT_EQ(audio().effectState(id), EffectState::kPlaying);
}

// A finished effect's id names nothing, even after its channel plays another sound.
TEST_F(AudioEngineTest, AFinishedIdNeverTouchesTheNextSoundOnItsChannel) {
  unsigned old_id = audio().playEffect("tone.m4a");
  Mix_HaltChannel(-1);  // as if it had played to its end
  EXPECT_EQ(audio().effectState(old_id), EffectState::kNone);
  unsigned new_id = audio().playEffect("tone.m4a", true);  // reuses the free channel
  audio().pauseEffect(old_id);
  EXPECT_EQ(audio().effectState(new_id), EffectState::kPlaying);
  audio().stopEffect(old_id);
  EXPECT_EQ(audio().effectState(new_id), EffectState::kPlaying);
}

TEST_F(AudioEngineTest, AllEffectsPauseResumeAndStopTogether) {
  unsigned ids[] = {audio().playEffect("tone.m4a", true), audio().playEffect("tone.mp3", true),
                    audio().playEffect("tone.m4a", true)};
  audio().pauseEffect(ids[1]);
  audio().pauseAllEffects();
  for (unsigned id : ids) EXPECT_EQ(audio().effectState(id), EffectState::kPaused);
  audio().resumeAllEffects();
  for (unsigned id : ids) EXPECT_EQ(audio().effectState(id), EffectState::kPlaying);
  audio().stopAllEffects();
  for (unsigned id : ids) EXPECT_EQ(audio().effectState(id), EffectState::kNone);
}

// Two looping tools plus a burst of taps: nothing is cut off, the channels grow.
TEST_F(AudioEngineTest, ChannelsGrowSoNoSoundCutsAnotherOff) {
  audio().playEffect("tone.m4a");
  int start = audio().channelCount();
  std::vector<unsigned> ids;
  for (int i = 0; i < start * 2 + 5; ++i)
    ids.push_back(audio().playEffect(i % 2 ? "tone.mp3" : "tone.m4a", true));
  EXPECT_GT(audio().channelCount(), start * 2);
  EXPECT_EQ(audio().channelCount(), Mix_AllocateChannels(-1));
  for (unsigned id : ids) EXPECT_EQ(audio().effectState(id), EffectState::kPlaying);
}

// Past the channel limit a new sound is refused with one line; the playing ones go on.
TEST_F(AudioEngineTest, TheChannelLimitRefusesNewSoundsWithoutStoppingOthers) {
  std::vector<unsigned> ids;
  while (audio().channelCount() < 256 || ids.size() < 256)
    ids.push_back(audio().playEffect("tone.m4a", true));
  gw::LogCapture capture;
  unsigned refused = audio().playEffect("tone.mp3");
  EXPECT_EQ(audio().effectState(refused), EffectState::kNone);
  EXPECT_EQ(capture.count("ERROR: cannot play sound tone.mp3: all 256 channels are busy"), 1);
  for (unsigned id : ids) ASSERT_EQ(audio().effectState(id), EffectState::kPlaying);
  audio().stopEffect(ids[7]);
  EXPECT_EQ(audio().effectState(audio().playEffect("tone.mp3")), EffectState::kPlaying);  // a freed channel
}

// Ids stay unique for the process: a director reset does not start them again.
TEST_F(AudioEngineTest, IdsAreNeverReusedAcrossAReset) {
  unsigned before = audio().playEffect("tone.m4a", true);
  gw::Director::get().reset();
  EXPECT_EQ(audio().effectState(before), EffectState::kNone);  // the reset stopped it
  unsigned after = audio().playEffect("tone.m4a", true);
  EXPECT_GT(after, before);
  EXPECT_EQ(audio().effectState(after), EffectState::kPlaying);
}

TEST_F(AudioEngineTest, VolumesClampToZeroOne) {
  struct {
    float given, kept;
  } cases[] = {{10, 1}, {5, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2, 0}, {NAN, 0}};
  for (const auto& c : cases) {
    audio().setEffectsVolume(c.given);
    audio().setMusicVolume(c.given);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), c.kept) << c.given;
    EXPECT_FLOAT_EQ(audio().musicVolume(), c.kept) << c.given;
    // Every channel (a playing one included) takes the effects volume at once.
    audio().playEffect("tone.m4a", true);
    EXPECT_EQ(Mix_Volume(-1, -1), int(c.kept * MIX_MAX_VOLUME + 0.5f)) << c.given;
  }
}

TEST_F(AudioEngineTest, MusicPauseAndResumeContinueWhereItStopped) {
  audio().playMusic("music.m4a", true);
  EXPECT_TRUE(audio().isMusicPlaying());
  EXPECT_TRUE(audio().willPlayMusic());
  // The dummy device mixes in real time: wait (bounded) until the music has moved.
  for (int i = 0; i < 400 && audio().musicPosition() < 0.05; ++i) SDL_Delay(5);
  audio().pauseMusic();
  double paused_at = audio().musicPosition();
  EXPECT_GE(paused_at, 0.05);
  EXPECT_FALSE(audio().isMusicPlaying());
  EXPECT_TRUE(audio().isMusicPaused());
  SDL_Delay(30);
  EXPECT_DOUBLE_EQ(audio().musicPosition(), paused_at);
  audio().resumeMusic();
  EXPECT_TRUE(audio().isMusicPlaying());
  EXPECT_GE(audio().musicPosition(), paused_at);
  audio().rewindMusic();
  EXPECT_LT(audio().musicPosition(), paused_at);
  audio().stopMusic();
  EXPECT_FALSE(audio().isMusicPlaying());
  EXPECT_TRUE(audio().willPlayMusic());  // kept for the next play
  audio().stopMusic(true);
  EXPECT_FALSE(audio().willPlayMusic());
  EXPECT_EQ(audio().musicBytes(), 0u);
}

// The host's pause while the game is away: nothing sounds or moves on, and on return exactly what the game
// wants playing plays, including what it paused, resumed or started meanwhile.
TEST_F(AudioEngineTest, APausedOutputHoldsEverythingAndGivesBackWhatTheGameWants) {
  audio().playMusic("music.m4a", true);
  for (int i = 0; i < 400 && audio().musicPosition() < 0.05; ++i) SDL_Delay(5);
  unsigned sounding = audio().playEffect("tone.m4a", true);
  unsigned paused_by_game = audio().playEffect("tone.m4a", true);
  unsigned paused_meanwhile = audio().playEffect("tone.mp3", true);
  audio().pauseEffect(paused_by_game);

  audio().pauseOutput();
  EXPECT_TRUE(audio().isOutputPaused());
  double held_at = audio().musicPosition();
  SDL_Delay(40);
  EXPECT_DOUBLE_EQ(audio().musicPosition(), held_at);
  EXPECT_TRUE(audio().isMusicPlaying());  // as far as the game knows
  for (unsigned id : {sounding, paused_by_game, paused_meanwhile})
    EXPECT_EQ(audio().effectState(id), EffectState::kPaused) << id;
  // The game's calls while it is away keep their meaning for later, and nothing sounds before then.
  audio().resumeEffect(paused_by_game);
  audio().pauseEffect(paused_meanwhile);
  unsigned started_meanwhile = audio().playEffect("tone.mp3", true);
  for (unsigned id : {paused_by_game, started_meanwhile})
    EXPECT_EQ(audio().effectState(id), EffectState::kPaused);

  audio().resumeOutput();
  EXPECT_FALSE(audio().isOutputPaused());
  for (unsigned id : {sounding, paused_by_game, started_meanwhile})
    EXPECT_EQ(audio().effectState(id), EffectState::kPlaying) << id;
  EXPECT_EQ(audio().effectState(paused_meanwhile), EffectState::kPaused);
  for (int i = 0; i < 400 && audio().musicPosition() <= held_at; ++i) SDL_Delay(5);
  EXPECT_GT(audio().musicPosition(), held_at);

  // Music the game had paused stays paused through the host's pause and back.
  audio().pauseMusic();
  double game_paused_at = audio().musicPosition();
  audio().pauseOutput();
  audio().resumeOutput();
  SDL_Delay(30);
  EXPECT_TRUE(audio().isMusicPaused());
  EXPECT_DOUBLE_EQ(audio().musicPosition(), game_paused_at);
  audio().stopAllEffects();
  audio().stopMusic(true);
}

TEST_F(AudioEngineTest, MusicHoldsOneCopyOfItsSamples) {
  audio().preloadMusic("music.m4a");
  size_t one = audio().musicBytes();
  size_t samples = size_t(3.0 * audio().format().rate * audio().format().channels);
  EXPECT_GE(one, samples * sizeof(int16_t));
  EXPECT_LE(one, samples * sizeof(int16_t) * 105 / 100);
  audio().playMusic("music.m4a", true);  // the preloaded track, not a second decode
  audio().playMusic("music.m4a", false);
  EXPECT_EQ(audio().musicBytes(), one);
  audio().playMusic("other.mp3", true);  // the old track is gone
  EXPECT_LT(audio().musicBytes(), one);
  EXPECT_TRUE(audio().isMusicPlaying());
}

// playMusic decodes on a thread of its own: nothing of the decode reaches the caller until a frame takes
// the track in (or a question waits for it), and pausing, resuming or stopping meanwhile is what holds.
TEST_F(AudioEngineTest, ATrackDecodedAsideStartsAtAFrameUnlessACallCameFirst) {
  auto stepUntil = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      SDL_Delay(5);
      step();
    }
  };
  {
    gw::LogCapture capture;
    audio().playMusic("words.m4a", true);
    EXPECT_EQ(capture.count("ERROR: "), 0);  // the caller did not wait for the decode
    stepUntil([&] { return capture.count("ERROR: ") > 0; });
    EXPECT_EQ(capture.count("ERROR: "), 1);
    EXPECT_TRUE(capture.contains("words.m4a"));
  }
  // A room built with the sound off pauses the title's music before it has decoded: it stays paused.
  audio().playMusic("music.m4a", true);
  audio().pauseMusic();
  audio().resumeMusic();
  audio().pauseMusic();
  for (int i = 0; i < 20; ++i) step();
  EXPECT_TRUE(audio().isMusicPaused());
  EXPECT_DOUBLE_EQ(audio().musicPosition(), 0);
  audio().resumeMusic();
  EXPECT_TRUE(audio().isMusicPlaying());

  audio().playMusic("other.mp3", true);
  audio().stopMusic();  // the start asked before must not come after
  for (int i = 0; i < 20; ++i) step();
  EXPECT_FALSE(audio().isMusicPlaying());
  EXPECT_TRUE(audio().willPlayMusic());

  audio().playMusic("other.mp3", true);
  stepUntil([&] { return audio().musicPosition() > 0; });
  EXPECT_TRUE(audio().isMusicPlaying());
  audio().playMusic("music.m4a", true);
  audio().playMusic("other.mp3", false);  // waits for the first track, then replaces it
  EXPECT_TRUE(audio().isMusicPlaying());
  EXPECT_LT(audio().musicBytes(), size_t(2.5 * audio().format().rate * audio().format().channels) * 2);
}

TEST_F(AudioEngineTest, PreloadCachesAndUnloadStopsAndFrees) {
  audio().preloadEffect("tone.m4a");
  EXPECT_EQ(audio().cachedEffects(), 1u);
  unsigned id = audio().playEffect("tone.m4a", true);
  unsigned other = audio().playEffect("tone.mp3", true);
  EXPECT_EQ(audio().cachedEffects(), 2u);
  audio().unloadEffect("tone.m4a");
  EXPECT_EQ(audio().effectState(id), EffectState::kNone);
  EXPECT_EQ(audio().effectState(other), EffectState::kPlaying);
  EXPECT_EQ(audio().cachedEffects(), 1u);
  audio().unloadEffect("never-loaded.m4a");
  EXPECT_EQ(audio().effectState(audio().playEffect("tone.m4a")), EffectState::kPlaying);
}

TEST_F(AudioEngineTest, EveryBadFileLogsOneErrorNamingItAndPlaysNothing) {
  const char* files[] = {"missing.m4a", "empty.m4a", "words.m4a", "cut.m4a", "video.m4a"};
  for (const char* file : files) {
    gw::LogCapture capture;
    unsigned id = audio().playEffect(file);
    EXPECT_NE(id, 0u) << file;
    EXPECT_EQ(audio().effectState(id), EffectState::kNone) << file;
    audio().playEffect(file, true);  // reported once, not at every play
    ASSERT_EQ(capture.lines().size(), 1u) << file;
    EXPECT_EQ(capture.lines()[0].rfind("ERROR: ", 0), 0u) << capture.lines()[0];
    EXPECT_TRUE(capture.contains(file)) << capture.lines()[0];

    capture.clear();
    audio().playMusic(file, true);
    EXPECT_FALSE(audio().isMusicPlaying()) << file;
    EXPECT_EQ(capture.count("ERROR: "), 1) << file;
    EXPECT_TRUE(capture.contains(file));
  }
  // The game goes on: good sounds still play.
  EXPECT_EQ(audio().effectState(audio().playEffect("tone.m4a")), EffectState::kPlaying);
}

TEST_F(AudioEngineTest, TheAudioLogHasOneLinePerCallInOrder) {
  std::string path = dir_->file("audio.log");
  ASSERT_TRUE(audio().setLogFile(path));
  audio().playMusic("music.m4a", true);
  audio().setMusicVolume(0.5f);
  unsigned a = audio().playEffect("tone.m4a", true);
  unsigned b = audio().playEffect("missing.mp3");
  audio().pauseEffect(a);
  audio().resumeEffect(a);
  audio().stopEffect(a);
  audio().pauseMusic();
  audio().setEffectsVolume(0);
  audio().resumeMusic();
  audio().setEffectsVolume(10);
  audio().pauseAllEffects();
  audio().resumeAllEffects();
  audio().stopAllEffects();
  audio().preloadEffect("tone.mp3");  // no line: not a playing call
  audio().playMusic("other.mp3");
  audio().stopMusic(true);
  audio().closeLog();

  std::ostringstream expected;
  expected << "music music.m4a loop=1\nmusicVolume 0.5\nplay tone.m4a loop=1 id=" << a
           << "\nplay missing.mp3 loop=0 id=" << b << "\npause " << a << "\nresume " << a << "\nstop " << a
           << "\nmusicPause\neffectsVolume 0\nmusicResume\neffectsVolume 10\npauseAll\nresumeAll\nstopAll\n"
              "music other.mp3 loop=0\nmusicStop\n";
  EXPECT_EQ(gwtest::readBytes(path), expected.str());
}

// A machine without a sound device: the dummy driver takes over, with one line.
TEST_F(AudioEngineTest, AMissingDeviceFallsBackToTheDummyDriver) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  std::string saved_value = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  gw::LogCapture capture;
  EXPECT_TRUE(audio().open(gw::AudioDeviceKind::kReal));
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_TRUE(capture.contains("no sound device"));
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  if (saved)
    setenv("SDL_AUDIODRIVER", saved_value.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  unsigned id = audio().playEffect("tone.m4a", true);
  EXPECT_EQ(audio().effectState(id), EffectState::kPlaying);
}

// Eight full-scale copies of one tone in step (their peaks add up) and the music: the
// mix goes far past full scale and the limiter keeps what leaves the mixer below it.
TEST_F(AudioEngineTest, EightFullScaleEffectsAtOnceStayBelowFullScale) {
  audio().playMusic("music.m4a", true);
  for (int k = 0; k < 8; ++k) audio().playEffect("loud.wav", true);
  // The dummy device mixes in real time: wait (bounded) for a few buffers of the loud mix.
  for (int i = 0; i < 400 && audio().mixPeak() < 4; ++i) SDL_Delay(5);
  audio().stopAllEffects();
  EXPECT_GT(audio().mixPeak(), 4.0f);  // the sum itself would clip hard
  EXPECT_GT(audio().outputPeak(), 0.5f);
  EXPECT_LE(audio().outputPeak(), gw::OutputLimiter::kCeiling);
}

}  // namespace

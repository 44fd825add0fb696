/*
 * Checks that the static KelSound calls arrive at the engine's audio module with the expected
 * default arguments. The fixture writes a short music file and an effect file into a scratch
 * folder, makes that folder the asset directory and has the audio module log there. Each test
 * drives KelSound, checks state through its getters or the audio module, then closes the log and
 * compares its whole text, so order and extra lines count too.
 */
#include "toolkit/KelSound.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/file_utils.h"
#include "support/engine_fixture.h"
#include "testkit/sound_writer.h"

namespace {

class KelSoundTest : public gwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(gwtest::writeTone(dir_.file("song.m4a"), gwtest::SoundKind::kM4a, {2.0}), "");
    ASSERT_EQ(gwtest::writeTone(dir_.file("tap.mp3"), gwtest::SoundKind::kMp3, {0.5}), "");
    saved_assets_ = gw::FileUtils::assetDirectory();
    gw::FileUtils::setAssetDirectory(dir_.path());
    ASSERT_TRUE(audio().setLogFile(dir_.file("audio.log")));
  }
  void TearDown() override {
    audio().closeLog();
    EngineTest::TearDown();
    // The asset directory is set through a static call, not held by the fixture, so the earlier
    // value is put back for whatever runs next.
    gw::FileUtils::setAssetDirectory(saved_assets_);
  }
  static gw::AudioEngine& audio() { return gw::Director::get().audio(); }

  gwtest::ScratchDir dir_;
  std::string saved_assets_;
};

TEST_F(KelSoundTest, MusicCallsReachTheAudioModuleWithTheirDefaults) {
  KelSound::applyPreloadMusic("song.m4a");
  EXPECT_TRUE(KelSound::checkPlayMusic());
  EXPECT_FALSE(KelSound::checkMusicPlaying());
  KelSound::playMusic("song.m4a");  // once, by default
  EXPECT_TRUE(KelSound::checkMusicPlaying());
  KelSound::applyMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(KelSound::fetchMusicVolume(), 0.5f);
  KelSound::pauseMusic();
  EXPECT_FALSE(KelSound::checkMusicPlaying());
  KelSound::resumeMusic();
  KelSound::rewindMusic();
  EXPECT_TRUE(KelSound::checkMusicPlaying());
  KelSound::stopMusic();  // keeps the data by default
  EXPECT_FALSE(KelSound::checkMusicPlaying());
  EXPECT_TRUE(KelSound::checkPlayMusic());
  KelSound::playMusic("song.m4a", true);
  KelSound::stopMusic(true);
  EXPECT_FALSE(KelSound::checkPlayMusic());
  audio().closeLog();
  // Preloading and rewinding leave no line. Both stops log the same text, so only checkPlayMusic
  // above tells keeping the data from releasing it.
  EXPECT_EQ(gwtest::readBytes(dir_.file("audio.log")),
            "music song.m4a loop=0\nmusicVolume 0.5\nmusicPause\nmusicResume\nmusicStop\n"
            "music song.m4a loop=1\nmusicStop\n");
}

TEST_F(KelSoundTest, EffectCallsReachTheAudioModuleWithTheirDefaults) {
  KelSound::preloadEffect("tap.mp3");
  EXPECT_EQ(audio().cachedEffects(), 1u);
  unsigned once = KelSound::playEffect("tap.mp3");  // not looping by default
  unsigned loop = KelSound::playEffect("tap.mp3", true);
  EXPECT_NE(once, 0u);
  EXPECT_NE(once, loop);
  KelSound::pauseEffect(loop);
  EXPECT_EQ(audio().effectState(loop), gw::EffectState::kPaused);
  KelSound::resumeEffect(loop);
  EXPECT_EQ(audio().effectState(loop), gw::EffectState::kPlaying);
  KelSound::applyEffectsVolume(10);
  // The volume reads back limited to 1, while the log expected below still holds the 10 that was
  // passed.
  EXPECT_FLOAT_EQ(KelSound::fetchEffectsVolume(), 1);
  KelSound::pauseAllEffects();
  KelSound::resumeAllEffects();
  KelSound::stopEffect(loop);
  EXPECT_EQ(audio().effectState(loop), gw::EffectState::kNone);
  KelSound::stopAllEffects();
  KelSound::unloadEffect("tap.mp3");
  EXPECT_EQ(audio().cachedEffects(), 0u);
  audio().closeLog();
  // The ids are known only at run time, so the expected text is built from the returned values.
  std::ostringstream expected;
  expected << "play tap.mp3 loop=0 id=" << once << "\nplay tap.mp3 loop=1 id=" << loop << "\npause " << loop
           << "\nresume " << loop << "\neffectsVolume 10\npauseAll\nresumeAll\nstop " << loop
           << "\nstopAll\n";
  EXPECT_EQ(gwtest::readBytes(dir_.file("audio.log")), expected.str());
}

}  // namespace

// The audio side of a run: --audio-log and the sound device the host opens.
#include "host/services.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "support/run_grinwell.h"

namespace {

using gwtest::TempDir;

TEST(ServicesTest, HeadlessOpensTheDummyDeviceAndWritesTheAudioLog) {
  TempDir dir("services");
  grinwell::HostSettings settings;
  settings.headless = true;
  settings.audio_log = (dir / "audio.log").string();
  gw::AudioEngine& audio = gw::Director::get().audio();
  gw::LogCapture capture;
  ASSERT_TRUE(grinwell::startServices(settings));
  EXPECT_TRUE(audio.isOpen());
  EXPECT_TRUE(capture.lines().empty());  // no "no sound device" line: headless never asks for one
  audio.setEffectsVolume(10);
  audio.pauseMusic();
  grinwell::stopServices();
  EXPECT_FALSE(audio.isOpen());
  audio.stopAllEffects();  // after the run: not logged any more
  EXPECT_EQ(gwtest::readText(dir / "audio.log"), "effectsVolume 10\nmusicPause\n");
}

TEST(ServicesTest, AnAudioLogThatCannotBeWrittenStopsTheRun) {
  TempDir dir("audiolog");
  std::string err = (dir / "stderr.txt").string();
  std::string bad = (dir / "no-such-dir" / "audio.log").string();
  EXPECT_NE(gwtest::runGrinwell({"--headless", "--frames", "2", "--audio-log", bad}, err), 0);
  EXPECT_NE(gwtest::readText(err).find("ERROR: cannot write the audio log " + bad), std::string::npos)
      << gwtest::readText(err);
  std::string good = (dir / "audio.log").string();
  EXPECT_EQ(gwtest::runGrinwell({"--headless", "--frames", "2", "--audio-log", good}, err), 0);
  EXPECT_TRUE(std::filesystem::exists(good));
}

}  // namespace

// A game sent to the background (a minimised or hidden window, the system's background event) is silent
// until it comes back: the host pauses the whole sound output and resumes it, once each way, and leaves
// the game's own music and effect calls alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/play_script.h"

namespace {

using gwtest::findAudio;
using gwtest::play;
using gwtest::PlayRun;

TEST(BackgroundSound, TheOutputPausesInTheBackgroundAndResumesOnReturn) {
  // Twice each way, as a window that is minimised and then hidden sends both.
  PlayRun run = play("background_sound",
                     "wait 30\nbackground\nbackground\ndump {out}/left.json\nwait 30\ndump {out}/away.json\n"
                     "foreground\nforeground\nwait 30\ndump {out}/back.json\n",
                     {"--scene", "StartupScene"});
  ASSERT_EQ(run.exit_code, 0);
  std::vector<std::string> audio = run.audioLines();
  int music = findAudio(audio, "music Background_Music.m4a loop=1");
  int paused = findAudio(audio, "outputPause");
  int resumed = findAudio(audio, "outputResume");
  ASSERT_GE(music, 0);
  ASSERT_GT(paused, music);
  ASSERT_GT(resumed, paused);
  // The game itself makes no sound call while it is away, nor does it pause or resume its music.
  // The repeated events change nothing: one pause, one resume.
  EXPECT_EQ(std::vector<std::string>(audio.begin() + paused + 1, audio.begin() + resumed),
            std::vector<std::string>{});
  EXPECT_EQ(findAudio(audio, "outputPause", paused + 1), -1);
  EXPECT_EQ(findAudio(audio, "outputResume", resumed + 1), -1);
  EXPECT_EQ(findAudio(audio, "musicPause"), -1);
  // The frame loop stood still meanwhile and runs again afterwards.
  EXPECT_EQ(run.dump("left")["nodes"], run.dump("away")["nodes"]);
  EXPECT_NE(run.dump("away")["nodes"], run.dump("back")["nodes"]);
}

}  // namespace

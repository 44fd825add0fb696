// A tool's loop plays once per stroke however many moves the stroke makes, and
// the end of a stroke silences it and lets the next stroke start it again.
#include <gtest/gtest.h>

#include <optional>

#include "scenes/shared/sound.h"
#include "scenes/treatment/frame_state.h"
#include "support/patient_fixture.h"

namespace {

class StrokeSoundTest : public gwtest::PatientSceneTest {};

TEST_F(StrokeSoundTest, ALoopStartsOncePerStrokeAndTheEndRearmsIt) {
  startAudioLog();
  treatment::TreatmentState state;
  sound::Loops loops;

  std::optional<uint32_t> first = state.startStrokeLoop(loops, "S_Rubbing.m4a");
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(state.loopSoundArmed);
  for (int move = 0; move < 3; ++move)
    EXPECT_FALSE(state.startStrokeLoop(loops, "S_Rubbing.m4a").has_value());
  EXPECT_EQ(audioCalls("play S_Rubbing.m4a loop=1"), 1);

  state.endStrokeSound();
  EXPECT_TRUE(state.loopSoundArmed);
  EXPECT_EQ(audioCalls("stopAll"), 1);

  std::optional<uint32_t> second = state.startStrokeLoop(loops, "S_Rubbing.m4a");
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(*second, *first);  // a new play, not the stopped one
  EXPECT_EQ(audioCalls("play S_Rubbing.m4a loop=1"), 2);
  loops.stopAll();
}

}  // namespace

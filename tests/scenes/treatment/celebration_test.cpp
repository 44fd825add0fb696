// The celebration on a virtual clock (once only, the happy face, the praise
// behind a line being spoken, none with the sound off), then every treatment
// room played on the tour's own steps up to its last task and past it: the
// room is not done before the last task and is done after it, its praise line
// is said once (never with the sound switched off), the confetti is out and
// next pulses and still leads on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/particle_system.h"
#include "host/tour/tour.h"
#include "scenes/treatment/celebration.h"
#include "support/patient_fixture.h"
#include "support/play_script.h"

namespace celebration_test {
namespace {

using gwtest::PlayRun;
using nlohmann::json;

// --- the celebration itself ------------------------------------------------------------------------

class CelebrationUnit : public gwtest::PatientSceneTest {
 protected:
  void SetUp() override {
    PatientSceneTest::SetUp();
    // A tone as the praise and as another line, so the voice knows how long each speaks.
    for (const char* name : {"praise.wav", "line.wav"}) writeTone(dir_.file(name), 0.5);
    scene_ = run(1);
    startAudioLog();
  }
  void TearDown() override {
    music = 1;
    PatientSceneTest::TearDown();
  }
  static void writeTone(const std::string& path, double seconds) {
    const uint32_t frames = static_cast<uint32_t>(seconds * 8000), bytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(i % 40 < 20 ? 3000 : -3000));
  }
  void celebrate(treatment::Celebration& c) {
    c.celebrate(scene_->patient.voice, &scene_->patient, scene_->settings.nextButton);
  }
  int confetti() const {
    int n = 0;
    for (const gw::Node* child : scene_->children())
      n += dynamic_cast<const gw::ParticleSystem*>(child) && child->zOrder() == treatment::kConfettiZ;
    return n;
  }

  const treatment::CelebrationLayout layout_{"praise.wav", {384, 720}, 1};
  gwtest::FrameScene* scene_ = nullptr;
};

TEST_F(CelebrationUnit, OnceOnlyWithFaceConfettiPraiseAndPulse) {
  treatment::Celebration celebration_(scene_, layout_);
  EXPECT_FALSE(celebration_.done());
  const int actionsBefore = scene_->settings.nextButton->numberOfRunningActions();
  celebrate(celebration_);
  EXPECT_TRUE(celebration_.done());
  EXPECT_EQ(scene_->patient.faceIsNormal, 0);  // the happy face is playing
  EXPECT_EQ(audioCalls("play praise.wav"), 1);
  EXPECT_EQ(confetti(), static_cast<int>(std::size(treatment::kConfettiTints)));
  EXPECT_EQ(scene_->settings.nextButton->numberOfRunningActions(), actionsBefore + 1);
  // Done once: a second call adds nothing.
  celebrate(celebration_);
  step(60);
  EXPECT_EQ(audioCalls("play praise.wav"), 1);
  EXPECT_EQ(confetti(), static_cast<int>(std::size(treatment::kConfettiTints)));
  EXPECT_EQ(scene_->settings.nextButton->numberOfRunningActions(), actionsBefore + 1);
}

TEST_F(CelebrationUnit, ThePraiseWaitsForALineBeingSpoken) {
  treatment::Celebration celebration_(scene_, layout_);
  scene_->patient.voice.say("line.wav");
  celebrate(celebration_);
  EXPECT_TRUE(celebration_.done());
  EXPECT_EQ(audioCalls("play praise.wav"), 0);
  step(29);
  EXPECT_EQ(audioCalls("play praise.wav"), 0);
  step(3);
  EXPECT_EQ(audioCalls("play praise.wav"), 1);
}

TEST_F(CelebrationUnit, SoundOffSaysNothingButStillCelebrates) {
  treatment::Celebration celebration_(scene_, layout_);
  music = 0;
  celebrate(celebration_);
  step(60);
  EXPECT_TRUE(celebration_.done());
  EXPECT_EQ(audioCalls("praise.wav"), 0);
  EXPECT_EQ(confetti(), static_cast<int>(std::size(treatment::kConfettiTints)));
}

// --- every room on the tour's steps ----------------------------------------------------------------

struct RoomCase {
  const char* name;
  grinwell::tour::Room (*room)();
  const char* scene;
  const char* lastTask;   // the tour's step that finishes the room
  const char* praise;     // the room's own line
  const char* soundOff;   // the settings bag opened, the sound switched off and the bag closed
  const char* nextScene;  // where next leads
};

// The chair rooms draw their settings bag 80 lower than Phase 2; the tongue room has none, so it is
// entered from the brushing room with the sound already off.
// The open settings bag's buttons are all in place 0.8 s after the tap (the slowest room's).
constexpr char kChairSoundOff[] = "tap 684 812\nwait 60\ntap 684 437\nwait 5\ntap 684 812\nwait 60\n";
constexpr char kPhase2SoundOff[] = "tap 684 892\nwait 60\ntap 684 517\nwait 5\ntap 684 892\nwait 60\n";
// The brushing room's next while its settings bag is open.
constexpr char kTongueSoundOff[] = "tap 684 812\nwait 60\ntap 684 437\nwait 5\ntap 684 317\nwait 2\n";

const RoomCase kRooms[] = {
    {"examination", grinwell::tour::examination, "Phase_1", "pushing", "Praise_Great_Job.mp3", kChairSoundOff,
     "Phase_2"},
    {"socket_care", grinwell::tour::socketCare, "Phase_2", "band", "Praise_Fantastic.mp3", kPhase2SoundOff,
     "Phase_3"},
    {"rinse", grinwell::tour::rinse, "Phase_3", "wipe 6", "Praise_All_Clean.mp3", kChairSoundOff, "Phase_4"},
    {"brushing", grinwell::tour::brushing, "Phase_4", "freshener", "Praise_Super_Smile.mp3", kChairSoundOff,
     "LingoraPhase5"},
    {"tongue", grinwell::tour::tongue, "LingoraPhase5", "tube", "Praise_Well_Done.mp3", kTongueSoundOff,
     "Design"},
};

bool havePack() {
  return std::filesystem::exists(std::filesystem::path(gwtest::grinwellBinary()).parent_path() / "assets" /
                                 treatment::kConfetti);
}

int count(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
  return n;
}

// The scene layer's children that are the confetti: particle systems at z 30.
int confettiBursts(const json& dump) {
  int n = 0;
  for (const json& node : dump["nodes"][0]["children"])
    n += node.value("kind", "") == "ParticleSystem" && node.value("z", 0) == treatment::kConfettiZ;
  return n;
}

class Celebration : public ::testing::TestWithParam<RoomCase> {
 protected:
  void SetUp() override {
    if (!havePack()) GTEST_SKIP() << "no asset pack next to the binary";
  }

  // The room's steps up to its last task, the last task, then next, with dumps between; with sound off the
  // switch goes off right after the room has settled.
  PlayRun playRoom(bool soundOn) {
    const RoomCase& c = GetParam();
    const grinwell::tour::Room room = c.room();
    const bool tongue = std::string(c.scene) == "LingoraPhase5";
    std::string script;
    std::vector<std::string> args = {"--character", "2"};
    if (tongue && !soundOn) {
      args.insert(args.end(), {"--scene", "Phase_4"});
      script = "wait 90\n" + std::string(c.soundOff) + "wait 3\n";
    } else {
      args.insert(args.end(), {"--scene", c.scene});
    }
    const std::string settle = room.steps.front().script, rest = room.until(c.lastTask).substr(settle.size());
    // The first step settles the room; with the sound off the switch goes off after it.
    script += settle + (!soundOn && !tongue ? c.soundOff : "") + rest;
    script += "dump {out}/before.json\n" + room.step(c.lastTask) +
              "dump {out}/after.json\nwait 8\ndump {out}/pulse.json\n" + room.step("next") +
              "dump {out}/next.json\n";
    return gwtest::play(std::string("celebration_") + c.name + (soundOn ? "_on" : "_off"), script, args);
  }
};

TEST_P(Celebration, TheLastTaskMakesTheRoomDoneWithItsPraiseAndNextLeadsOn) {
  const RoomCase& c = GetParam();
  PlayRun run = playRoom(true);
  ASSERT_EQ(run.exit_code, 0);
  const json before = run.dump("before"), after = run.dump("after");
  ASSERT_EQ(before["scene"], c.scene);
  EXPECT_EQ(before["state"]["done"], false);
  EXPECT_EQ(confettiBursts(before), 0);
  ASSERT_EQ(after["scene"], c.scene);
  EXPECT_EQ(after["state"]["done"], true);
  EXPECT_EQ(confettiBursts(after), static_cast<int>(std::size(treatment::kConfettiTints)));
  // Said once, and no other room's praise.
  const auto audio = run.audioLines();
  EXPECT_EQ(count(audio, std::string("play ") + c.praise), 1);
  EXPECT_EQ(count(audio, "play Praise_"), 1);
  // Next pulses (it runs its pulse for good) and still leads on.
  const json* next = gwtest::findImage(after["nodes"], "Setting_Next.png");
  ASSERT_NE(next, nullptr);
  EXPECT_GE((*next)["actions"].get<int>(), 1);
  EXPECT_NE((*next)["scaleX"],
            gwtest::findImage(run.dump("pulse")["nodes"], "Setting_Next.png")->at("scaleX"));
  EXPECT_EQ(run.dump("next")["scene"], c.nextScene);
}

TEST_P(Celebration, WithTheSoundOffTheRoomIsDoneWithoutAWord) {
  const RoomCase& c = GetParam();
  PlayRun run = playRoom(false);
  ASSERT_EQ(run.exit_code, 0);
  const json after = run.dump("after");
  ASSERT_EQ(after["scene"], c.scene);
  EXPECT_EQ(after["state"]["music"], 0);
  EXPECT_EQ(after["state"]["done"], true);
  EXPECT_EQ(confettiBursts(after), static_cast<int>(std::size(treatment::kConfettiTints)));
  EXPECT_EQ(count(run.audioLines(), "play Praise_"), 0);
  EXPECT_EQ(run.dump("next")["scene"], c.nextScene);
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, Celebration, ::testing::ValuesIn(kRooms),
                         [](const ::testing::TestParamInfo<RoomCase>& info) { return info.param.name; });

}  // namespace
}  // namespace celebration_test

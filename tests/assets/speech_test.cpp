// The pack's spoken lines are understood: Debian's pocketsphinx with its US
// English model, listening for a grammar of every line of the pack and of
// near-sounding phrases, hears each file say its own line. It runs on the
// decoded files (16 kHz mono, as the recogniser wants them), a tenth of a
// second a line.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "support/asset_pack.h"
#include "support/run_grinwell.h"
#include "support/wav_file.h"

namespace speech_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecogniser = "/usr/bin/pocketsphinx_continuous";
constexpr const char* kModel = "/usr/share/pocketsphinx/model/en-us";

struct Line {
  const char* file;
  const char* words;  // as the recogniser writes them
};

const Line kLines[] = {
    {"Praise_Great_Job.mp3", "great job"}, {"Praise_Fantastic.mp3", "fantastic"},
    {"Praise_All_Clean.mp3", "all clean"}, {"Praise_Super_Smile.mp3", "super smile"},
    {"Praise_Well_Done.mp3", "well done"}, {"Good_Job.mp3", "good job"},
    {"Thank_You.mp3", "thank you"},        {"Smile_Clean_Girl_Boy.mp3", "what a clean smile"},
};

// Phrases a muddled line could be taken for; none of them may be heard.
const char* const kNearMisses[] = {"great jam",  "fantasy",   "all green", "super style", "well then",
                                   "good night", "thank god", "big smile", "oh no",       "go home"};

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

TEST(PackSpeech, ARecogniserHearsEachSpokenLineSayItsWords) {
  GW_REQUIRE_PACK();
  if (!fs::exists(kRecogniser) || !fs::exists(fs::path(kModel) / "en-us"))
    GTEST_SKIP() << "pocketsphinx and pocketsphinx-en-us are not installed (scripts/install-deps.sh)";
  gwtest::TempDir dir("speech");
  std::string grammar = "#JSGF V1.0;\ngrammar lines;\npublic <line> = ";
  for (const Line& line : kLines) grammar += std::string(line.words) + " | ";
  for (const char* miss : kNearMisses)
    grammar += std::string(miss) + (miss == kNearMisses[9] ? ";\n" : " | ");
  std::ofstream(dir.path() / "lines.jsgf") << grammar;

  for (const Line& line : kLines) {
    SCOPED_TRACE(line.file);
    gw::PcmBuffer pcm;
    std::string error;
    ASSERT_TRUE(gw::decodeSoundFile(gwtest::packDir() + "/" + line.file, {16000, 1}, pcm, error)) << error;
    const fs::path wav = dir.path() / "line.wav", heard = dir.path() / "heard.txt";
    gwtest::writeMonoWav(wav.string(), pcm.format.rate, pcm.samples);
    gwtest::SpawnOptions options;
    options.stdout_path = heard.string();
    options.stderr_path = (dir.path() / "recogniser.log").string();
    const std::string model = kModel;
    ASSERT_EQ(
        gwtest::runProgram(kRecogniser,
                           {"-infile", wav.string(), "-jsgf", (dir.path() / "lines.jsgf").string(), "-hmm",
                            model + "/en-us", "-dict", model + "/cmudict-en-us.dict", "-logfn", "/dev/null"},
                           options),
        0);
    EXPECT_EQ(trimmed(gwtest::readText(heard)), line.words);
  }
}

}  // namespace
}  // namespace speech_test

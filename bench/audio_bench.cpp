// Decoding cost of the game's sounds: a 3 s stereo AAC effect and a 60 s AAC
// music track, against decoding the same lengths of plain WAV in the same run.
// Counters: play_fraction = decode time / playing time (the effect must stay
// well under 0.1), pcm_bytes = decoded samples held, file_bytes = encoded size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/audio/audio_decoder.h"
#include "testkit/sound_writer.h"

namespace {

constexpr gw::PcmFormat kMixer{44100, 2};

struct Sounds {
  gwtest::ScratchDir dir;
  std::string effect = dir.file("effect.m4a"), music = dir.file("music.m4a");
  std::string effect_wav = dir.file("effect.wav"), music_wav = dir.file("music.wav");
  Sounds() {
    gwtest::writeTone(effect, gwtest::SoundKind::kM4a, {3.0, 44100, 2, 440});
    gwtest::writeTone(music, gwtest::SoundKind::kM4a, {60.0, 44100, 2, 220});
    gwtest::writeTone(effect_wav, gwtest::SoundKind::kWav, {3.0, 44100, 2, 440});
    gwtest::writeTone(music_wav, gwtest::SoundKind::kWav, {60.0, 44100, 2, 220});
  }
};

Sounds& sounds() {
  static Sounds files;
  return files;
}

void decode(benchmark::State& state, const std::string& path, double seconds) {
  size_t pcm_bytes = 0;
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    gw::PcmBuffer pcm;
    std::string error;
    if (!gw::decodeSoundFile(path, kMixer, pcm, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(pcm.samples.data());
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    pcm_bytes = pcm.bytes();
  }
  state.counters["play_fraction"] = total / double(state.iterations()) / seconds;
  state.counters["pcm_bytes"] = double(pcm_bytes);
  state.counters["file_bytes"] = double(std::filesystem::file_size(path));
}

void BM_DecodeEffectAac3s(benchmark::State& state) {
  decode(state, sounds().effect, 3.0);
}
void BM_DecodeEffectWav3s_Baseline(benchmark::State& state) {
  decode(state, sounds().effect_wav, 3.0);
}
void BM_DecodeMusicAac60s(benchmark::State& state) {
  decode(state, sounds().music, 60.0);
}
void BM_DecodeMusicWav60s_Baseline(benchmark::State& state) {
  decode(state, sounds().music_wav, 60.0);
}

BENCHMARK(BM_DecodeEffectAac3s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeEffectWav3s_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeMusicAac60s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeMusicWav60s_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

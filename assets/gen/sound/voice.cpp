#include "sound/voice.h"

#include <memory>
#include <stdexcept>

#include "sound/encoder.h"
#include "sound/pcm.h"

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_slt(const char* voxdir);
void unregister_cmu_us_slt(cst_voice* voice);
}

namespace gen {

namespace {

// Pitch and liveliness of the voice: a bright, friendly register, clearly
// above the voice's own and with a wider melody, at its natural pace (faster
// speech was heard less reliably by a speech recogniser).
constexpr float kPitchMeanHz = 220;
constexpr float kPitchSpreadHz = 30;
constexpr float kPace = 1.0f;  // duration stretch: 1 is the voice's own pace
// A little presence: the band above this is lifted by kBrightness.
constexpr double kBrightFrom = 2500;
constexpr double kBrightness = 0.35;
// Spoken lines peak here, with headroom for the mix like every effect.
constexpr double kVoicePeak = 0.5;

struct VoiceDeleter {
  void operator()(cst_voice* v) const { unregister_cmu_us_slt(v); }
};
struct WaveDeleter {
  void operator()(cst_wave* w) const { delete_wave(w); }
};

Pcm speak(cst_voice* voice, const char* text) {
  std::unique_ptr<cst_wave, WaveDeleter> wave(flite_text_to_wave(text, voice));
  if (!wave || wave->num_samples <= 0 || wave->num_channels != 1)
    throw std::runtime_error(std::string("flite gave no speech for \"") + text + "\"");
  Pcm pcm;
  pcm.rate = wave->sample_rate;
  pcm.data.resize(static_cast<size_t>(wave->num_samples));
  for (size_t i = 0; i < pcm.data.size(); ++i) pcm.data[i] = static_cast<float>(wave->samples[i] / 32768.0);
  pcm = resample(pcm, kSampleRate);
  // Brightness: the voice plus some of its upper band.
  Pcm upper = pcm;
  highPass(upper, kBrightFrom);
  for (size_t i = 0; i < pcm.data.size(); ++i) pcm.data[i] += static_cast<float>(kBrightness * upper.data[i]);
  highPass(pcm, 70);  // no rumble or offset
  trimSilence(pcm, 0.002, 0.03);
  normalize(pcm, kVoicePeak);
  fadeEdges(pcm, 0.01);
  return pcm;
}

}  // namespace

const std::vector<VoiceLine>& voiceLines() {
  static const std::vector<VoiceLine> lines = {
      {"Good_Job.mp3", "Good job!"},
      // The rooms' praise when they are done, one of its own for each room.
      {"Praise_All_Clean.mp3", "All clean!"},
      {"Praise_Fantastic.mp3", "Fantastic!"},
      {"Praise_Great_Job.mp3", "Great job!"},
      {"Praise_Super_Smile.mp3", "Super smile!"},
      {"Praise_Well_Done.mp3", "Well done!"},
      {"Smile_Clean_Girl_Boy.mp3", "What a clean smile!"},
      {"Thank_You.mp3", "Thank you!"},
      {"ouch_sound.mp3", "Ouch!"},
  };
  return lines;
}

std::vector<Asset> makeVoiceAssets() {
  flite_init();
  std::unique_ptr<cst_voice, VoiceDeleter> voice(register_cmu_us_slt(nullptr));
  if (!voice) throw std::runtime_error("flite's voice slt is missing (install flite1-dev)");
  feat_set_float(voice->features, "int_f0_target_mean", kPitchMeanHz);
  feat_set_float(voice->features, "int_f0_target_stddev", kPitchSpreadHz);
  feat_set_float(voice->features, "duration_stretch", kPace);
  std::vector<Asset> assets;
  for (const VoiceLine& line : voiceLines()) {
    Pcm pcm = speak(voice.get(), line.text);
    Asset a;
    a.name = line.name;
    a.kind = "sound";
    a.bytes = encodeSound(line.name, pcm);
    a.seconds = pcm.seconds();
    assets.push_back(std::move(a));
  }
  return assets;
}

}  // namespace gen

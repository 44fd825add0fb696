// The sound family: every effect and the music, encoded by file name.
#include "families.h"
#include "sound/effects.h"
#include "sound/encoder.h"
#include "sound/voice.h"

namespace gen {

namespace {

// Effects are made to peak at up to 0.75; this leaves every one at -6 dBFS or
// below, so a few at once still have room before the engine's limiter works.
constexpr double kEffectHeadroom = 2.0 / 3.0;

Asset encodeAsset(const std::string& name, const Pcm& pcm) {
  Asset a;
  a.name = name;
  a.kind = "sound";
  a.bytes = encodeSound(name, pcm);
  a.seconds = pcm.seconds();
  return a;
}

}  // namespace

void addSoundJobs(JobList& jobs) {
  for (const SoundRecipe& r : soundRecipes()) {
    addJob(jobs, r.name, [r] {
      Pcm pcm = r.make();
      for (float& s : pcm.data) s *= static_cast<float>(kEffectHeadroom);
      return encodeAsset(r.name, pcm);
    });
  }
  // The four spoken lines come from one job: the speech synthesiser is not made for threads.
  jobs.push_back({"voices", makeVoiceAssets});
  addJob(jobs, "Background_Music.m4a", [] { return encodeAsset("Background_Music.m4a", makeMusic()); });
}

}  // namespace gen

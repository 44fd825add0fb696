// The sound family: every effect and the music, encoded by file name.
#include "families.h"
#include "sound/effects.h"
#include "sound/encoder.h"

namespace gen {

namespace {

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
    addJob(jobs, r.name, [r] { return encodeAsset(r.name, r.make()); });
  }
  addJob(jobs, "Background_Music.m4a", [] { return encodeAsset("Background_Music.m4a", makeMusic()); });
}

}  // namespace gen

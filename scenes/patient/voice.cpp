#include "scenes/patient/voice.h"

#include "engine/audio/audio_decoder.h"
#include "engine/platform/file_utils.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"

namespace patient {

namespace {
// Enough to measure a line's length; the engine decodes it again for the mix.
constexpr gw::PcmFormat kMeasureFormat{8000, 1};
}  // namespace

double Voice::length(const std::string& file) {
  if (auto found = lengths_.find(file); found != lengths_.end()) return found->second;
  gw::PcmBuffer pcm;
  std::string error;
  double seconds = 0;
  // An unreadable file is reported by the engine when it is played; here it only speaks for no time.
  if (gw::decodeSoundFile(gw::FileUtils::fullPathForFilename(file), kMeasureFormat, pcm, error))
    seconds = pcm.seconds();
  lengths_.emplace(file, seconds);
  return seconds;
}

void Voice::say(const std::string& file) {
  if (speaking_) {
    waiting_.push_back(file);
    return;
  }
  start(file);
}

void Voice::start(const std::string& file) {
  speaking_ = true;
  sound::effect(file);
  // A timer re-armed inside its own callback would keep the old one: every line's end has its own key.
  stage::once(scene_, "voice line " + std::to_string(++lines_), static_cast<float>(length(file)),
              [this] { ended(); });
}

void Voice::ended() {
  speaking_ = false;
  if (waiting_.empty()) return;
  const std::string next = waiting_.front();
  waiting_.pop_front();
  start(next);
}

}  // namespace patient

#include "host/services.h"

#include "engine/platform/director.h"

namespace grinwell {

bool startServices(const HostSettings& settings) {
  gw::AudioEngine& audio = gw::Director::get().audio();
  if (!settings.audio_log.empty() && !audio.setLogFile(settings.audio_log)) return false;
  // A window gets the real sound device (dummy when there is none); headless runs never touch one.
  audio.open(settings.headless ? gw::AudioDeviceKind::kDummy : gw::AudioDeviceKind::kReal);
  return true;
}

void stopServices() {
  gw::AudioEngine& audio = gw::Director::get().audio();
  audio.close();
  audio.closeLog();
}

}  // namespace grinwell

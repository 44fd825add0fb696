// Feeds arbitrary bytes to the sound decoder as a whole file: nothing may
// crash, leak, hang or allocate past the sound limits; a failure says why and
// keeps no samples.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gw::PcmBuffer pcm;
  std::string error;
  bool ok = gw::decodeSoundData(data, size, gw::PcmFormat{44100, 2}, pcm, error);
  if (ok != error.empty() || (!ok && pcm.samples.capacity() != 0)) std::abort();
  if (ok && pcm.seconds() > 10 * 60 + 1) std::abort();
  return 0;
}

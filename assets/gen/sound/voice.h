// The pack's spoken lines, synthesised at generation time with flite's US
// English voice "slt" (the Debian packages flite1-dev and libflite1), made a
// little higher, livelier and brighter for children. flite runs in this
// process and gives the same samples for the same text every time.
#pragma once

#include <vector>

#include "core/asset.h"

namespace gen {

/// A spoken line of the pack: its file name and what it says.
struct VoiceLine {
  const char* name;
  const char* text;
};

/// Every spoken line (name order).
const std::vector<VoiceLine>& voiceLines();
/// Speaks and encodes every line; throws when the voice cannot be had.
std::vector<Asset> makeVoiceAssets();

}  // namespace gen

// Encoding synthesised sound into real files through FFmpeg: AAC in an MP4
// container for .m4a names, MP3 for .mp3 names. Bit-exact flags keep the bytes
// the same from build to build (no encoder version or time in the headers).
#pragma once

#include <string>

#include "core/asset.h"
#include "sound/pcm.h"

namespace gen {

/// Keeps FFmpeg quiet except for errors (call once before encoding).
void quietEncoderLog();
/// The encoded file for name (its extension picks the format); throws on failure.
Bytes encodeSound(const std::string& name, const Pcm& pcm);

}  // namespace gen

// Whole-file sound decoding through FFmpeg. The container and codec are found
// from the file's content (never its name), and only these are accepted: AAC in
// MP4/M4A, MP3, PCM in WAV and Vorbis in Ogg; every other container or codec
// libavformat knows is refused before it is opened. A sound must have 8-96 kHz
// and 1-8 channels and decode to at most ten minutes. AAC priming and padding
// are dropped so looped sounds join without a click.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/pcm.h"

namespace gw {

/// Decodes the file at path into out (interleaved S16 in format). Returns false
/// and sets error to a short reason (missing, empty, not a sound, not an
/// allowed container or codec, out of bounds, no audio track, truncated...)
/// when nothing playable came out; out is then empty.
bool decodeSoundFile(const std::string& path, PcmFormat format, PcmBuffer& out, std::string& error);
/// As decodeSoundFile, for the bytes of a whole file held in memory (not copied; kept by the caller).
bool decodeSoundData(const uint8_t* data, size_t size, PcmFormat format, PcmBuffer& out, std::string& error);

}  // namespace gw

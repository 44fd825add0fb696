// What the desktop host was asked on its command line that the game reads:
// the preset patient and the side channels (audio log, particle file). The
// host fills these before the application starts.
#pragma once

#include <cstdint>
#include <string>

namespace grinwell {

struct HostSettings {
  /// `--character N`: the preset patient (0 = not given).
  uint32_t character = 0;
  /// `--scene NAME`: the first scene (empty = the normal start).
  std::string scene;
  /// `--audio-log FILE` (empty = none).
  std::string audio_log;
  /// `--particle FILE` (empty = none).
  std::string particle_file;
  /// `--headless`: no window, no audio device, nothing opened outside the process.
  bool headless = false;
};

/// The settings of this run (process-wide; defaults until the host sets them).
HostSettings& hostSettings();

}  // namespace grinwell

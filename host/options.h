// The desktop host's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/draw_mode.h"

namespace grinwell {

struct HostOptions {
  bool headless = false;           // --headless: offscreen video, no audio device
  std::optional<unsigned> frames;  // --frames N: stop after N frames
  std::string script;              // --script FILE
  std::optional<uint32_t> seed;    // --seed N
  std::string assets;              // --assets DIR (made absolute)
  std::string writable;            // --writable DIR (made absolute)
  int window_width = 768;          // --window WxH (view size in pixels)
  int window_height = 1024;
  bool window_given = false;          // a window without --window fits the display instead
  bool demo = false;                  // --demo: the game plays itself until the player touches it
  std::string scene;                  // --scene NAME
  std::optional<uint32_t> character;  // --character N
  std::string log_file;               // --log FILE
  std::string audio_log;              // --audio-log FILE
  std::string particle_file;          // --particle FILE
  std::optional<DrawMode> draw;       // --draw all|shots (headless default: shots)
  std::string frame_times;            // --frame-times FILE
  std::string data_dir;               // not an option: the data folder found at start ("" with --assets)
};

/// The draw mode the run uses: window runs draw every frame, headless runs as asked (default shots).
DrawMode effectiveDrawMode(const HostOptions& options);

/// Parses the command line into options; on --help or an error, returns the exit code to end with.
std::optional<int> parseHostOptions(int argc, char** argv, HostOptions& options);

}  // namespace grinwell

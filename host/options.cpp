/*
 * Turns the command line into a HostOptions and settles which frames a run draws. The parser
 * writes straight into the caller's struct, so an option left out keeps the default set there. Two
 * steps need a successful parse first: the asset and writable folders are made absolute, and the
 * window size is split into numbers. runHost goes on only when the result is empty; a returned
 * code, 0 included, ends the run.
 */
#include "host/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <system_error>

#include "build_settings.h"

namespace grinwell {

std::optional<int> parseHostOptions(int argc, char** argv, HostOptions& o) {
  CLI::App app{"Grinwell " GRINWELL_VERSION ": a children's dental-treatment game"};
  app.set_version_flag("--version", "grinwell " GRINWELL_VERSION, "print the version and exit");
  app.footer(
      "Keys:\n"
      "  Esc              back (on the title: the grown-ups panel)\n"
      "  F11, Alt+Enter   full screen on and off\n"
      "\n"
      "Data: the asset pack (assets/) and the parents' page (parents/index.html) are looked for in\n"
      "  $GRINWELL_DATA_DIR when set (only there), else in\n"
      "  <binary's folder>/" GRINWELL_DATA_RELATIVE ", " GRINWELL_DATA_CONFIGURED
      " and the binary's folder.\n"
      "Saved pictures and drawings: $XDG_DATA_HOME/grinwell (~/.local/share/grinwell) or --writable.");
  // Held as text because one WxH argument fills two fields; it is checked and split after the
  // parse.
  std::string window;
  app.add_flag("--headless", o.headless, "run offscreen, without a window or an audio device");
  // The field is optional so that 0 differs from no limit: with --frames 0 the loop plays no frame
  // at all.
  app.add_option("--frames", o.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--script", o.script, "input script to play")->check(CLI::ExistingFile);
  app.add_option("--seed", o.seed, "seed of the random source");
  app.add_option("--assets", o.assets, "asset directory")->check(CLI::ExistingDirectory);
  app.add_option("--writable", o.writable, "writable directory (created when missing)");
  app.add_option("--window", window,
                 "view size WxH in pixels (default: a 3:4 window 90 % of the screen's usable height; "
                 "headless 768x1024)");
  app.add_option("--scene", o.scene, "first scene by class name");
  app.add_option("--character", o.character, "preset patient, 1 to 4")->check(CLI::Range(1, 4));
  app.add_option("--log", o.log_file, "also write the log to FILE");
  app.add_option("--audio-log", o.audio_log, "write every audio call to FILE");
  app.add_option("--particle", o.particle_file, "particle file to show");
  app.add_flag(
      "--demo", o.demo,
      "play the whole game by itself (any touch or key takes over; headless: screenshots of each room)");
  const std::map<std::string, DrawMode> draw_modes{{"all", DrawMode::kAll}, {"shots", DrawMode::kShots}};
  // The transformer swaps the word for its enum value, so "Shots" becomes kShots, and refuses
  // words outside the map.
  app.add_option("--draw", o.draw,
                 "headless: draw every frame (all) or only screenshot frames (shots, default)")
      ->transform(CLI::CheckedTransformer(draw_modes, CLI::ignore_case));
  app.add_option("--frame-times", o.frame_times,
                 "write when each frame ended to FILE (steady clock, nanoseconds, one line a frame)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests arrive here as exceptions too; exit() prints their text and gives
    // 0, or reports the error and gives a nonzero code.
    return app.exit(e);
  }
  // Folders are fixed once, from where the game started: a saved picture's full name must not be taken for
  // an asset name (relative names resolve against the asset folder).
  for (std::string* dir : {&o.assets, &o.writable}) {
    // An empty folder must stay empty, since runHost reads that as "not given".
    if (dir->empty()) continue;
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(*dir, ec);
    if (ec) {
      std::fprintf(stderr, "cannot resolve the folder \"%s\": %s\n", dir->c_str(), ec.message().c_str());
      return 2;
    }
    *dir = full.lexically_normal().string();
  }
  if (!window.empty()) {
    std::smatch m;
    static const std::regex kSize(R"((\d{1,5})x(\d{1,5}))");
    // The whole text must match, so "768x1024px" is refused. Five digits at most keep stoi within
    // int, and the zero tests run only after a match has filled m.
    if (!std::regex_match(window, m, kSize) || std::stoi(m[1]) == 0 || std::stoi(m[2]) == 0) {
      std::fprintf(stderr, "--window: expected WxH (e.g. 768x1024), got \"%s\"\n", window.c_str());
      return 2;
    }
    o.window_width = std::stoi(m[1]);
    o.window_height = std::stoi(m[2]);
    // Stops openWindow from replacing this size with one fitted to the screen.
    o.window_given = true;
  }
  return std::nullopt;
}

DrawMode effectiveDrawMode(const HostOptions& options) {
  // A window run ignores --draw.
  if (!options.headless) return DrawMode::kAll;
  return options.draw.value_or(DrawMode::kShots);
}

}  // namespace grinwell

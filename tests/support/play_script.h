// Plays a script through the real grinwell binary, headless, and reads back
// what the run wrote: dumps, the log and the audio log. "{out}" in the script
// stands for the run's output folder (<test working dir>/e2e-out/<name>/),
// where screenshots stay for people to look at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_grinwell.h"

namespace gwtest {

struct PlayRun {
  std::filesystem::path out;
  int exit_code = -1;

  /// The dump written by `dump {out}/NAME.json` (null when missing or unreadable).
  nlohmann::json dump(const std::string& name) const {
    std::string text = readText(out / (name + ".json"));
    return nlohmann::json::parse(text, nullptr, false);
  }
  /// Lines of the log file.
  std::vector<std::string> logLines() const { return lines(out / "log.txt"); }
  /// Lines of the audio log.
  std::vector<std::string> audioLines() const { return lines(out / "audio.txt"); }
  /// Whether some log line equals text.
  bool logged(const std::string& text) const {
    for (const std::string& line : logLines())
      if (line == text) return true;
    return false;
  }
  /// How many log lines equal text.
  int logCount(const std::string& text) const {
    int n = 0;
    for (const std::string& line : logLines()) n += line == text;
    return n;
  }

  static std::vector<std::string> lines(const std::filesystem::path& path) {
    std::istringstream in(readText(path));
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }
};

/// Runs the script (with {out} replaced) and the extra arguments; seed 7 and {out}/writable unless given.
inline PlayRun play(const std::string& name, std::string script, std::vector<std::string> args = {}) {
  PlayRun run;
  run.out = std::filesystem::current_path() / "e2e-out" / name;
  std::filesystem::remove_all(run.out);
  std::filesystem::create_directories(run.out);
  for (size_t at; (at = script.find("{out}")) != std::string::npos;) script.replace(at, 5, run.out.string());
  {
    std::ofstream file(run.out / "play.script");
    file << script;
  }
  std::vector<std::string> all = {"--headless",
                                  "--script",
                                  (run.out / "play.script").string(),
                                  "--log",
                                  (run.out / "log.txt").string(),
                                  "--audio-log",
                                  (run.out / "audio.txt").string()};
  bool seeded = false, writable = false;
  for (const std::string& a : args) seeded |= a == "--seed", writable |= a == "--writable";
  if (!seeded) all.insert(all.end(), {"--seed", "7"});
  if (!writable) all.insert(all.end(), {"--writable", (run.out / "writable").string()});
  all.insert(all.end(), args.begin(), args.end());
  run.exit_code = runGrinwell(all, (run.out / "stderr.txt").string());
  return run;
}

/// Depth-first search of a dump's node tree for the first node showing the image (null when none).
inline const nlohmann::json* findImage(const nlohmann::json& nodes, const std::string& image) {
  if (nodes.is_object()) {
    if (nodes.value("image", "") == image) return &nodes;
    if (nodes.contains("children")) return findImage(nodes["children"], image);
    if (nodes.contains("nodes")) return findImage(nodes["nodes"], image);
    return nullptr;
  }
  if (nodes.is_array())
    for (const nlohmann::json& n : nodes)
      if (const nlohmann::json* hit = findImage(n, image)) return hit;
  return nullptr;
}

/// The first node of a dump showing the image, depth first; an empty object when none (so a missing
/// node fails the test's comparisons rather than the run).
inline nlohmann::json node(const nlohmann::json& dump, const std::string& image) {
  const nlohmann::json* n = findImage(dump["nodes"], image);
  return n ? *n : nlohmann::json::object();
}

/// The index of the first audio-log line starting with prefix at or after from (-1 when none).
inline int findAudio(const std::vector<std::string>& lines, const std::string& prefix, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return i;
  return -1;
}

/// The index of the first line after the play line at `at` that stops its sound, by its id or by
/// stop-all (-1 when none, or when `at` is no play line).
inline int findStop(const std::vector<std::string>& lines, int at) {
  if (at < 0 || at >= static_cast<int>(lines.size())) return -1;
  const std::string& play = lines[at];
  const size_t id = play.rfind(" id=");
  if (play.rfind("play ", 0) != 0 || id == std::string::npos) return -1;
  const std::string stop = "stop " + play.substr(id + 4);
  for (int i = at + 1; i < static_cast<int>(lines.size()); ++i)
    if (lines[i] == stop || lines[i] == "stopAll") return i;
  return -1;
}

/// The index of the last play of the file with the loop flag (0 or 1; -1 either), or -1 when none.
inline int lastPlay(const std::vector<std::string>& lines, const std::string& file, int loop = -1) {
  const std::string play = "play " + file + (loop < 0 ? " loop=" : " loop=" + std::to_string(loop));
  int at = -1;
  for (int i = findAudio(lines, play); i >= 0; i = findAudio(lines, play, i + 1)) at = i;
  return at;
}

/// Whether the last loop of the file in the audio log is stopped later, by its id or by stop-all.
inline bool loopStopped(const std::vector<std::string>& lines, const std::string& file) {
  return findStop(lines, lastPlay(lines, file, 1)) >= 0;
}

}  // namespace gwtest

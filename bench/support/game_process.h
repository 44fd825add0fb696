// Runs the real game binary from a benchmark, as a player's shell would start it,
// with its output discarded.
#pragma once

#include <string>
#include <vector>

namespace gwbench {

/// How a run of the game went: exit 0, its wall time and its peak resident memory.
struct GameRun {
  bool ok = false;
  double seconds = 0;
  double peak_mb = 0;
};

/// Starts `binary` with `args` (stdout and stderr to /dev/null) and waits for it to end.
GameRun runGameQuietly(const std::string& binary, const std::vector<std::string>& args);

}  // namespace gwbench

/*
 * Spawns one child process with the caller's environment, blocks until it ends, and fills a
 * GameRun from its wait status and resource usage.
 */
#include "support/game_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>

extern char** environ;

namespace gwbench {

GameRun runGameQuietly(const std::string& binary, const std::vector<std::string>& args) {
  std::vector<std::string> all = {binary};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers refer into the strings of `all`, so `all` must stay unchanged until the spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  GameRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // The path is used as given, with no PATH search.
  int rc = posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  struct rusage usage {};
  // A failed spawn or wait returns the defaults: not ok, zero time and memory.
  if (rc != 0 || wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Death by a signal also counts as not ok, though time and memory are still filled in.
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // For example, 51200 gives 50.0.
  run.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return run;
}

}  // namespace gwbench

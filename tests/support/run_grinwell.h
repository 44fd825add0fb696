// Runs the real grinwell binary (path in $GRINWELL_BIN) or another program with
// arguments, no shell in between, and reads back what it wrote: PNG files through libpng,
// text files whole.
#pragma once

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace gwtest {

/// Path of the game binary under test.
inline std::string grinwellBinary() {
  const char* bin = std::getenv("GRINWELL_BIN");
  return bin ? bin : "";
}

/// Whole text of a file ("" when missing).
inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

/// How a program is started: where its output goes, its environment and its working folder.
struct SpawnOptions {
  std::string stdout_path;                                // "" = this process's
  std::string stderr_path;                                // "" = this process's
  const std::vector<std::string>* environment = nullptr;  // "NAME=value" entries; null = this process's
  std::string directory;                                  // "" = this process's
};

/// Runs the program with args, no shell in between; returns its exit code (-1 when it could not run or
/// died by a signal).
inline int runProgram(const std::string& program, const std::vector<std::string>& args,
                      const SpawnOptions& options = {}) {
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_copy = options.environment ? *options.environment : std::vector<std::string>{};
  std::vector<char*> envp;
  for (std::string& e : env_copy) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!options.stdout_path.empty())
    posix_spawn_file_actions_addopen(&actions, 1, options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  if (!options.stderr_path.empty())
    posix_spawn_file_actions_addopen(&actions, 2, options.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  if (!options.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(),
                       options.environment ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

/// Runs the game binary with args; returns its exit code (-1 when it could not run or died by a signal).
inline int runGrinwell(const std::vector<std::string>& args, const std::string& stderr_path = "") {
  SpawnOptions options;
  options.stderr_path = stderr_path;
  return runProgram(grinwellBinary(), args, options);
}

/// A decoded PNG as 8-bit RGBA rows.
struct PngImage {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  /// Pixel (x, y from the top): pointer to its 4 bytes.
  const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Decodes a PNG file with libpng; false when it is not a readable PNG.
inline bool readPng(const std::filesystem::path& path, PngImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGBA;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  bool ok = png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

/// A fresh empty directory for one test, removed when the object dies.
class TempDir {
 public:
  explicit TempDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("grinwell-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace gwtest

// Runs the real grinwell binary (path in $GRINWELL_BIN) with arguments, no
// shell in between, and reads back what it wrote: PNG files through libpng,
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
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace gwtest {

/// Path of the game binary under test ($GRINWELL_BIN, else the one built with the tests).
inline std::string grinwellBinary() {
  const char* bin = std::getenv("GRINWELL_BIN");
  return bin ? bin : GRINWELL_BIN_DEFAULT;
}

/// Whole text of a file ("" when missing).
inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

/// Runs the binary with args; returns its exit code (-1 when it could not run or died by a signal).
inline int runGrinwell(const std::vector<std::string>& args, const std::string& stderr_path = "") {
  std::string bin = grinwellBinary();
  std::vector<std::string> all = {bin};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!stderr_path.empty())
    posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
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

/// While it lives, the test runs as a test binary started by hand away from its build folder: the
/// working directory is a fresh temporary folder and the named variables are unset. Both come back after.
class AwayFromBuild {
 public:
  explicit AwayFromBuild(std::vector<std::string> variables)
      : old_cwd_(std::filesystem::current_path()), away_("away") {
    for (std::string& name : variables) {
      const char* value = std::getenv(name.c_str());
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
      ::unsetenv(name.c_str());
    }
    std::filesystem::current_path(away_.path());
  }
  ~AwayFromBuild() {
    std::error_code ignored;
    std::filesystem::current_path(old_cwd_, ignored);
    for (const auto& [name, value] : saved_)
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
  }
  AwayFromBuild(const AwayFromBuild&) = delete;
  AwayFromBuild& operator=(const AwayFromBuild&) = delete;

 private:
  std::filesystem::path old_cwd_;
  TempDir away_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace gwtest

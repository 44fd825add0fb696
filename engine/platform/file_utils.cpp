/*
 * Resolves asset names against the asset directory, and chooses, creates and tidies the writable
 * one. Each directory is a process-wide string that its setter overwrites; the writable one stays
 * empty until set or first needed.
 */
#include "engine/platform/file_utils.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"

namespace gw {

namespace fs = std::filesystem;

namespace {

// Reads the Linux link to the running binary, so the default assets are found whatever the working
// directory; if that fails, "." stands in.
std::string executableDirectory() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

// Process-wide settings of the host (set once from the command line).
std::string& assetDir() {
  static std::string dir = executableDirectory() + "/assets";
  return dir;
}

std::string& writableDir() {
  static std::string dir;
  return dir;
}

// An empty dir stays empty, since adding '/' would turn a relative name into one at the file
// system root.
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

const std::string& FileUtils::assetDirectory() {
  return assetDir();
}
void FileUtils::setAssetDirectory(const std::string& dir) {
  assetDir() = dir;
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
  if (name.empty()) return {};
  if (name.front() == '/') return name;
  return withSlash(assetDir()) + name;
}

bool FileUtils::isFileExist(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

namespace {

// The choice is stored, so the environment is read once; setting an empty path makes the next call
// choose again.
const std::string& resolvedWritableDir() {
  std::string& dir = writableDir();
  if (dir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Only an absolute XDG_DATA_HOME counts; a relative one falls through to HOME.
    if (xdg && *xdg == '/') {
      dir = std::string(xdg) + "/grinwell";
    } else if (home && *home) {
      dir = std::string(home) + "/.local/share/grinwell";
    } else {
      dir = fs::temp_directory_path().string() + "/grinwell";
    }
  }
  return dir;
}

bool endsWith(const std::string& s, const std::string& suffix) {
  // The size test must come first, or the subtraction would wrap around for short names.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string FileUtils::writablePath() {
  const std::string& dir = resolvedWritableDir();
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The path is returned even after a failure, so callers must still check their own writes.
  if (ec) logError("cannot create the writable directory %s: %s", dir.c_str(), ec.message().c_str());
  return withSlash(dir);
}

std::string FileUtils::writableFile(const std::string& name) {
  return withSlash(resolvedWritableDir()) + name;
}

void FileUtils::setWritablePath(const std::string& dir) {
  writableDir() = dir;
}

int FileUtils::removeStaleTemporaries(const std::string& subfolder) {
  std::error_code ec;
  fs::path folder = resolvedWritableDir();
  if (!subfolder.empty()) folder /= subfolder;
  fs::directory_iterator it(folder, ec);
  int removed = 0;
  // A missing folder sets ec at construction, so the loop is skipped and 0 returned. An error
  // while advancing ends the scan with the count so far.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& path = it->path();
    std::error_code type_ec;
    // symlink_status looks at the entry itself, so a link with a matching name is left in place.
    if (!endsWith(path.filename().string(), ".png.tmp") || !fs::is_regular_file(it->symlink_status(type_ec)))
      continue;
    // A separate error code lets the scan go on after a file that cannot be removed.
    std::error_code remove_ec;
    if (fs::remove(path, remove_ec)) {
      ++removed;
      log("removed %s, left by a save that was cut short", path.c_str());
    }
  }
  return removed;
}

}  // namespace gw

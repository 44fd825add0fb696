#include "engine/platform/file_utils.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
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

namespace {

// What a file that is no regular file is, for error lines.
const char* notAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a pipe, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  return "not a regular file";
}

}  // namespace

int FileUtils::openForReading(const std::string& path, struct stat& info, std::string& why) {
  // Looked at before opening: a device is not even opened (opening one may do something).
  if (::stat(path.c_str(), &info) != 0) {
    why = std::strerror(errno);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    why = notAFile(info.st_mode);
    return -1;
  }
  // Non-blocking: a pipe put in the file's place since does not hang the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = notAFile(info.st_mode);
    ::close(fd);
    return -1;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

bool FileUtils::canRead(const std::string& path, std::string* why) {
  struct stat info {};
  std::string reason;
  int fd = openForReading(path, info, reason);
  if (fd < 0) {
    if (why) *why = reason;
    return false;
  }
  ::close(fd);
  return true;
}

std::string FileUtils::sizeText(size_t bytes) {
  char text[48];
  if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
    std::snprintf(text, sizeof text, "%zu MiB", bytes >> 20);
  else if (bytes >= (size_t(1) << 20))
    std::snprintf(text, sizeof text, "%.1f MiB", double(bytes) / double(1 << 20));
  else if (bytes >= 1024 && bytes % 1024 == 0)
    std::snprintf(text, sizeof text, "%zu KiB", bytes >> 10);
  else
    std::snprintf(text, sizeof text, "%zu bytes", bytes);
  return text;
}

bool FileUtils::readFile(const std::string& path, size_t max_bytes, std::vector<uint8_t>& bytes,
                         std::string& why, struct stat* info) {
  bytes.clear();
  struct stat st {};
  int fd = openForReading(path, st, why);
  if (fd < 0) return false;
  if (info) *info = st;
  bool ok = false;
  if (st.st_size < 0 || uint64_t(st.st_size) > max_bytes) {
    why = "larger than " + sizeText(max_bytes);
  } else {
    try {
      bytes.resize(size_t(st.st_size));
      size_t got = 0;
      ok = true;
      while (ok && got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = std::strerror(errno);
        if (n == 0) why = "the file was cut short while it was read";
        ok = n > 0;
        if (ok) got += size_t(n);
      }
    } catch (const std::bad_alloc&) {
      why = "out of memory";
      ok = false;
    }
  }
  ::close(fd);
  if (!ok) std::vector<uint8_t>().swap(bytes);
  return ok;
}

namespace {

constexpr const char* kTemporarySuffix = ".tmp";
// A temporary older than this is left over whatever its name says.
constexpr time_t kStaleAfterSeconds = 60 * 60;

// The game that made a temporary "<name>.<pid>-XXXXXX.tmp"; 0 for one of the old "<name>.tmp" kind.
long ownerOf(const std::string& file) {
  size_t end = file.size() - std::strlen(kTemporarySuffix);
  if (end < 7 || file[end - 7] != '-') return 0;
  size_t dash = end - 7, start = file.rfind('.', dash);
  if (start == std::string::npos || start + 1 >= dash) return 0;
  long pid = 0;
  for (size_t i = start + 1; i < dash; ++i) {
    if (file[i] < '0' || file[i] > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (file[i] - '0');
  }
  return pid;
}

bool isPictureTemporary(const std::string& file) {
  if (!endsWith(file, kTemporarySuffix)) return false;
  if (endsWith(file, ".png.tmp")) return true;
  size_t png = file.rfind(".png.");
  return png != std::string::npos && ownerOf(file) > 0 && file.find('.', png + 5) == file.size() - 4;
}

bool gameIsGone(long pid) {
  if (pid <= 0) return true;  // the old kind: no game of ours writes those any more
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Whether the regular file at path is a temporary nobody writes any more. Its writer holds a lock on it
// while it is open; after that its game's id and its age tell.
bool isStale(const std::string& path, const std::string& file) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool stale = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) == 0;
  ::close(fd);
  if (!stale) return false;
  return gameIsGone(ownerOf(file)) || std::time(nullptr) - info.st_mtime > kStaleAfterSeconds;
}

}  // namespace

int FileUtils::createTemporary(const std::string& folder, const std::string& name, std::string& path,
                               std::string& why) {
  std::string pattern = withSlash(folder.empty() ? std::string(".") : folder) + name + "." +
                        std::to_string(static_cast<long>(::getpid())) + "-XXXXXX" + kTemporarySuffix;
  int fd = ::mkstemps(pattern.data(), static_cast<int>(std::strlen(kTemporarySuffix)));
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  ::fchmod(fd, 0644);
  ::flock(fd, LOCK_EX | LOCK_NB);  // a folder that cannot lock still has the game's id in the name
  path = pattern;
  return fd;
}

namespace {

// The claimed name lives in its folder's entries: those must reach the disk too (the browser's file system
// copies itself to IndexedDB here). A folder that does not sync is left as it is; one that fails to (a full
// disk or store) gives the name back, so no picture is called kept that would not come back.
FileUtils::Claim syncedClaim(const std::string& from, const std::string& to, std::string& why) {
  fs::path folder = fs::path(to).parent_path();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FileUtils::Claim::kClaimed;
  int synced = ::fsync(fd);
  int error = errno;
  ::close(fd);
  if (synced == 0 || error == EINVAL || error == ENOTSUP || error == EBADF || error == EROFS)
    return FileUtils::Claim::kClaimed;
  why = std::strerror(error);
  if (std::rename(to.c_str(), from.c_str()) != 0) ::unlink(to.c_str());
  return FileUtils::Claim::kFailed;
}

}  // namespace

FileUtils::Claim FileUtils::claimName(const std::string& from, const std::string& to, std::string& why) {
#if defined(__linux__) && defined(SYS_renameat2)
  constexpr unsigned kNoReplace = 1;  // RENAME_NOREPLACE
  if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), kNoReplace) == 0)
    return syncedClaim(from, to, why);
  if (errno == EEXIST) return Claim::kTaken;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
    why = std::strerror(errno);
    return Claim::kFailed;
  }
#endif
  // A file system without the no-replace rename: a second name for the file, made only when free.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return syncedClaim(from, to, why);
  }
  if (errno == EEXIST) return Claim::kTaken;
  // EMLINK: the browser's file system makes no links at all (and a file at the link limit takes no more).
  if (errno != EPERM && errno != ENOSYS && errno != ENOTSUP && errno != EXDEV && errno != EMLINK) {
    why = std::strerror(errno);
    return Claim::kFailed;
  }
  // Nor links: the name is taken by an exclusive create, then our file replaces our own placeholder.
  int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return Claim::kTaken;
    why = std::strerror(errno);
    return Claim::kFailed;
  }
  ::close(fd);
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    why = std::strerror(errno);
    ::unlink(to.c_str());
    return Claim::kFailed;
  }
  return syncedClaim(from, to, why);
}

int FileUtils::removeStaleTemporaries(const std::string& subfolder) {
  std::error_code ec;
  fs::path folder = resolvedWritableDir();
  if (!subfolder.empty()) folder /= subfolder;
  fs::directory_iterator it(folder, ec);
  int removed = 0;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& path = it->path();
    const std::string file = path.filename().string();
    std::error_code type_ec;
    if (!isPictureTemporary(file) || !fs::is_regular_file(it->symlink_status(type_ec))) continue;
    if (!isStale(path.string(), file)) continue;
    std::error_code remove_ec;
    if (fs::remove(path, remove_ec)) {
      ++removed;
      log("removed %s, left by a save that was cut short", path.c_str());
    }
  }
  return removed;
}

}  // namespace gw

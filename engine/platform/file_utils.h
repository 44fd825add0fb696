// File locations: the asset directory (read-only pack) and the writable
// directory (saved pictures). Asset names are plain file names ("Play_btn.png");
// names that are already absolute paths are used as they are.
//
// Outside files are read through openForReading/readFile: opening never blocks
// (a pipe or device where a file should be is refused, not waited on), only
// regular files are read, and a file larger than its kind allows is refused
// before anything is allocated. Files are written through a temporary of
// their own (createTemporary) that is moved into place, so two games on one
// folder never write the same file at once.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gw {

class FileUtils {
 public:
  /// Directory the asset names resolve against (default: "assets" next to the running binary).
  static const std::string& assetDirectory();
  static void setAssetDirectory(const std::string& dir);
  /// Full path of an asset name (absolute paths unchanged; empty for an empty name).
  static std::string fullPathForFilename(const std::string& name);
  /// Whether the file exists and is a regular file.
  static bool isFileExist(const std::string& path);
  /// Writable directory ($XDG_DATA_HOME/grinwell or ~/.local/share/grinwell unless set); created on first
  /// use; ends in '/'.
  static std::string writablePath();
  /// Full path of a file of the writable directory, which is left as it is (not created).
  static std::string writableFile(const std::string& name);
  static void setWritablePath(const std::string& dir);

  /// Opens the regular file at path for reading; open never blocks. Returns the descriptor (the caller closes
  /// it) with the file's status in info; -1 with why ("No such file or directory", "a folder, not a file",
  /// "a pipe, not a file", "Permission denied", ...) when it is missing, unreadable or no regular file.
  static int openForReading(const std::string& path, struct stat& info, std::string& why);
  /// Whether openForReading would open the file; why (when given) says what is wrong when not.
  static bool canRead(const std::string& path, std::string* why = nullptr);
  /// Reads the whole regular file at path into bytes when it holds at most max_bytes (a larger one is
  /// refused before anything is allocated: "larger than 32 MiB"). False + why (bytes empty) otherwise,
  /// also when memory runs out. info (when given) gets the status of the file that was read.
  static bool readFile(const std::string& path, size_t max_bytes, std::vector<uint8_t>& bytes,
                       std::string& why, struct stat* info = nullptr);
  /// "32 MiB" for 32 << 20 ("65.5 MiB", "12 KiB", "1536 bytes" for others), for error lines.
  static std::string sizeText(size_t bytes);

  /// Creates a new empty file in folder for writing, named after `name` and this game
  /// ("<name>.<game>-XXXXXX.tmp", unique), and locks it while it is open, so no other game or save writes
  /// to the same temporary and none removes it as stale. Returns its descriptor (the caller closes it) and
  /// its path; -1 + why on failure.
  static int createTemporary(const std::string& folder, const std::string& name, std::string& path,
                             std::string& why);
  /// How claimName went.
  enum class Claim { kClaimed, kTaken, kFailed };
  /// Moves the file `from` to the name `to` only when nothing has that name yet: kTaken (nothing changed)
  /// when something has; kFailed + why on any other failure, also when the folder's entry cannot be synced
  /// (the file is back at `from` then). Never replaces a file.
  static Claim claimName(const std::string& from, const std::string& to, std::string& why);
  /// Removes the temporaries a save cut short left in the writable directory, or in its `subfolder` when one
  /// is named: regular files named "*.png.tmp" or "*.png.<game>-XXXXXX.tmp" whose game is gone (or that are
  /// older than an hour); one another running game is writing stays. Nothing else is touched, and a missing
  /// folder is not created. Returns how many went.
  static int removeStaleTemporaries(const std::string& subfolder = "");
};

}  // namespace gw

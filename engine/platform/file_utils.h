// File locations: the asset directory (read-only pack) and the writable
// directory (saved pictures). Asset names are plain file names ("Play_btn.png");
// names that are already absolute paths are used as they are.
#pragma once

#include <string>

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
  /// Removes the temporaries a save cut short left in the writable directory, or in its `subfolder` when one
  /// is named (regular files named "*.png.tmp"; nothing else is touched, and a missing folder is not
  /// created). Returns how many went.
  static int removeStaleTemporaries(const std::string& subfolder = "");
};

}  // namespace gw

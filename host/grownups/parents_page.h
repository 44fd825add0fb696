// The parents' page shipped with the game (parents/index.html next to the
// binary, like the asset pack): what the game is, that it collects nothing
// and never goes online, where the drawings are, the pack's credits. It opens
// in the system browser as a local file; nothing is fetched.
#pragma once

#include <string>

namespace grinwell {

/// The page found in the data folders (host/data_dirs.h); "" when none has it.
std::string parentsPagePath();
/// A file: address for an absolute path, every byte outside [A-Za-z0-9/._~-] percent-encoded.
std::string fileUrl(const std::string& absolute_path);
/// Opens a local file or folder (absolute path) in the desktop's own program through its file: address,
/// logged as `what` ("parents' page"); headless, only logged. A refusal of the desktop is one error line.
void openLocalPath(const std::string& what, const std::string& absolute_path, bool headless);
/// Opens the page in the system browser (headless: only logged). A missing page is one error line.
void openParentsPage(bool headless);

}  // namespace grinwell

// Where the game's data lives: a folder holding the asset pack (assets/, with its manifest.json) and the
// parents' page (parents/index.html). An installed game keeps it in share/grinwell beside bin/, a build tree
// next to the binary.
#pragma once

#include <string>
#include <vector>

namespace grinwell {

/// The folders looked in, in order. $GRINWELL_DATA_DIR (environment) alone when it is set; else the data
/// folder relative to the binary's folder (an installed tree moved elsewhere), the data folder chosen at
/// configure time, and the binary's folder itself. Repeats are left out.
std::vector<std::string> dataFolderCandidates(const char* environment, const std::string& binary_dir);
/// The candidates of this process: its environment and the folder of its binary.
std::vector<std::string> processDataCandidates();

/// Whether pack is a pack the game can start from: a manifest.json that parses and every file it names there
/// with its byte count. false with the reason in why otherwise.
bool isUsablePack(const std::string& pack, std::string& why);

/// What to do about a missing pack, said at the end of the error.
extern const char* const kDataHint;

struct DataLookup {
  std::string folder;  // the first candidate with a usable pack; "" when none
  std::string error;   // when none: one line naming every place looked at and what was wrong there
  std::vector<std::string> places;  // when none: each place looked at with what was wrong there
};
DataLookup findDataFolder(const std::vector<std::string>& candidates);

/// parents/index.html of the first candidate that has one; "" when none does.
std::string findParentsPage(const std::vector<std::string>& candidates);

}  // namespace grinwell

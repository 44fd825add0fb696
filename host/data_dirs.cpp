/*
 * Builds an ordered list of folders that may hold the game's data and walks it until one fits. The
 * process's environment and binary folder feed the list; a data folder is accepted only once its
 * assets/ passes the manifest check, while the parents' page needs only to exist. Refusals are
 * gathered on the way, so a failed search can say what was wrong in each place. Nothing is
 * remembered between calls: each one looks at the disk again.
 */
#include "host/data_dirs.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "build_settings.h"

namespace grinwell {

namespace fs = std::filesystem;

const char* const kDataHint = "Set GRINWELL_DATA_DIR to the folder that holds assets/, or reinstall the game";

std::vector<std::string> dataFolderCandidates(const char* environment, const std::string& binary_dir) {
  std::vector<std::string> found;
  // Works on the text of the path alone, so the folder need not exist and symbolic links are not
  // followed: "/opt/g/bin/../share/" becomes "/opt/g/share". The trailing slash has to go or the
  // same folder could be listed twice; a lone "/" is kept.
  auto add = [&](const fs::path& dir) {
    std::string normal = dir.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    if (std::find(found.begin(), found.end(), normal) == found.end()) found.push_back(normal);
  };
  // An empty variable counts as unset. A set one returns early, so a wrong path there is reported
  // and not hidden by a fallback.
  if (environment && *environment) {
    std::error_code ec;
    fs::path full = fs::absolute(environment, ec);
    add(ec ? fs::path(environment) : full);
    return found;
  }
  fs::path bin = binary_dir.empty() ? fs::path(".") : fs::path(binary_dir);
  add(bin / GRINWELL_DATA_RELATIVE);
  add(GRINWELL_DATA_CONFIGURED);
  add(bin);
  return found;
}

std::vector<std::string> processDataCandidates() {
  // SDL hands over ownership of this string, hence the SDL_free deleter. It is null when SDL
  // cannot tell the folder, and the working directory stands in.
  std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
  return dataFolderCandidates(std::getenv("GRINWELL_DATA_DIR"), base ? base.get() : ".");
}

bool isUsablePack(const std::string& pack, std::string& why) {
  std::error_code ec;
  fs::path manifest = fs::path(pack) / "manifest.json";
  if (!fs::is_regular_file(manifest, ec)) {
    why = fs::is_directory(pack, ec) ? "no manifest.json" : "missing";
    return false;
  }
  std::ifstream in(manifest, std::ios::binary);
  // With exceptions turned off, malformed text or an unreadable file gives a discarded value,
  // which the next test refuses.
  nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
  if (list.is_discarded() || !list.is_object() || !list.contains("assets") || !list["assets"].is_array() ||
      list["assets"].empty()) {
    why = "manifest.json is not a pack's manifest";
    return false;
  }
  size_t missing = 0;
  std::string first;
  for (const nlohmann::json& entry : list["assets"]) {
    std::string name = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                           ? entry["name"].get<std::string>()
                           : std::string();
    // Only plain names: a manifest cannot send the check outside the pack.
    bool ok = !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
    if (ok) {
      fs::path file = fs::path(pack) / name;
      ok = fs::is_regular_file(file, ec);
      // The size is compared only when the entry gives it as an unsigned number; otherwise being a
      // regular file is enough.
      if (ok && entry.contains("bytes") && entry["bytes"].is_number_unsigned())
        ok = fs::file_size(file, ec) == entry["bytes"].get<std::uintmax_t>() && !ec;
    }
    // The count goes up for each bad entry, but only the first one's name is kept: "3 of 40 files
    // missing or cut short, first a.png".
    if (!ok && missing++ == 0) first = name.empty() ? "an unnamed entry" : name;
  }
  if (missing) {
    why = std::to_string(missing) + " of " + std::to_string(list["assets"].size()) +
          " files missing or cut short, first " + first;
    return false;
  }
  return true;
}

DataLookup findDataFolder(const std::vector<std::string>& candidates) {
  DataLookup result;
  std::string looked;
  for (const std::string& folder : candidates) {
    std::string pack = (fs::path(folder) / "assets").string();
    std::string why;
    if (isUsablePack(pack, why)) {
      result.folder = folder;
      return result;
    }
    result.places.push_back(pack + " (" + why + ")");
    looked += (looked.empty() ? "" : "; ") + result.places.back();
  }
  result.error = "no usable asset pack; looked in " + looked + ". " + kDataHint;
  return result;
}

std::string findParentsPage(const std::vector<std::string>& candidates) {
  for (const std::string& folder : candidates) {
    fs::path page = fs::path(folder) / "parents" / "index.html";
    std::error_code ec;
    if (fs::is_regular_file(page, ec)) return page.string();
  }
  return "";
}

}  // namespace grinwell

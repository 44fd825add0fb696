// Writing the pack: only files whose bytes differ are rewritten, so a rebuild
// with nothing changed leaves every file (and its time stamp) alone.
#pragma once

#include <string>
#include <vector>

#include "core/asset.h"

namespace gen {

/// Writes bytes to path unless the file already holds exactly them; true if it wrote.
bool writeIfChanged(const std::string& path, const Bytes& bytes);
/// Reads a whole file; empty if it cannot be read.
Bytes readFile(const std::string& path);
/// The manifest (JSON, sorted by name): name, kind and pixel size or duration of every asset.
Bytes manifestJson(const std::vector<Asset>& assets);

}  // namespace gen

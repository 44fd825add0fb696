/*
 * Reads and writes whole files for the pack and builds its manifest text. writeIfChanged compares
 * new bytes with what readFile returns for the target and writes only when they differ. main
 * passes the bytes from manifestJson through the same check. No state is held between calls, and a
 * failed write is thrown.
 */
#include "core/pack.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace gen {

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeIfChanged(const std::string& path, const Bytes& bytes) {
  std::error_code ec;
  // Size is compared first, so contents are read only when it matches. Because ec is passed, a
  // failed query does not throw but leads on to the write.
  if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) == bytes.size() &&
      readFile(path) == bytes) {
    return false;
  }
  // Write beside the target and rename, so a reader never sees half a file.
  std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + temp);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temp);
  }
  std::filesystem::rename(temp, path);
  return true;
}

Bytes manifestJson(const std::vector<Asset>& assets) {
  // Entries keep the order of assets, which runJobs has already sorted.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Asset& a : assets) {
    nlohmann::ordered_json entry;
    entry["name"] = a.name;
    entry["kind"] = a.kind;
    if (a.kind == "image") {
      entry["width"] = a.width;
      entry["height"] = a.height;
    }
    // Rounded to milliseconds: 1.23456 becomes 1.235.
    if (a.kind == "sound") entry["seconds"] = std::round(a.seconds * 1000.0) / 1000.0;
    entry["bytes"] = a.bytes.size();
    list.push_back(entry);
  }
  nlohmann::ordered_json root;
  root["assets"] = list;
  std::string text = root.dump(1) + "\n";
  return Bytes(text.begin(), text.end());
}

}  // namespace gen

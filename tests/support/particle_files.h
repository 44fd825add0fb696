// Particle test files: the real-world corpus and small property lists built
// from key/value pairs.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace gwtest {

/// Folder of the real-world particle files.
inline std::string particleDataDir() {
  const char* root = std::getenv("GRINWELL_TESTDATA");
  return std::string(root ? root : "tests/data") + "/particles";
}

/// Every particle file of the corpus (file names).
inline std::vector<std::string> particleCorpus() {
  return {"SpookyPeas.plist", "Phoenix.plist",    "ExplodingRing.plist", "ButterFly.plist",
          "debian.plist",     "Upsidedown.plist", "SmallSun.plist",      "emissionPart.plist"};
}

/// Whole contents of a file ("" when unreadable).
inline std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// One dictionary entry: key and the raw XML of its value ("<real>1</real>").
using PlistEntry = std::pair<std::string, std::string>;

/// An XML property list holding a dictionary of the entries.
inline std::string plistXml(const std::vector<PlistEntry>& entries) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : entries) xml += "<key>" + key + "</key>" + value + "\n";
  return xml + "</dict>\n</plist>\n";
}

/// A small valid gravity emitter; extra entries are appended (a repeated key wins over the earlier one).
inline std::vector<PlistEntry> basicEmitter(std::vector<PlistEntry> extra = {}) {
  std::vector<PlistEntry> e = {
      {"emitterType", "<integer>0</integer>"},
      {"maxParticles", "<integer>100</integer>"},
      {"particleLifespan", "<real>1</real>"},
      {"duration", "<real>-1</real>"},
      {"speed", "<real>50</real>"},
      {"angle", "<real>90</real>"},
      {"startParticleSize", "<real>16</real>"},
      {"startColorRed", "<real>1</real>"},
      {"startColorGreen", "<real>1</real>"},
      {"startColorBlue", "<real>1</real>"},
      {"startColorAlpha", "<real>1</real>"},
      {"textureFileName", "<string>particle.png</string>"},
  };
  for (auto& kv : extra) {
    std::erase_if(e, [&](const PlistEntry& old) { return old.first == kv.first; });
    e.push_back(std::move(kv));
  }
  return e;
}

}  // namespace gwtest

/*
 * Turns an Emitter and a PNG into one property-list text. particlePlist lays the emitter's values
 * over a full set of zeros, formats each through number, and adds the picture after passing it
 * through gzip and then base64. Sorted maps fix the key order, and the compression carries no time
 * stamp. Equal input therefore gives equal bytes, which lets writeIfChanged leave an unchanged
 * file alone.
 */
#include "particles/plist_writer.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

namespace gen {

namespace {

// Keys stored as integers; everything else is a real.
const std::set<std::string> kIntegerKeys = {"blendFuncDestination", "blendFuncSource", "emitterType",
                                            "maxParticles"};

// Every key of the format, so a loader finds them all even when they are 0.
const char* const kAllKeys[] = {"angle",
                                "angleVariance",
                                "blendFuncDestination",
                                "blendFuncSource",
                                "duration",
                                "emitterType",
                                "finishColorAlpha",
                                "finishColorBlue",
                                "finishColorGreen",
                                "finishColorRed",
                                "finishColorVarianceAlpha",
                                "finishColorVarianceBlue",
                                "finishColorVarianceGreen",
                                "finishColorVarianceRed",
                                "finishParticleSize",
                                "finishParticleSizeVariance",
                                "gravityx",
                                "gravityy",
                                "maxParticles",
                                "maxRadius",
                                "maxRadiusVariance",
                                "minRadius",
                                "minRadiusVariance",
                                "particleLifespan",
                                "particleLifespanVariance",
                                "radialAccelVariance",
                                "radialAcceleration",
                                "rotatePerSecond",
                                "rotatePerSecondVariance",
                                "rotationEnd",
                                "rotationEndVariance",
                                "rotationStart",
                                "rotationStartVariance",
                                "sourcePositionVariancex",
                                "sourcePositionVariancey",
                                "sourcePositionx",
                                "sourcePositiony",
                                "speed",
                                "speedVariance",
                                "startColorAlpha",
                                "startColorBlue",
                                "startColorGreen",
                                "startColorRed",
                                "startColorVarianceAlpha",
                                "startColorVarianceBlue",
                                "startColorVarianceGreen",
                                "startColorVarianceRed",
                                "startParticleSize",
                                "startParticleSizeVariance",
                                "tangentialAccelVariance",
                                "tangentialAcceleration"};

// Whole values, within a tiny tolerance for rounding error, print without a decimal point: -60
// gives -60. Others keep six significant digits, so 0.35 stays 0.35 and 1234.5678 becomes 1234.57.
// Keys in kIntegerKeys use this too, so they must be given whole values to stay valid integers.
std::string number(double v) {
  char buf[64];
  if (std::fabs(v - std::round(v)) < 1e-9) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.6g", v);
  }
  return buf;
}

}  // namespace

Bytes gzip(const Bytes& data) {
  z_stream zs{};
  // Adding 16 to the window size of 15 makes zlib write a gzip header and trailer in place of its
  // own wrapper. Level 9 trades time for the smallest output.
  if (deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can take all
  // the input without a growing buffer.
  Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
  // zlib declares next_in without const by default but only reads from it.
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  // Frees the compressor's state before the check, so the throw below does not leak it.
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
  // Cuts the buffer from its worst-case size to the bytes really produced.
  out.resize(zs.total_out);
  return out;
}

std::string base64(const Bytes& data) {
  static const char* kTable = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Every started group of 3 bytes gives 4 characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
  out.reserve((data.size() + 2) / 3 * 4);
  for (size_t i = 0; i < data.size(); i += 3) {
    // Packs up to three bytes into 24 bits and reads them back as four 6-bit indexes. A lone last
    // byte 77 gives indexes 19 and 16, so T and Q, followed by two padding signs.
    unsigned v = data[i] << 16;
    if (i + 1 < data.size()) v |= data[i + 1] << 8;
    if (i + 2 < data.size()) v |= data[i + 2];
    out += kTable[(v >> 18) & 63];
    out += kTable[(v >> 12) & 63];
    out += i + 1 < data.size() ? kTable[(v >> 6) & 63] : '=';
    out += i + 2 < data.size() ? kTable[v & 63] : '=';
  }
  return out;
}

Bytes particlePlist(const Emitter& emitter, const std::string& textureName, const Bytes& texturePng) {
  std::map<std::string, double> values;
  for (const char* k : kAllKeys) values[k] = 0.0;
  // Must come after the zeros, or they would wipe out the emitter's values. A key absent from
  // kAllKeys is still written, as a real.
  for (const auto& [k, v] : emitter.values) values[k] = v;

  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n";
  // Keys in sorted order, the texture keys among them.
  std::map<std::string, std::string> entries;
  for (const auto& [k, v] : values) {
    const char* type = kIntegerKeys.count(k) ? "integer" : "real";
    // The type is chosen by key, not by value: a speed of 120 is tagged real though it prints
    // without a decimal point.
    entries[k] = std::string("\t<") + type + ">" + number(v) + "</" + type + ">\n";
  }
  entries["textureFileName"] = "\t<string>" + textureName + "</string>\n";
  // A property-list string cannot hold raw binary, so the compressed picture is stored as base64
  // text.
  entries["textureImageData"] = "\t<string>" + base64(gzip(texturePng)) + "</string>\n";
  // The map gives the keys in byte order, so the two texture entries come last, after
  // tangentialAcceleration.
  for (const auto& [k, v] : entries) s += "\t<key>" + k + "</key>\n" + v;
  s += "</dict>\n</plist>\n";
  return Bytes(s.begin(), s.end());
}

}  // namespace gen

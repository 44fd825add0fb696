// Particle definitions in the common XML property-list format, with the texture
// embedded as base64 of a gzip'd PNG (and named, so it can also load from a file).
#pragma once

#include <map>
#include <string>

#include "core/asset.h"

namespace gen {

/// The numeric keys of one emitter (every key the format knows; unset ones default to 0).
struct Emitter {
  std::map<std::string, double> values;
  /// Sets a key; returns *this for chaining.
  Emitter& set(const std::string& key, double v) {
    values[key] = v;
    return *this;
  }
};

/// The plist text for the emitter with textureFileName and the embedded PNG.
Bytes particlePlist(const Emitter& emitter, const std::string& textureName, const Bytes& texturePng);
/// gzip (RFC 1952, no name, zero time) of data.
Bytes gzip(const Bytes& data);
/// Base64 of data without line breaks.
std::string base64(const Bytes& data);

}  // namespace gen

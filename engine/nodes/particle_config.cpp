/*
 * Turns a property-list particle file into a ParticleDefinition. loadParticleDefinition reads the
 * bytes and hands them to parseParticleDefinition, which parses the list, wraps its root in a
 * Reader and lets readConfig fill the result from the key tables. A file that is unreadable, too
 * large or not a dictionary gives no result, while a bad value is clamped or skipped and noted in
 * the Reader, whose notes are logged as one line. firstSight keeps process-wide memory of files
 * already met, so repeated loads stay quiet.
 */
#include "engine/nodes/particle_config.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>

#include "engine/base/log.h"
#include "engine/nodes/particle_texture_data.h"
#include "engine/platform/file_utils.h"

namespace gw {

namespace {

// Freeing the root frees the whole tree, so nodes looked up in the dictionary are borrowed and end
// with it. plist_t is a void pointer, hence the unique_ptr of void.
struct PlistDeleter {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// For buffers that libplist allocates with malloc, which delete must not touch.
struct MallocDeleter {
  void operator()(char* p) const { std::free(p); }
};

// Any value beyond this is surely a broken file; keeps float maths finite.
constexpr double kLargest = 1e6;

// One numeric key: where it goes and the range it may take.
struct NumberKey {
  const char* key;
  // A pointer to member, applied as c.*k.field, so one loop can fill every listed field.
  float ParticleConfig::*field;
  double min, max;
};

// Two steps reach the float: field picks the Vec2 inside the config, then axis picks x or y inside
// that.
struct VecKey {
  const char* key;
  Vec2 ParticleConfig::*field;
  float Vec2::*axis;
};

struct ColorKey {
  const char* key;
  Color4F ParticleConfig::*field;
  float Color4F::*channel;
};

constexpr double kAny = kLargest;
using C = ParticleConfig;

// Supporting another plain number takes one row here. A key absent from the file leaves the field
// at the value ParticleConfig starts with. Lifespan is the one entry that cannot go below 0;
// variances may be negative.
const NumberKey kNumbers[] = {
    {"duration", &C::duration, -kAny, kAny},
    {"particleLifespan", &C::lifespan, 0, 1e4},
    {"particleLifespanVariance", &C::lifespanVariance, -1e4, 1e4},
    {"angle", &C::angle, -kAny, kAny},
    {"angleVariance", &C::angleVariance, -kAny, kAny},
    {"startParticleSize", &C::startSize, -kAny, kAny},
    {"startParticleSizeVariance", &C::startSizeVariance, -kAny, kAny},
    {"finishParticleSize", &C::finishSize, -kAny, kAny},
    {"finishParticleSizeVariance", &C::finishSizeVariance, -kAny, kAny},
    {"rotationStart", &C::rotationStart, -kAny, kAny},
    {"rotationStartVariance", &C::rotationStartVariance, -kAny, kAny},
    {"rotationEnd", &C::rotationEnd, -kAny, kAny},
    {"rotationEndVariance", &C::rotationEndVariance, -kAny, kAny},
    {"speed", &C::speed, -kAny, kAny},
    {"speedVariance", &C::speedVariance, -kAny, kAny},
    {"radialAcceleration", &C::radialAccel, -kAny, kAny},
    {"radialAccelVariance", &C::radialAccelVariance, -kAny, kAny},
    {"tangentialAcceleration", &C::tangentialAccel, -kAny, kAny},
    {"tangentialAccelVariance", &C::tangentialAccelVariance, -kAny, kAny},
    {"maxRadius", &C::maxRadius, -kAny, kAny},
    {"maxRadiusVariance", &C::maxRadiusVariance, -kAny, kAny},
    {"minRadius", &C::minRadius, -kAny, kAny},
    {"minRadiusVariance", &C::minRadiusVariance, -kAny, kAny},
    {"rotatePerSecond", &C::rotatePerSecond, -kAny, kAny},
    {"rotatePerSecondVariance", &C::rotatePerSecondVariance, -kAny, kAny},
};

const VecKey kVectors[] = {
    {"sourcePositionx", &C::sourcePosition, &Vec2::x},
    {"sourcePositiony", &C::sourcePosition, &Vec2::y},
    {"sourcePositionVariancex", &C::sourcePositionVariance, &Vec2::x},
    {"sourcePositionVariancey", &C::sourcePositionVariance, &Vec2::y},
    {"gravityx", &C::gravity, &Vec2::x},
    {"gravityy", &C::gravity, &Vec2::y},
};

const ColorKey kColors[] = {
    {"startColorRed", &C::startColor, &Color4F::r},
    {"startColorGreen", &C::startColor, &Color4F::g},
    {"startColorBlue", &C::startColor, &Color4F::b},
    {"startColorAlpha", &C::startColor, &Color4F::a},
    {"startColorVarianceRed", &C::startColorVariance, &Color4F::r},
    {"startColorVarianceGreen", &C::startColorVariance, &Color4F::g},
    {"startColorVarianceBlue", &C::startColorVariance, &Color4F::b},
    {"startColorVarianceAlpha", &C::startColorVariance, &Color4F::a},
    {"finishColorRed", &C::finishColor, &Color4F::r},
    {"finishColorGreen", &C::finishColor, &Color4F::g},
    {"finishColorBlue", &C::finishColor, &Color4F::b},
    {"finishColorAlpha", &C::finishColor, &Color4F::a},
    {"finishColorVarianceRed", &C::finishColorVariance, &Color4F::r},
    {"finishColorVarianceGreen", &C::finishColorVariance, &Color4F::g},
    {"finishColorVarianceBlue", &C::finishColorVariance, &Color4F::b},
    {"finishColorVarianceAlpha", &C::finishColorVariance, &Color4F::a},
};

// The comparison is exact, so a value that is merely close to a factor is refused and an accepted
// one is the factor itself.
bool isBlendFactor(double v) {
  static const double kFactors[] = {kZero,     kOne,
                                    kSrcColor, kOneMinusSrcColor,
                                    kSrcAlpha, kOneMinusSrcAlpha,
                                    kDstAlpha, kOneMinusDstAlpha,
                                    kDstColor, kOneMinusDstColor};
  for (double f : kFactors) {
    if (v == f) return true;
  }
  return false;
}

// Reads the dictionary's values, logging each bad one once.
class Reader {
 public:
  // Borrows the dictionary, which must outlive the Reader.
  explicit Reader(plist_t dict) : dict_(dict) {}

  // The key's value as a number; none (after an error line for a bad value) when absent or unusable.
  std::optional<double> number(const char* key) {
    plist_t node = plist_dict_get_item(dict_, key);
    // Absence is not noted as a problem; callers for which a key is required check node()
    // themselves.
    if (!node) return std::nullopt;
    double v = 0;
    switch (plist_get_node_type(node)) {
      case PLIST_REAL:
        plist_get_real_val(node, &v);
        break;
      case PLIST_UINT: {
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        v = static_cast<double>(static_cast<int64_t>(u));  // negative integers are stored as two's complement
        break;
      }
      // Lets on/off keys such as blendAdditive be written as true or false as well as numbers.
      case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        v = b ? 1 : 0;
        break;
      }
      case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        if (!text || !parseNumber(std::string(text, length), v)) {
          error(key, "is not a number");
          return std::nullopt;
        }
        break;
      }
      default:
        error(key, "is not a number");
        return std::nullopt;
    }
    // strtod accepts "nan" and "inf" and turns "1e999" into infinity. A NaN would slip through
    // both range comparisons in read, so it has to stop here.
    if (!std::isfinite(v)) {
      error(key, "is not a finite number");
      return std::nullopt;
    }
    return v;
  }

  // Reads a number into field, clamping it into [min, max].
  void read(const char* key, float& field, double min, double max) {
    std::optional<double> v = number(key);
    // The field is left alone, so whatever the caller put there serves as the default.
    if (!v) return;
    if (*v < min || *v > max) {
      error(key, "is out of range; clamped");
      // A particleLifespan of 20000 is noted and becomes 10000; the file still loads.
      v = std::clamp(*v, min, max);
    }
    field = static_cast<float>(*v);
  }

  // The key's value as text; none when absent, or (with an error line) not a string.
  std::optional<std::string> text(const char* key) {
    plist_t node = plist_dict_get_item(dict_, key);
    if (!node) return std::nullopt;
    if (plist_get_node_type(node) != PLIST_STRING) {
      error(key, "is not a string");
      return std::nullopt;
    }
    uint64_t length = 0;
    const char* s = plist_get_string_ptr(node, &length);
    return s ? std::string(s, length) : std::string();
  }

  // The key's node, or null.
  plist_t node(const char* key) const { return plist_dict_get_item(dict_, key); }

  // Only collects text, for example: key "speed" is not a number; key "angle" is not a string.
  // parseParticleDefinition does the logging, once readConfig has finished.
  void error(const char* key, const char* what) {
    if (!problems_.empty()) problems_ += "; ";
    problems_ += std::string("key \"") + key + "\" " + what;
  }
  /// Every bad value of the file, in one line ("" when none).
  const std::string& problems() const { return problems_; }

 private:
  static bool parseNumber(const std::string& s, double& v) {
    const char* begin = s.c_str();
    char* end = nullptr;
    v = std::strtod(begin, &end);
    // Empty or non-numeric text converts nothing and leaves end at the start. Past this point only
    // trailing white space may follow, so "12 " is accepted and "12px" is not.
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0';
  }

  plist_t dict_;
  std::string problems_;
};

// A file loaded again and again (a burst per tap) says what is wrong with it once: the first time the game
// meets that file with those contents.
bool firstSight(const std::string& file, std::string_view contents) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  // Holding a hash rather than the contents keeps entries small, and an edited file counts as new.
  // The key is built before the lock, so hashing a large file does not block other threads.
  std::string key = file + '\n' + std::to_string(std::hash<std::string_view>{}(contents));
  std::lock_guard lock(mutex);
  // From here on nothing more is stored and each call reports a first sight, even for a file
  // already in the set.
  if (reported.size() >= 4096) return true;  // a flood of files: better lines than memory
  return reported.insert(std::move(key)).second;
}

// An integer key that must be one of a few choices.
int readChoice(Reader& r, const char* key, int fallback, int lowest, int highest) {
  std::optional<double> v = r.number(key);
  if (!v) return fallback;
  // An unknown choice falls back instead of being clamped: emitterType 2 or 0.5 gives 0, not the
  // nearest mode.
  if (*v != std::floor(*v) || *v < lowest || *v > highest) {
    r.error(key, "has an unknown value");
    return fallback;
  }
  return static_cast<int>(*v);
}

// A missing or unknown factor leaves the fallback in place; callers pass the field's current
// value.
uint32_t readBlend(Reader& r, const char* key, uint32_t fallback) {
  std::optional<double> v = r.number(key);
  if (!v) return fallback;
  if (!isBlendFactor(*v)) {
    r.error(key, "is not a blend factor");
    return fallback;
  }
  return static_cast<uint32_t>(*v);
}

// The embedded image: base64 text (or raw data), optionally compressed.
void readTextureData(Reader& r, ParticleDefinition& def) {
  const char* key = "textureImageData";
  plist_t node = r.node(key);
  if (!node) return;
  std::vector<uint8_t> bytes;
  plist_type type = plist_get_node_type(node);
  if (type == PLIST_STRING) {
    uint64_t length = 0;
    const char* s = plist_get_string_ptr(node, &length);
    if (!s || length == 0) return;  // editors write an empty string when the texture is external
    if (!decodeBase64(std::string_view(s, length), bytes)) {
      r.error(key, "is not valid base64");
      def.textureDataBroken = true;
      return;
    }
  } else if (type == PLIST_DATA) {
    char* raw = nullptr;
    uint64_t length = 0;
    plist_get_data_val(node, &raw, &length);
    // The buffer from plist_get_data_val is a copy the caller must free; taking ownership at once
    // covers an exception from assign too.
    std::unique_ptr<char, MallocDeleter> owned(raw);
    if (raw) bytes.assign(raw, raw + length);
  } else {
    r.error(key, "is not a string");
    def.textureDataBroken = true;
    return;
  }
  if (bytes.empty()) return;
  if (looksCompressed(bytes.data(), bytes.size())) {
    std::vector<uint8_t> inflated;
    // The limit applies to the output, so a tiny stream that expands enormously is given up. The
    // size in the message below is plain text and does not follow the constant.
    switch (inflateBounded(bytes.data(), bytes.size(), kMaxEmbeddedTextureBytes, inflated)) {
      case InflateResult::kOk:
        bytes = std::move(inflated);
        break;
      case InflateResult::kTooLarge:
        r.error(key, "inflates past 16 MiB; ignored");
        def.textureDataBroken = true;
        return;
      case InflateResult::kCorrupt:
        r.error(key, "is not a valid gzip stream");
        def.textureDataBroken = true;
        return;
    }
  }
  def.textureData = std::move(bytes);
}

void readConfig(Reader& r, ParticleConfig& c, ParticleDefinition& def) {
  // readChoice returns only whole numbers within the given bounds, so the casts to the enums get 0
  // to 1 here and 0 to 2 below.
  c.mode = static_cast<EmitterMode>(readChoice(r, "emitterType", 0, 0, 1));
  c.positionType = static_cast<ParticlePositionType>(readChoice(r, "positionType", 0, 0, 2));

  if (std::optional<double> v = r.number("maxParticles")) {
    if (*v < 0 || *v > kMaxParticleCount) r.error("maxParticles", "is out of range (0-100000); clamped");
    // Clamped before the cast, which drops any fraction: -5 becomes 0 and 12.9 becomes 12.
    c.maxParticles = static_cast<int>(std::clamp(*v, 0.0, double{kMaxParticleCount}));
  } else if (!r.node("maxParticles")) {
    r.error("maxParticles", "is missing; nothing is emitted");
  }
  if (!r.node("particleLifespan")) {
    r.error("particleLifespan", "is missing; nothing is emitted");
    // Must follow the maxParticles step, which would overwrite it. With 0 particles emissionRate
    // returns 0 whatever the lifespan.
    c.maxParticles = 0;
  }

  for (const NumberKey& k : kNumbers) r.read(k.key, c.*k.field, k.min, k.max);
  for (const VecKey& k : kVectors) r.read(k.key, (c.*k.field).*k.axis, -kLargest, kLargest);
  // Colour channels get the same wide limits as other numbers; they are not held to 0 to 1 here.
  for (const ColorKey& k : kColors) r.read(k.key, (c.*k.field).*k.channel, -kLargest, kLargest);

  float flag = 0;
  r.read("rotationIsDir", flag, -kLargest, kLargest);
  c.rotationIsDir = flag != 0;
  // Starts at 1 so that a missing key means no flip; only a negative value such as -1 turns it on.
  float flipped = 1;
  r.read("yCoordFlipped", flipped, -kLargest, kLargest);
  c.flipTextureY = flipped < 0;

  c.blend.src = readBlend(r, "blendFuncSource", c.blend.src);
  c.blend.dst = readBlend(r, "blendFuncDestination", c.blend.dst);
  // Older files say only "additive" when they name no destination factor.
  float additive = 0;
  r.read("blendAdditive", additive, -kLargest, kLargest);
  // The test is for the key's presence, so even an unusable blendFuncDestination keeps
  // blendAdditive from taking effect.
  if (additive != 0 && !r.node("blendFuncDestination")) c.blend.dst = kOne;

  if (std::optional<std::string> name = r.text("textureFileName")) def.textureFileName = *name;
  readTextureData(r, def);
}

}  // namespace

// Spreads the full count over one lifetime: 100 particles living 2 s give 50 per second. The count
// is tested first, so no particles with no lifespan gives 0 and not infinity, which callers must
// expect when only the lifespan is 0.
float ParticleConfig::emissionRate() const {
  if (maxParticles <= 0) return 0;
  if (lifespan <= 0) return INFINITY;
  return static_cast<float>(maxParticles) / lifespan;
}

std::optional<ParticleDefinition> parseParticleDefinition(const char* data, size_t size,
                                                          const std::string& file) {
  if (size > kMaxParticleFileBytes) {
    // A fixed word stands in for the contents, so the oversized data is never hashed and the file
    // is reported once even if it changes.
    if (firstSight(file, "larger")) logError("particle file \"%s\" is larger than 32 MiB", file.c_str());
    return std::nullopt;
  }
  // Asked once and kept, because a second call with the same contents would normally answer false.
  // The result also travels to the caller in def.firstSight.
  const bool first = firstSight(file, std::string_view(data, size));
  plist_t root = nullptr;
  // Shorter input skips the parser and leaves root null, which the check below reports. The size
  // limit above keeps the cast to 32 bits exact.
  if (size >= 8) plist_from_memory(data, static_cast<uint32_t>(size), &root);
  PlistPtr owned(root);
  if (!root || plist_get_node_type(root) != PLIST_DICT) {
    if (first) logError("particle file \"%s\" is not a property-list dictionary", file.c_str());
    return std::nullopt;
  }
  ParticleDefinition def;
  def.file = file;
  def.firstSight = first;
  Reader reader(root);
  readConfig(reader, def.config, def);
  // Problems are gathered on every load but logged only on the first; the clamping and fallbacks
  // apply each time.
  if (first && !reader.problems().empty())
    logError("particle file \"%s\": %s", file.c_str(), reader.problems().c_str());
  return def;
}

std::optional<ParticleDefinition> loadParticleDefinition(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (!FileUtils::readFile(path, kMaxParticleFileBytes, bytes, why)) {
    // The reason takes the place of the contents, so the same failure is logged once and a
    // different one for the same path is logged again.
    if (firstSight(path, why)) logError("particle file \"%s\" cannot be read: %s", path.c_str(), why.c_str());
    return std::nullopt;
  }
  return parseParticleDefinition(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path);
}

}  // namespace gw

/*
 * Feeds particle property lists to the loader and checks the definition that comes back and what
 * is logged on the way. Text built in memory goes through parse(), files on disk through
 * loadParticleDefinition(). The tests fix three outcomes: good input gives values and no error, a
 * bad value gives a usable definition plus one log line, and input that cannot be read as a
 * dictionary gives an empty optional. A LogCapture has to be alive before the load whose messages
 * it counts, so it is created just ahead of it.
 */
#include "engine/nodes/particle_config.h"

#include <gtest/gtest.h>
#include <plist/plist.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "support/particle_encoding.h"
#include "support/particle_files.h"
#include "support/run_grinwell.h"

namespace {

using gw::LogCapture;
using gw::ParticleConfig;
using gw::ParticleDefinition;
using namespace gwtest;

// Passes the text by pointer and length, as the loader takes it. The name stands in for a file
// path: tests that look for it in the log pass their own.
std::optional<ParticleDefinition> parse(const std::string& text, const std::string& name = "test.plist") {
  return gw::parseParticleDefinition(text.data(), text.size(), name);
}

TEST(ParticleConfig, EveryCorpusFileLoadsWithATextureSource) {
  for (const std::string& name : particleCorpus()) {
    SCOPED_TRACE(name);
    // Created inside the loop so that the error count belongs to this one file and not to those
    // loaded before it.
    LogCapture log;
    std::optional<ParticleDefinition> def = gw::loadParticleDefinition(particleDataDir() + "/" + name);
    // ASSERT leaves the test here on failure; going on would dereference an empty optional.
    ASSERT_TRUE(def);
    EXPECT_EQ(log.count("ERROR"), 0);
    EXPECT_GT(def->config.maxParticles, 0);
    // The name is required even when the image is embedded, so this check stands outside the
    // branch below.
    EXPECT_FALSE(def->textureFileName.empty());
    // Embedded images decode; external ones sit next to the file.
    if (!def->textureData.empty()) {
      // Decoding is limited to PNG and TIFF, so an embedded image in another format fails the
      // test.
      gw::Image image = gw::decodeImage(def->textureData.data(), def->textureData.size(), name,
                                        gw::ImageFormats::kPngOrTiff);
      ASSERT_FALSE(image.empty());
      EXPECT_TRUE(image.width == 32 || image.width == 64);
    } else {
      EXPECT_TRUE(std::ifstream(particleDataDir() + "/" + def->textureFileName).good());
    }
  }
}

// Expected values are spelled out for four files that write their numbers in different ways, so a
// change in how one number type is read shows up as a wrong field, not just as a failed load.
TEST(ParticleConfig, ReadsValuesWhateverTheirNumberType) {
  std::optional<ParticleDefinition> spooky =
      gw::loadParticleDefinition(particleDataDir() + "/SpookyPeas.plist");
  ASSERT_TRUE(spooky);
  const ParticleConfig& s = spooky->config;
  EXPECT_EQ(s.mode, gw::EmitterMode::kRadius);
  EXPECT_EQ(s.maxParticles, 1000);  // stored as <real>
  EXPECT_FLOAT_EQ(s.lifespan, 2);
  EXPECT_FLOAT_EQ(s.maxRadius, 192.63f);
  EXPECT_FLOAT_EQ(s.rotatePerSecond, 73.42f);
  EXPECT_FLOAT_EQ(s.sourcePosition.x, 160);
  EXPECT_FLOAT_EQ(s.sourcePositionVariance.y, 7);
  EXPECT_FLOAT_EQ(s.startColorVariance.g, 1);
  EXPECT_EQ(s.blend, (gw::BlendFunc{gw::kSrcAlpha, gw::kOneMinusSrcAlpha}));
  // The rate is the pool divided by the lifespan: 1000 particles / 2 seconds = 500 a second.
  EXPECT_FLOAT_EQ(s.emissionRate(), 500);

  std::optional<ParticleDefinition> emission =
      gw::loadParticleDefinition(particleDataDir() + "/emissionPart.plist");
  ASSERT_TRUE(emission);
  const ParticleConfig& e = emission->config;
  EXPECT_EQ(e.mode, gw::EmitterMode::kGravity);  // <integer>
  EXPECT_EQ(e.maxParticles, 100);
  EXPECT_FLOAT_EQ(e.gravity.x, 0);  // key absent
  EXPECT_FLOAT_EQ(e.radialAccel, 250);
  EXPECT_EQ(e.blend, (gw::BlendFunc{gw::kOne, gw::kOne}));
  EXPECT_FALSE(e.flipTextureY);

  std::optional<ParticleDefinition> butterfly =
      gw::loadParticleDefinition(particleDataDir() + "/ButterFly.plist");
  ASSERT_TRUE(butterfly);
  EXPECT_EQ(butterfly->config.blend,
            (gw::BlendFunc{gw::kSrcAlpha, gw::kOneMinusSrcAlpha}));  // <real> factors
  EXPECT_EQ(butterfly->config.positionType, gw::ParticlePositionType::kFree);
  EXPECT_FLOAT_EQ(butterfly->config.gravity.y, 434.21f);

  std::optional<ParticleDefinition> ring =
      gw::loadParticleDefinition(particleDataDir() + "/ExplodingRing.plist");
  ASSERT_TRUE(ring);
  EXPECT_NEAR(ring->config.duration, 0.01, 1e-6);
  EXPECT_TRUE(std::isinf(ring->config.emissionRate()));  // zero lifespan: the whole pool at once
}

// Converts one corpus file to the binary format with libplist and parses both forms; the fields
// and the image bytes must agree.
TEST(ParticleConfig, BinaryPropertyListsReadLikeXml) {
  std::string xml = readWhole(particleDataDir() + "/Phoenix.plist");
  plist_t root = nullptr;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
  ASSERT_TRUE(root);
  char* bin = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &bin, &length);
  // The tree can go as soon as it is converted, because the binary form lives in a buffer of its
  // own.
  plist_free(root);
  ASSERT_TRUE(bin);
  std::optional<ParticleDefinition> from_bin = gw::parseParticleDefinition(bin, length, "Phoenix.bin");
  // Freed before the result is looked at, so the definition must own its strings and image bytes.
  // One that pointed into the input would be read after the free below.
  std::free(bin);
  std::optional<ParticleDefinition> from_xml = parse(xml);
  ASSERT_TRUE(from_bin && from_xml);
  EXPECT_EQ(from_bin->config.maxParticles, from_xml->config.maxParticles);
  EXPECT_EQ(from_bin->config.mode, gw::EmitterMode::kRadius);
  EXPECT_FLOAT_EQ(from_bin->config.maxRadiusVariance, from_xml->config.maxRadiusVariance);
  EXPECT_EQ(from_bin->textureData, from_xml->textureData);
  EXPECT_EQ(from_bin->textureData.size(), 19726u);  // the gunzipped TIFF
}

// Only the pool size and the lifespan are given, the two keys whose absence counts as an error in
// the bad-value cases further down. The rest must fall back without a log line.
TEST(ParticleConfig, MissingOptionalKeysTakeDefaultsQuietly) {
  LogCapture log;
  std::optional<ParticleDefinition> def =
      parse(plistXml({{"maxParticles", "<integer>10</integer>"}, {"particleLifespan", "<real>2</real>"}}));
  ASSERT_TRUE(def);
  EXPECT_EQ(log.count("ERROR"), 0);
  const ParticleConfig& c = def->config;
  EXPECT_EQ(c.mode, gw::EmitterMode::kGravity);
  EXPECT_EQ(c.positionType, gw::ParticlePositionType::kFree);
  EXPECT_FLOAT_EQ(c.duration, -1);
  EXPECT_FLOAT_EQ(c.finishSize, -1);
  EXPECT_EQ(c.startColor, (gw::Color4F{1, 1, 1, 1}));
  // 10 particles / 2 seconds = 5 a second.
  EXPECT_FLOAT_EQ(c.emissionRate(), 5);
}

// Covers text with spaces around the number, an enum value written as text, and a boolean element
// for a flag. None of them may be logged as an error.
TEST(ParticleConfig, NumbersMayBeWrittenAsStrings) {
  LogCapture log;
  std::optional<ParticleDefinition> def = parse(plistXml(basicEmitter({{"speed", "<string> 42.5 </string>"},
                                                                       {"emitterType", "<string>1</string>"},
                                                                       {"rotationIsDir", "<true/>"}})));
  ASSERT_TRUE(def);
  EXPECT_EQ(log.count("ERROR"), 0);
  EXPECT_FLOAT_EQ(def->config.speed, 42.5f);
  EXPECT_EQ(def->config.mode, gw::EmitterMode::kRadius);
  EXPECT_TRUE(def->config.rotationIsDir);
}

// The sign has to survive the reading: taken as an unsigned integer, -30 would turn into a huge
// positive number. For the flip key, -1 means flipped.
TEST(ParticleConfig, NegativeIntegersAndFlippedTextures) {
  std::optional<ParticleDefinition> def = parse(plistXml(
      basicEmitter({{"yCoordFlipped", "<integer>-1</integer>"}, {"gravityy", "<integer>-30</integer>"}})));
  ASSERT_TRUE(def);
  EXPECT_TRUE(def->config.flipTextureY);
  EXPECT_FLOAT_EQ(def->config.gravity.y, -30);
}

// Unlike a single bad value, which still gives a definition, a root that is no dictionary or text
// that does not parse gives none, with one error naming the file.
TEST(ParticleConfig, FilesThatAreNotDictionariesYieldNothing) {
  const std::pair<const char*, std::string> cases[] = {
      {"array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><real>1</real></array></plist>"},
      {"string", "<?xml version=\"1.0\"?><plist version=\"1.0\"><string>x</string></plist>"},
      {"garbage", "this is not a property list at all"},
      {"empty", ""},
      {"cut short", plistXml(basicEmitter()).substr(0, 300)},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(parse(text, "broken.plist"));
    EXPECT_EQ(log.count("ERROR: "), 1);
    EXPECT_EQ(log.count("broken.plist"), 1);
  }
  for (const std::string& path :
       {std::string("/nonexistent/none.plist"), particleDataDir()}) {  // missing; a folder
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_FALSE(gw::loadParticleDefinition(path));
    // Matches the start of the message with the quoted path, so the error must name exactly the
    // path that was asked for.
    EXPECT_EQ(log.count("ERROR: particle file \"" + path + "\""), 1);
  }
}

// A long run of zeros shrinks to very little under gzip, so a short string in the property list
// can unpack to n bytes.
std::string gzipOfZeros(size_t n) {
  return base64(gzipBytes(std::vector<uint8_t>(n, 0)));
}

// One row of the table below: the entries laid over the basic emitter, the key the log must name,
// and a check of the value the loader settles on.
struct BadCase {
  const char* name;
  std::vector<PlistEntry> entries;
  const char* key;  // named in the one error line
  std::function<void(const ParticleDefinition&)> check;
};

// A bad value never costs the whole definition here. Unreadable values take the key's default,
// such as 0 for speed and 1 for a start colour; numbers out of range are brought to the nearest
// limit, so 1e300 becomes 1e6 and -5 particles become 0.
TEST(ParticleConfig, EachBadValueLogsOneLineNamingFileAndKey) {
  // Some rows sit just past a limit. The gzip bomb unpacks to (16 << 20) + 1 = 16,777,217 bytes,
  // one more than 16 MiB. The cut base64 has five characters, one full group of four and a single
  // one left over, which cannot make a byte. A missing lifespan is checked through maxParticles,
  // which drops to 0.
  const BadCase cases[] = {
      {"wrong type", {{"speed", "<dict/>"}}, "speed", [](auto& d) { EXPECT_FLOAT_EQ(d.config.speed, 0); }},
      {"text that is no number",
       {{"speed", "<string>fast</string>"}},
       "speed",
       [](auto& d) { EXPECT_FLOAT_EQ(d.config.speed, 0); }},
      {"NaN real",
       {{"angle", "<real>nan</real>"}},
       "angle",
       [](auto& d) { EXPECT_FLOAT_EQ(d.config.angle, 0); }},
      {"NaN text",
       {{"gravityx", "<string>NaN</string>"}},
       "gravityx",
       [](auto& d) { EXPECT_FLOAT_EQ(d.config.gravity.x, 0); }},
      {"infinite",
       {{"startColorRed", "<string>inf</string>"}},
       "startColorRed",
       [](auto& d) { EXPECT_FLOAT_EQ(d.config.startColor.r, 1); }},
      {"huge",
       {{"speed", "<real>1e300</real>"}},
       "speed",
       [](auto& d) { EXPECT_FLOAT_EQ(d.config.speed, 1e6f); }},
      {"too many particles",
       {{"maxParticles", "<integer>200000</integer>"}},
       "maxParticles",
       [](auto& d) { EXPECT_EQ(d.config.maxParticles, gw::kMaxParticleCount); }},
      {"negative particles",
       {{"maxParticles", "<integer>-5</integer>"}},
       "maxParticles",
       [](auto& d) { EXPECT_EQ(d.config.maxParticles, 0); }},
      {"particles NaN",
       {{"maxParticles", "<real>nan</real>"}},
       "maxParticles",
       [](auto& d) { EXPECT_EQ(d.config.maxParticles, 0); }},
      {"unknown emitter",
       {{"emitterType", "<integer>7</integer>"}},
       "emitterType",
       [](auto& d) { EXPECT_EQ(d.config.mode, gw::EmitterMode::kGravity); }},
      {"unknown position type",
       {{"positionType", "<real>1.5</real>"}},
       "positionType",
       [](auto& d) { EXPECT_EQ(d.config.positionType, gw::ParticlePositionType::kFree); }},
      {"no blend factor",
       {{"blendFuncSource", "<integer>5</integer>"}},
       "blendFuncSource",
       [](auto& d) { EXPECT_EQ(d.config.blend.src, gw::kSrcAlpha); }},
      {"texture name not text",
       {{"textureFileName", "<integer>3</integer>"}},
       "textureFileName",
       [](auto& d) { EXPECT_TRUE(d.textureFileName.empty()); }},
      {"bad base64",
       {{"textureImageData", "<string>H4sI@@@@</string>"}},
       "textureImageData",
       [](auto& d) { EXPECT_TRUE(d.textureData.empty()); }},
      {"base64 cut mid-group",
       {{"textureImageData", "<string>QUJDR</string>"}},
       "textureImageData",
       [](auto& d) { EXPECT_TRUE(d.textureData.empty()); }},
      {"gzip bomb",
       {{"textureImageData", "<string>" + gzipOfZeros((16u << 20) + 1) + "</string>"}},
       "textureImageData",
       [](auto& d) { EXPECT_TRUE(d.textureData.empty()); }},
      {"broken gzip",
       {{"textureImageData", "<string>" + base64({0x1f, 0x8b, 8, 0, 1, 2, 3, 4, 5, 6}) + "</string>"}},
       "textureImageData",
       [](auto& d) { EXPECT_TRUE(d.textureData.empty()); }},
      {"missing maxParticles",
       {{"maxParticles", ""}},
       "maxParticles",
       [](auto& d) { EXPECT_EQ(d.config.maxParticles, 0); }},
      {"missing lifespan",
       {{"particleLifespan", ""}},
       "particleLifespan",
       [](auto& d) { EXPECT_EQ(d.config.maxParticles, 0); }},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's entry has to replace the basic one with the same key. Otherwise the rows that
    // leave a key out would still find the basic value.
    std::vector<PlistEntry> entries = basicEmitter(c.entries);
    std::erase_if(entries, [](const PlistEntry& e) { return e.second.empty(); });  // "" = leave the key out
    LogCapture log;
    std::optional<ParticleDefinition> def = parse(plistXml(entries), "bad.plist");
    ASSERT_TRUE(def);
    // ASSERT, not EXPECT, because the failure message below reads the first captured line, which
    // must exist.
    ASSERT_EQ(log.count("ERROR: "), 1);
    EXPECT_EQ(log.count("\"bad.plist\""), 1);
    // The key is searched with its quotes, so a longer key that merely contains it does not match.
    EXPECT_EQ(log.count(std::string("\"") + c.key + "\""), 1) << log.lines()[0];
    c.check(*def);
  }
}

// Takes the unpacked image of a corpus file as the reference, then embeds the same bytes once
// plainly and once gzipped. Both must come back identical, so the loader has to tell the two forms
// apart by itself.
TEST(ParticleConfig, EmbeddedDataMayBePlainOrGzipped) {
  std::string corpus = readWhole(particleDataDir() + "/debian.plist");
  std::optional<ParticleDefinition> gz = parse(corpus);
  ASSERT_TRUE(gz && !gz->textureData.empty());
  const std::vector<uint8_t> png = gz->textureData;
  std::optional<ParticleDefinition> plain =
      parse(plistXml(basicEmitter({{"textureImageData", "<string>" + base64(png) + "</string>"}})));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->textureData, png);
  std::optional<ParticleDefinition> gzipped = parse(
      plistXml(basicEmitter({{"textureImageData", "<string>" + base64(gzipBytes(png)) + "</string>"}})));
  ASSERT_TRUE(gzipped);
  EXPECT_EQ(gzipped->textureData, png);
}

// A burst made from a file on every tap loads it again and again: its bad values are told once, in one line
// naming every bad key, not once a key a load.
TEST(ParticleConfig, AFileLoadedAgainAndAgainTellsItsBadValuesOnce) {
  // Two bad keys in one text show that they share a single line.
  std::string text = plistXml(basicEmitter({{"speed", "<string>fast</string>"}, {"angle", "<dict/>"}}));
  LogCapture log;
  // The definition must still come back on all 50 loads; only the message is held back.
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(parse(text, "again.plist"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("\"speed\""), std::string::npos);
  EXPECT_NE(log.lines()[0].find("\"angle\""), std::string::npos);
  // The file changed on disk: what is wrong with it now is told.
  std::string changed = plistXml(basicEmitter({{"speed", "<string>slow</string>"}}));
  EXPECT_TRUE(parse(changed, "again.plist"));
  // The capture still holds the first line, so two in total means exactly one new line. The file
  // name is the same as before, so silence cannot hang on the name alone.
  EXPECT_EQ(log.lines().size(), 2u);
}

// A particle file that is a pipe (which hung the stream reader for ever), a device, or a 100 GB file that
// takes no room is refused at once, with what it is said once.
TEST(ParticleConfig, AFileThatIsNoFileOrFarTooLargeIsRefusedAtOnce) {
  gwtest::TempDir dir("particle_not_a_file");
  std::string pipe = (dir / "pipe.plist").string(), sparse = (dir / "sparse.plist").string();
  // Nobody opens the pipe for writing, so a plain blocking open for reading would wait here for
  // ever and the test would hang instead of failing.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  // Creates the empty file first, since resize_file needs one that exists.
  std::ofstream(sparse) << "";
  // 100 << 30 is 107,374,182,400 bytes, too many for an int, so the shift is done in uintmax_t.
  // Only the length grows: no data is written.
  std::filesystem::resize_file(sparse, uintmax_t(100) << 30);
  const std::pair<std::string, const char*> cases[] = {
      {pipe, "a pipe, not a file"},
      {"/dev/zero", "a device, not a file"},
      {sparse, "larger than 32 MiB"},
      {particleDataDir(), "a folder, not a file"},
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    LogCapture log;
    // Three tries with one line expected below: refusals are told once, like bad values.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(gw::loadParticleDefinition(path));
    ASSERT_EQ(log.lines().size(), 1u);
    // Compares the whole line, so a change to the wording of a refusal has to be made here as
    // well.
    EXPECT_EQ(log.lines()[0], "ERROR: particle file \"" + path + "\" cannot be read: " + reason);
  }
}

}  // namespace

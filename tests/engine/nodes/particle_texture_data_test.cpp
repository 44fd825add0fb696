/*
 * Checks the two decoding steps for embedded texture data: base64 text to bytes, and compressed
 * bytes to plain ones under a size limit. Helpers from the test support code produce the encoded
 * input, so a result can be compared with the original bytes.
 */
#include "engine/nodes/particle_texture_data.h"

#include <gtest/gtest.h>

#include "support/particle_encoding.h"

namespace {

using gw::InflateResult;

std::vector<uint8_t> bytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}

TEST(ParticleTextureData, Base64RoundTripsAndRejectsJunk) {
  for (const std::string text : {"", "a", "ab", "abc", "abcd", "hello, particles"}) {
    std::vector<uint8_t> out;
    ASSERT_TRUE(gw::decodeBase64(gwtest::base64(bytesOf(text)), out)) << text;
    EXPECT_EQ(out, bytesOf(text));
  }
  std::vector<uint8_t> out;
  EXPECT_TRUE(gw::decodeBase64("aGVs\n bG8=\n", out));  // line breaks as editors write them
  EXPECT_EQ(out, bytesOf("hello"));
  EXPECT_TRUE(gw::decodeBase64("aGVsbG8", out));  // padding left off
  EXPECT_EQ(out, bytesOf("hello"));
  EXPECT_FALSE(gw::decodeBase64("aGV*bG8=", out));
  EXPECT_FALSE(gw::decodeBase64("aGVsbG8=x", out));
  EXPECT_FALSE(gw::decodeBase64("a", out));  // six bits make no byte
}

TEST(ParticleTextureData, InflateStopsAtTheLimit) {
  std::vector<uint8_t> data(100000, 7);
  std::vector<uint8_t> packed = gwtest::gzipBytes(data);
  ASSERT_TRUE(gw::looksCompressed(packed.data(), packed.size()));
  std::vector<uint8_t> out;
  EXPECT_EQ(gw::inflateBounded(packed.data(), packed.size(), 100000, out), InflateResult::kOk);
  EXPECT_EQ(out, data);
  // One byte below the real size must fail, and out must not have grown past the limit.
  EXPECT_EQ(gw::inflateBounded(packed.data(), packed.size(), 99999, out), InflateResult::kTooLarge);
  EXPECT_LE(out.size(), 99999u);
  EXPECT_EQ(gw::inflateBounded(packed.data(), packed.size() / 2, 100000, out), InflateResult::kCorrupt);
  // A gzip stream ends with a 4-byte CRC and a 4-byte length, so the sixth byte from the end lies
  // in the CRC. The data still unpacks, and only the checksum reveals the damage.
  packed[packed.size() - 6] ^= 0xff;  // CRC
  EXPECT_EQ(gw::inflateBounded(packed.data(), packed.size(), 100000, out), InflateResult::kCorrupt);
  const uint8_t png_start[] = {0x89, 'P', 'N', 'G'};
  EXPECT_FALSE(gw::looksCompressed(png_start, sizeof png_start));
}

}  // namespace

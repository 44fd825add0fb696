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
  EXPECT_EQ(gw::inflateBounded(packed.data(), packed.size(), 99999, out), InflateResult::kTooLarge);
  EXPECT_LE(out.size(), 99999u);
  EXPECT_EQ(gw::inflateBounded(packed.data(), packed.size() / 2, 100000, out), InflateResult::kCorrupt);
  packed[packed.size() - 6] ^= 0xff;  // CRC
  EXPECT_EQ(gw::inflateBounded(packed.data(), packed.size(), 100000, out), InflateResult::kCorrupt);
  const uint8_t png_start[] = {0x89, 'P', 'N', 'G'};
  EXPECT_FALSE(gw::looksCompressed(png_start, sizeof png_start));
}

TEST(ParticleTextureData, ImageSizesAreCheckedBeforeDecoding) {
  // A PNG header claiming 100000 x 100000 pixels must not reach the decoder.
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                              'R',  0,   1,   0x86, 0xa0, 0,    1,    0x86, 0xa0, 8, 6, 0,  0,   0};
  int w = 0, h = 0;
  ASSERT_TRUE(gw::imageDimensions(png.data(), png.size(), w, h));
  EXPECT_EQ(w, 100000);
  EXPECT_EQ(h, 100000);
  EXPECT_FALSE(gw::decodeImage(png.data(), png.size()));
  // A little-endian TIFF with one directory: width 5 (SHORT), length 7 (LONG).
  std::vector<uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0, 2, 0,        //
                               0,   1,   3,  0, 1, 0, 0, 0, 5, 0, 0, 0,  //
                               1,   1,   4,  0, 1, 0, 0, 0, 7, 0, 0, 0};
  ASSERT_TRUE(gw::imageDimensions(tiff.data(), tiff.size(), w, h));
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 7);
  tiff[4] = 200;  // directory past the end
  EXPECT_FALSE(gw::imageDimensions(tiff.data(), tiff.size(), w, h));
  const std::vector<uint8_t> junk = bytesOf("GIF89a not what we take");
  EXPECT_FALSE(gw::imageDimensions(junk.data(), junk.size(), w, h));
  EXPECT_FALSE(gw::decodeImage(junk.data(), junk.size()));
}

}  // namespace

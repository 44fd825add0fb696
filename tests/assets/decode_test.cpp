// Every file of the generated pack loads the way the game loads it: pictures
// decode at the size the manifest gives, sounds decode to real audio of the
// right codec, particle files parse with a decodable embedded texture.
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <zlib.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "support/asset_pack.h"

namespace {

namespace fs = std::filesystem;

// Runs the generated files through real decoders: FFmpeg for sounds, SDL_image for pictures,
// libplist, base64 and zlib for particle files. The fixture reads the manifest before each test,
// and most tests then walk its entries, pick one kind and hand each path to a helper. The helpers
// signal failure by empty or default results instead of throwing, so the assertions in the tests
// can name the file at fault. The small deleter structs let unique_ptr release the C libraries'
// objects on every early return.
struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PlistFreer {
  void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistFreer>;

// Filled in step by step by decodeSound, so after a failure the later fields keep their defaults:
// a file whose codec has no decoder still has its container, but an empty codec and 0 seconds.
struct Decoded {
  std::string codec;
  std::string container;
  double seconds = 0;
  double peak = 0;  // loudest sample, 0 to 1
};

// Loudest sample of a decoded frame (planar or packed float or 16-bit).
double framePeak(const AVFrame* f) {
  int channels = f->ch_layout.nb_channels;
  auto format = static_cast<AVSampleFormat>(f->format);
  bool planar = av_sample_fmt_is_planar(format);
  int planes = planar ? channels : 1;
  // Packed audio interleaves all channels in plane 0, so 1024 stereo samples are 2048 values
  // there; planar audio has 1024 values in each of two planes.
  int count = planar ? f->nb_samples : f->nb_samples * channels;
  double peak = 0;
  for (int p = 0; p < planes; ++p) {
    for (int i = 0; i < count; ++i) {
      double v = 0;
      // Any other sample format leaves v at 0, so such a file counts as silent and fails the
      // loudness check.
      if (format == AV_SAMPLE_FMT_FLTP || format == AV_SAMPLE_FMT_FLT) {
        v = reinterpret_cast<const float*>(f->extended_data[p])[i];
      } else if (format == AV_SAMPLE_FMT_S16P || format == AV_SAMPLE_FMT_S16) {
        // Dividing by 32768 puts the lowest 16-bit value at exactly -1.0, on the same scale as
        // float samples.
        v = reinterpret_cast<const int16_t*>(f->extended_data[p])[i] / 32768.0;
      }
      peak = std::max(peak, std::fabs(v));
    }
  }
  return peak;
}

// Decodes the whole file and counts the samples that come out.
Decoded decodeSound(const std::string& path) {
  Decoded d;
  AVFormatContext* raw = nullptr;
  if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return d;
  // Ownership starts only after a successful open; when opening fails, FFmpeg frees the context
  // itself.
  std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
  if (avformat_find_stream_info(format.get(), nullptr) < 0) return d;
  int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (stream < 0) return d;
  d.container = format->iformat->name;
  const AVCodecParameters* par = format->streams[stream]->codecpar;
  const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
  if (!decoder) return d;
  // The name comes from the codec id and not from the decoder, because several decoders can serve
  // one codec under names of their own, and the tests compare with plain "mp3" and "aac".
  d.codec = avcodec_get_name(par->codec_id);
  std::unique_ptr<AVCodecContext, CodecFreer> codec(avcodec_alloc_context3(decoder));
  // Must come before avcodec_open2: it carries over the stream's setup data, which AAC in an MP4
  // container keeps outside the packets.
  avcodec_parameters_to_context(codec.get(), par);
  if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return d;
  std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
  int64_t samples = 0;
  // One packet may yield no frame or several, so this takes frames until the decoder wants more
  // input or has reached its end.
  auto drain = [&] {
    while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
      samples += frame->nb_samples;
      d.peak = std::max(d.peak, framePeak(frame.get()));
      av_frame_unref(frame.get());
    }
  };
  while (av_read_frame(format.get(), packet.get()) >= 0) {
    if (packet->stream_index == stream) {
      avcodec_send_packet(codec.get(), packet.get());
      drain();
    }
    av_packet_unref(packet.get());
  }
  // A null packet tells the decoder that the input is over, and it then gives out the frames it
  // still holds. Without this step the measured length would come out short.
  avcodec_send_packet(codec.get(), nullptr);
  drain();
  // nb_samples counts per channel, so 44100 samples at 44100 Hz are one second whether mono or
  // stereo.
  if (codec->sample_rate > 0) d.seconds = static_cast<double>(samples) / codec->sample_rate;
  return d;
}

// Unpacks a whole compressed string; damaged or cut-off input gives an empty string, never a
// partial result.
std::string gunzip(const std::string& in) {
  z_stream zs{};
  // 15 is the largest window size, and adding 32 makes zlib detect a gzip or zlib header by
  // itself.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return {};
  std::string out;
  char buf[16384];
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  // Each round refills buf and appends only the part that was written. If the input runs out
  // before the stream's end, inflate stops returning Z_OK, so the loop cannot spin.
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    out.append(buf, sizeof buf - zs.avail_out);
  }
  inflateEnd(&zs);
  return rc == Z_STREAM_END ? out : std::string();
}

// Skips every character outside the alphabet, which covers line breaks, indentation in the XML and
// the "=" padding.
std::string unbase64(const std::string& in) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  unsigned acc = 0;
  int bits = 0;
  for (char c : in) {
    int v = value(c);
    if (v < 0) continue;
    // Collects 6 bits per character and emits a byte once 8 are there. For "TW" the values 19 and
    // 22 give 1238 in 12 bits; shifted right by 4 that is 77, "M", and 4 bits wait for the next
    // character. Older bits fall off the top of the unsigned value harmlessly.
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  return out;
}

double number(plist_t dict, const char* key) {
  plist_t node = plist_dict_get_item(dict, key);
  // A missing key gives a value far below the -1e29 the particle test compares with, so a real
  // setting of zero or below is not mistaken for an absent one.
  if (!node) return -1e30;
  if (plist_get_node_type(node) == PLIST_REAL) {
    double v = 0;
    plist_get_real_val(node, &v);
    return v;
  }
  uint64_t v = 0;
  plist_get_uint_val(node, &v);
  return static_cast<double>(v);
}

std::string text(plist_t dict, const char* key) {
  plist_t node = plist_dict_get_item(dict, key);
  if (!node || plist_get_node_type(node) != PLIST_STRING) return {};
  char* s = nullptr;
  plist_get_string_val(node, &s);
  std::string out = s ? s : "";
  // libplist hands out its own allocated copy of the string, which the caller must free.
  free(s);
  return out;
}

class PackFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    GW_REQUIRE_PACK();
    entries_ = gwtest::manifestEntries();
    // A fatal failure in SetUp keeps the test body from running, so no loop passes merely because
    // the manifest is empty.
    ASSERT_GT(entries_.size(), 0u) << "no manifest in " << gwtest::packDir();
  }
  std::string path(const nlohmann::json& e) const {
    return gwtest::packDir() + "/" + e["name"].get<std::string>();
  }
  nlohmann::json entries_;
};

// Checks both directions: each listed file has its stated size (file_size throws if the file is
// missing), and each file present is listed, except the manifest itself.
TEST_F(PackFiles, ManifestListsEveryFileWithItsSize) {
  std::set<std::string> listed;
  for (const auto& e : entries_) {
    listed.insert(e["name"].get<std::string>());
    EXPECT_EQ(fs::file_size(path(e)), e["bytes"].get<uintmax_t>()) << e["name"];
  }
  for (const auto& f : fs::directory_iterator(gwtest::packDir())) {
    std::string name = f.path().filename().string();
    if (name == "manifest.json") continue;
    EXPECT_TRUE(listed.count(name)) << name << " is in the pack but not in the manifest";
  }
}

TEST_F(PackFiles, EveryImageDecodesAtItsManifestSize) {
  int images = 0;
  for (const auto& e : entries_) {
    if (e["kind"] != "image") continue;
    ++images;
    gwtest::SurfacePtr s = gwtest::loadImage(path(e));
    ASSERT_TRUE(s) << e["name"] << ": " << IMG_GetError();
    EXPECT_EQ(s->w, e["width"].get<int>()) << e["name"];
    EXPECT_EQ(s->h, e["height"].get<int>()) << e["name"];
  }
  // Guards against a loop that matched few or no entries and so checked next to nothing.
  EXPECT_GT(images, 400);
}

TEST_F(PackFiles, EverySoundDecodesToRealAudioOfItsFormat) {
  int sounds = 0;
  for (const auto& e : entries_) {
    if (e["kind"] != "sound") continue;
    ++sounds;
    std::string name = e["name"];
    Decoded d = decodeSound(path(e));
    bool mp3 = name.size() > 4 && name.substr(name.size() - 4) == ".mp3";
    EXPECT_EQ(d.codec, mp3 ? "mp3" : "aac") << name;
    if (mp3) {
      EXPECT_EQ(d.container, "mp3") << name;
    } else {
      // FFmpeg reports this demuxer as a comma-separated list of names, so the test searches for
      // "mp4" in it instead of comparing the whole.
      EXPECT_NE(d.container.find("mp4"), std::string::npos) << name << " is in " << d.container;
    }
    EXPECT_GT(d.seconds, 0.1) << name;
    EXPECT_GT(d.peak, 0.2) << name << " is (nearly) silent";
    // Lossy codecs can overshoot full scale a little when decoded to float, hence the margin above
    // 1.
    EXPECT_LE(d.peak, 1.05) << name << " clips";
    EXPECT_NEAR(d.seconds, e["seconds"].get<double>(), 0.2) << name;
  }
  EXPECT_EQ(sounds, 33);
}

TEST_F(PackFiles, MusicIsAGentleLoopOfTwentyToThirtySeconds) {
  Decoded d = decodeSound(gwtest::packDir() + "/Background_Music.m4a");
  EXPECT_GE(d.seconds, 20.0);
  EXPECT_LE(d.seconds, 30.5);
}

TEST_F(PackFiles, EveryParticleFileParsesWithItsTexture) {
  int particles = 0;
  for (const auto& e : entries_) {
    if (e["kind"] != "particle") continue;
    ++particles;
    std::string xml = gwtest::readAll(path(e));
    plist_t raw = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &raw);
    PlistPtr root(raw);
    // Stops here on a failed parse, since the lookups below need a dictionary. The nodes they
    // return belong to root and must not be freed separately.
    ASSERT_TRUE(root && plist_get_node_type(root.get()) == PLIST_DICT) << e["name"];
    for (const char* key : {"maxParticles", "particleLifespan", "duration", "emitterType", "speed", "angle",
                            "startParticleSize", "blendFuncSource", "blendFuncDestination", "gravityx",
                            "gravityy", "sourcePositionVariancex"}) {
      EXPECT_GT(number(root.get(), key), -1e29) << e["name"] << " lacks " << key;
    }
    EXPECT_GT(number(root.get(), "maxParticles"), 0) << e["name"];
    EXPECT_GT(number(root.get(), "particleLifespan"), 0) << e["name"];
    std::string texture = text(root.get(), "textureFileName");
    EXPECT_TRUE(fs::is_regular_file(gwtest::packDir() + "/" + texture)) << e["name"] << ": " << texture;
    // Undoes the embedding in reverse order: base64 text to compressed bytes, then to the picture
    // file's bytes. A failure at either step ends in a short or empty string, caught by the next
    // check.
    std::string png = gunzip(unbase64(text(root.get(), "textureImageData")));
    ASSERT_GT(png.size(), 8u) << e["name"] << ": embedded texture is not gzip'd data";
    gwtest::SurfacePtr s = gwtest::loadImageBytes(png);
    ASSERT_TRUE(s) << e["name"] << ": embedded texture does not decode";
    EXPECT_GT(s->w, 0);
  }
  EXPECT_EQ(particles, 10);
}

TEST_F(PackFiles, FontIsTheDejaVuFace) {
  std::string font = gwtest::readAll(gwtest::packDir() + "/cartoon_regular.ttf");
  ASSERT_GT(font.size(), 100000u);
  // The explicit length is needed because the literal starts with a zero byte and would otherwise
  // make an empty string. These four bytes are the TrueType version tag.
  EXPECT_EQ(font.substr(0, 4), std::string("\0\1\0\0", 4));
  EXPECT_NE(font.find("DejaVu"), std::string::npos);
}

}  // namespace

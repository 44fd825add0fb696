#include "engine/audio/audio_decoder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/ffmpeg_handles.h"

extern "C" {
#include <libavutil/avstring.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

namespace gw {

namespace {

constexpr int kIoBufferSize = 32 * 1024;

// The containers and codecs a sound may come in (the pack's M4A and MP3, and WAV and Ogg Vorbis); anything
// else libavformat knows is refused before it is opened, so no other demuxer or decoder ever sees the bytes.
struct AllowedContainer {
  const char* demuxer;  // one name of the demuxer's list ("mov,mp4,m4a,...")
  const char* label;
  std::initializer_list<AVCodecID> codecs;
};
const AllowedContainer kAllowed[] = {
    {"mp4", "M4A", {AV_CODEC_ID_AAC}},
    {"mp3", "MP3", {AV_CODEC_ID_MP3}},
    {"wav",
     "WAV",
     {AV_CODEC_ID_PCM_U8, AV_CODEC_ID_PCM_S16LE, AV_CODEC_ID_PCM_S24LE, AV_CODEC_ID_PCM_S32LE,
      AV_CODEC_ID_PCM_F32LE}},
    {"ogg", "Ogg", {AV_CODEC_ID_VORBIS}},
};
constexpr const char* kAllowedDemuxers = "mp4,mp3,wav,ogg";

// What a sound may declare and decode to; a hostile header asks for more than a real sound does.
constexpr int kMinRate = 8000, kMaxRate = 96000;
constexpr int kMaxChannels = 8;
constexpr int kMaxSeconds = 10 * 60;
// Reserving up front trusts the declared length only this far per byte of file (real sounds need < 100).
constexpr int64_t kMaxReservePerByte = 1024;
// Largest block FFmpeg may allocate at once: its demuxers size some buffers from lengths in the file (a
// 463-byte WAV's metadata chunk asked for 1 GB, zeroed); decoding a real sound needs a few MB at most.
constexpr size_t kMaxFfmpegBlock = 16 << 20;

const AllowedContainer* allowedContainer(const AVInputFormat* format) {
  if (!format || !format->name) return nullptr;
  for (const AllowedContainer& c : kAllowed)
    if (av::ffmpeg().av_match_list(format->name, c.demuxer, ',') > 0) return &c;
  return nullptr;
}

bool allowedCodec(const AllowedContainer& container, AVCodecID id) {
  for (AVCodecID allowed : container.codecs)
    if (allowed == id) return true;
  return false;
}

bool sensibleShape(int rate, int channels) {
  return rate >= kMinRate && rate <= kMaxRate && channels >= 1 && channels <= kMaxChannels;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The input is read through our own I/O so probing sees only the bytes, and
// seeking works (MP4 files often keep their index at the end).
struct FileSource {
  std::FILE* file = nullptr;
  int64_t size = 0;
};

int readFile(void* opaque, uint8_t* buffer, int size) {
  auto* source = static_cast<FileSource*>(opaque);
  size_t got = std::fread(buffer, 1, size_t(size), source->file);
  if (got == 0) return std::ferror(source->file) ? AVERROR(EIO) : AVERROR_EOF;
  return int(got);
}

int64_t seekFile(void* opaque, int64_t offset, int whence) {
  auto* source = static_cast<FileSource*>(opaque);
  if (whence & AVSEEK_SIZE) return source->size;
  whence &= ~AVSEEK_FORCE;
  if (fseeko(source->file, offset, whence) != 0) return AVERROR(EIO);
  return ftello(source->file);
}

// Decodes packets of one stream and converts every frame to the output format.
class StreamDecoder {
 public:
  StreamDecoder(AVCodecContext* codec, PcmFormat format, PcmBuffer& out)
      : codec_(codec),
        format_(format),
        out_(out),
        frame_(av::ffmpeg().av_frame_alloc()),
        max_samples_(size_t(format.rate) * kMaxSeconds * size_t(format.channels)) {}

  /// Sends one packet (nullptr = flush) and converts what comes out; false on a fatal error.
  bool send(const AVPacket* packet) {
    // The decoder may refuse input until its output is read: read, then resend
    // (a decoder that still refuses has its packet dropped rather than spin).
    int rc = av::ffmpeg().avcodec_send_packet(codec_, packet);
    for (int tries = 0; rc == AVERROR(EAGAIN) && tries < 8; ++tries) {
      if (!receive()) return false;
      rc = av::ffmpeg().avcodec_send_packet(codec_, packet);
    }
    if (rc < 0 && rc != AVERROR_EOF) ++bad_packets_;  // a broken packet: skip it, keep going
    return receive();
  }
  /// Drains the resampler's delay at the end.
  bool finish() {
    if (!swr_) return true;
    return convert(nullptr, 0);
  }
  int badPackets() const { return bad_packets_; }
  const std::string& error() const { return error_; }

 private:
  bool receive() {
    if (!frame_) return fail("out of memory");
    for (;;) {
      int rc = av::ffmpeg().avcodec_receive_frame(codec_, frame_.get());
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
      if (rc < 0) {
        ++bad_packets_;
        return true;
      }
      bool ok = setUpResampler(*frame_) &&
                convert(const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples);
      av::ffmpeg().av_frame_unref(frame_.get());
      if (!ok) return false;
    }
  }

  bool setUpResampler(const AVFrame& frame) {
    int channels = frame.ch_layout.nb_channels;
    if (!sensibleShape(frame.sample_rate, channels))
      return fail("unsupported audio shape (" + std::to_string(frame.sample_rate) + " Hz, " +
                  std::to_string(channels) + " channels)");
    if (swr_ && frame.format == in_format_ && frame.sample_rate == in_rate_ && channels == in_channels_)
      return true;
    if (swr_ && !finish()) return false;  // parameters changed mid-stream: drain the old one first
    AVChannelLayout in_layout{}, out_layout{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC ||
        av::ffmpeg().av_channel_layout_copy(&in_layout, &frame.ch_layout) < 0)
      av::ffmpeg().av_channel_layout_default(&in_layout, channels);
    av::ffmpeg().av_channel_layout_default(&out_layout, format_.channels);
    SwrContext* raw = nullptr;
    int rc = av::ffmpeg().swr_alloc_set_opts2(&raw, &out_layout, AV_SAMPLE_FMT_S16, format_.rate, &in_layout,
                                              AVSampleFormat(frame.format), frame.sample_rate, 0, nullptr);
    av::ffmpeg().av_channel_layout_uninit(&in_layout);
    av::ffmpeg().av_channel_layout_uninit(&out_layout);
    swr_.reset(raw);
    if (rc < 0 || (rc = av::ffmpeg().swr_init(swr_.get())) < 0)
      return fail("cannot convert samples: " + av::errorText(rc));
    in_format_ = frame.format;
    in_rate_ = frame.sample_rate;
    in_channels_ = channels;
    return true;
  }

  bool convert(const uint8_t** input, int input_frames) {
    int room = av::ffmpeg().swr_get_out_samples(swr_.get(), input_frames);
    if (room < 0) return fail("cannot convert samples: " + av::errorText(room));
    if (room == 0) return true;
    size_t used = out_.samples.size();
    if (used + size_t(room) * format_.channels > max_samples_)
      return fail("longer than " + std::to_string(kMaxSeconds / 60) + " minutes");
    out_.samples.resize(used + size_t(room) * format_.channels);
    auto* target = reinterpret_cast<uint8_t*>(out_.samples.data() + used);
    int got = av::ffmpeg().swr_convert(swr_.get(), &target, room, input, input_frames);
    if (got < 0) {
      out_.samples.resize(used);
      return fail("cannot convert samples: " + av::errorText(got));
    }
    out_.samples.resize(used + size_t(got) * format_.channels);
    return true;
  }

  bool fail(std::string text) {
    error_ = std::move(text);
    return false;
  }

  AVCodecContext* codec_;
  PcmFormat format_;
  PcmBuffer& out_;
  av::FramePtr frame_;
  av::SwrPtr swr_;
  int in_format_ = -1, in_rate_ = 0, in_channels_ = 0;
  int bad_packets_ = 0;
  size_t max_samples_;
  std::string error_;
};

// Containers whose stream length comes from an index, so it can be trusted to
// trim encoder padding and to spot a cut-off file.
bool hasExactLength(const AVFormatContext& input, const AVStream& stream) {
  return stream.duration != AV_NOPTS_VALUE && stream.duration > 0 &&
         input.duration_estimation_method != AVFMT_DURATION_FROM_BITRATE &&
         std::string(input.iformat->name).find("mp4") != std::string::npos;
}

// Decodes the whole of an open file of `size` bytes.
bool decodeStream(std::FILE* file, int64_t size, PcmFormat format, PcmBuffer& out, std::string& error) {
  FileSource source{file, size};

  auto* io_buffer = static_cast<uint8_t*>(av::ffmpeg().av_malloc(kIoBufferSize));
  if (!io_buffer) return error = "out of memory", false;
  av::IoPtr io(
      av::ffmpeg().avio_alloc_context(io_buffer, kIoBufferSize, 0, &source, readFile, nullptr, seekFile));
  if (!io) {
    av::ffmpeg().av_free(io_buffer);
    return error = "out of memory", false;
  }
  // The container is named from the content first, and only an allowed one is opened.
  const AVInputFormat* probed = nullptr;
  int rc = av::ffmpeg().av_probe_input_buffer2(io.get(), &probed, "", nullptr, 0, 0);
  if (rc < 0 || !probed) return error = "not a sound file", false;
  const AllowedContainer* container = allowedContainer(probed);
  if (!container)
    return error = std::string("not an M4A, MP3, WAV or Ogg sound (") + probed->name + ")", false;
  AVFormatContext* raw_input = av::ffmpeg().avformat_alloc_context();
  if (!raw_input) return error = "out of memory", false;
  raw_input->pb = io.get();
  raw_input->format_whitelist = av::ffmpeg().av_strdup(kAllowedDemuxers);
  // On failure avformat_open_input frees the context itself.
  rc = av::ffmpeg().avformat_open_input(&raw_input, "", probed, nullptr);
  if (rc < 0) return error = "not a sound file or damaged (" + av::errorText(rc) + ")", false;
  av::InputPtr input(raw_input);
  if ((rc = av::ffmpeg().avformat_find_stream_info(input.get(), nullptr)) < 0)
    return error = "unreadable sound file (" + av::errorText(rc) + ")", false;

  const AVCodec* decoder = nullptr;
  int index = av::ffmpeg().av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  if (index == AVERROR_STREAM_NOT_FOUND) return error = "no audio track", false;
  if (index < 0 || !decoder) return error = "no decoder for its audio", false;
  AVStream* stream = input->streams[index];
  if (!allowedCodec(*container, stream->codecpar->codec_id))
    return error = std::string("its audio is not one the game plays (") +
                   av::ffmpeg().avcodec_get_name(stream->codecpar->codec_id) + " in " + container->label +
                   ")",
           false;
  if (!sensibleShape(stream->codecpar->sample_rate, stream->codecpar->ch_layout.nb_channels))
    return error = "unsupported audio shape (" + std::to_string(stream->codecpar->sample_rate) + " Hz, " +
                   std::to_string(stream->codecpar->ch_layout.nb_channels) + " channels)",
           false;
  for (unsigned i = 0; i < input->nb_streams; ++i)
    if (int(i) != index) input->streams[i]->discard = AVDISCARD_ALL;

  av::CodecPtr codec(av::ffmpeg().avcodec_alloc_context3(decoder));
  if (!codec) return error = "out of memory", false;
  if ((rc = av::ffmpeg().avcodec_parameters_to_context(codec.get(), stream->codecpar)) < 0)
    return error = "bad audio parameters (" + av::errorText(rc) + ")", false;
  codec->pkt_timebase = stream->time_base;
  if ((rc = av::ffmpeg().avcodec_open2(codec.get(), decoder, nullptr)) < 0)
    return error = "cannot open its decoder (" + av::errorText(rc) + ")", false;

  // Reserve the whole sound up front so the samples are never copied while growing.
  int64_t expected = 0;
  bool exact = hasExactLength(*input, *stream);
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
    expected = av::ffmpeg().av_rescale_q(stream->duration, stream->time_base, AVRational{1, format.rate});
  else if (input->duration != AV_NOPTS_VALUE && input->duration > 0)
    expected = av::ffmpeg().av_rescale_q(input->duration, AV_TIME_BASE_Q, AVRational{1, format.rate});
  out.format = format;
  out.samples.clear();
  int64_t reserve = std::min<int64_t>(expected + expected / 100 + 2048, int64_t(format.rate) * kMaxSeconds);
  reserve = std::min<int64_t>(reserve * format.channels, size * kMaxReservePerByte);
  if (expected > 0) out.samples.reserve(size_t(reserve));

  // The demuxer hands the codec the priming to skip (edit list / skip-samples
  // side data); the decoder drops those samples itself.
  StreamDecoder decoder_state(codec.get(), format, out);
  av::PacketPtr packet(av::ffmpeg().av_packet_alloc());
  if (!packet) return error = "out of memory", false;
  bool read_failed = false;
  for (;;) {
    rc = av::ffmpeg().av_read_frame(input.get(), packet.get());
    if (rc == AVERROR_EOF) break;
    if (rc < 0) {
      read_failed = true;
      break;
    }
    bool ok = packet->stream_index != index || decoder_state.send(packet.get());
    av::ffmpeg().av_packet_unref(packet.get());
    if (!ok) return error = decoder_state.error(), false;
  }
  if (!decoder_state.send(nullptr) || !decoder_state.finish()) return error = decoder_state.error(), false;

  int64_t frames = int64_t(out.frames());
  if (frames == 0) return error = "no audio could be decoded", false;
  if (read_failed) return error = "truncated or unreadable sound data", false;
  // An intact file decodes to its indexed length; missing more than a codec frame means it was cut.
  int64_t slack = av::ffmpeg().av_rescale(codec->frame_size > 0 ? codec->frame_size : 1024, format.rate,
                                          codec->sample_rate > 0 ? codec->sample_rate : format.rate) +
                  64;
  if (exact && frames < expected - slack) return error = "truncated sound data", false;
  // The last AAC frame is padded: cut it back to the length the index gives.
  if (exact && frames > expected) out.samples.resize(size_t(expected) * format.channels);
  return true;
}

bool decodeInto(const std::string& path, PcmFormat format, PcmBuffer& out, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return error = "file not found", false;
  if (!S_ISREG(info.st_mode)) return error = "not a regular file", false;
  if (info.st_size == 0) return error = "empty file", false;
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return error = "cannot open the file", false;
  return decodeStream(file.get(), int64_t(info.st_size), format, out, error);
}

bool decodeBytes(const uint8_t* data, size_t size, PcmFormat format, PcmBuffer& out, std::string& error) {
  if (!data || size == 0) return error = "empty file", false;
  FilePtr file(::fmemopen(const_cast<uint8_t*>(data), size, "rb"));
  if (!file) return error = "cannot read the bytes", false;
  return decodeStream(file.get(), int64_t(size), format, out, error);
}

// Runs one decode with FFmpeg quiet and the output format checked; out is empty on failure.
template <class Decode>
bool decodeWith(PcmFormat format, PcmBuffer& out, std::string& error, Decode decode) {
  error.clear();
  if (!av::loadFfmpeg(error)) {
    std::vector<int16_t>().swap(out.samples);
    return false;
  }
  // FFmpeg would print its own complaints on stderr; we report one line per file instead.
  static std::once_flag setup;
  std::call_once(setup, [] {
    av::ffmpeg().av_log_set_level(AV_LOG_QUIET);
    av::ffmpeg().av_max_alloc(kMaxFfmpegBlock);
  });
  if (format.rate <= 0 || format.channels <= 0) {
    error = "bad output format";
    return false;
  }
  bool ok = decode();
  if (!ok) std::vector<int16_t>().swap(out.samples);  // gives the memory back too (= {} would keep it)
  return ok;
}

}  // namespace

bool decodeSoundData(const uint8_t* data, size_t size, PcmFormat format, PcmBuffer& out, std::string& error) {
  return decodeWith(format, out, error, [&] { return decodeBytes(data, size, format, out, error); });
}

bool decodeSoundFile(const std::string& path, PcmFormat format, PcmBuffer& out, std::string& error) {
  return decodeWith(format, out, error, [&] { return decodeInto(path, format, out, error); });
}

}  // namespace gw

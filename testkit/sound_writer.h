// Writes real encoded sound files for tests and benchmarks: a sine tone
// through libavcodec's encoders, AAC in MP4 (.m4a, the "ipod" muxer), MP3
// (libmp3lame), Ogg Vorbis and WAV.
#pragma once

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/ffmpeg_handles.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace gwtest {

enum class SoundKind { kM4a, kMp3, kOgg, kWav };

struct ToneOptions {
  double seconds = 1.0;
  int rate = 44100;
  int channels = 2;
  double frequency = 440;
  bool faststart = false;  // MP4 index at the front (else after the data)
  // Keep it within 0 to 1: putSample scales to the integer formats without clamping.
  double amplitude = 0.5;  // peak, full scale 1
};

namespace detail {

// Planar formats keep one buffer per channel, so index alone finds the sample. Interleaved ones
// share data[0]: in stereo, sample 3 of channel 1 is slot 3 * 2 + 1 = 7. A format not listed
// writes nothing, which leaves the silence writeTone put there.
inline void putSample(AVFrame& frame, int format, int channel, int index, int channels, double value) {
  switch (format) {
    case AV_SAMPLE_FMT_FLTP:
      reinterpret_cast<float*>(frame.extended_data[channel])[index] = float(value);
      break;
    case AV_SAMPLE_FMT_FLT:
      reinterpret_cast<float*>(frame.data[0])[index * channels + channel] = float(value);
      break;
    case AV_SAMPLE_FMT_S16P:
      reinterpret_cast<int16_t*>(frame.extended_data[channel])[index] = int16_t(value * 32767);
      break;
    case AV_SAMPLE_FMT_S16:
      reinterpret_cast<int16_t*>(frame.data[0])[index * channels + channel] = int16_t(value * 32767);
      break;
    case AV_SAMPLE_FMT_S32P:
      reinterpret_cast<int32_t*>(frame.extended_data[channel])[index] = int32_t(value * 2147483647.0);
      break;
    default:
      break;
  }
}

// Moves finished packets from the encoder to the file. One frame may yield none or several, so it
// loops until the encoder wants more input (EAGAIN) or is fully flushed (AVERROR_EOF); both count
// as success.
inline bool drain(AVCodecContext* codec, AVFormatContext* out, AVStream* stream, AVPacket* packet) {
  for (;;) {
    int rc = avcodec_receive_packet(codec, packet);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) return false;
    // The muxer may choose its own time base when the header is written. If that were 1/1000, a
    // pts of 22050 at 1/44100 would become 500.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    // The muxer takes over the packet's data and leaves the packet blank for the next receive.
    if (av_interleaved_write_frame(out, packet) < 0) return false;
  }
}

}  // namespace detail

/// Writes a tone to path; returns an empty string on success, else what failed.
inline std::string writeTone(const std::string& path, SoundKind kind, const ToneOptions& options = {}) {
  const char* muxer = kind == SoundKind::kM4a   ? "ipod"
                      : kind == SoundKind::kMp3 ? "mp3"
                      : kind == SoundKind::kOgg ? "ogg"
                                                : "wav";
  const char* encoder_name = kind == SoundKind::kM4a   ? "aac"
                             : kind == SoundKind::kMp3 ? "libmp3lame"
                             : kind == SoundKind::kOgg ? "libvorbis"
                                                       : "pcm_s16le";
  // The level is global to the process and stays set after the return.
  av_log_set_level(AV_LOG_ERROR);  // the encoders' statistics are noise here
  const AVCodec* encoder = avcodec_find_encoder_by_name(encoder_name);
  // libmp3lame and libvorbis are optional in FFmpeg builds, so a missing encoder is reported by
  // name.
  if (!encoder) return std::string("no encoder ") + encoder_name;
  AVFormatContext* raw_out = nullptr;
  if (avformat_alloc_output_context2(&raw_out, nullptr, muxer, path.c_str()) < 0) return "no muxer";
  gw::av::OutputPtr out(raw_out);
  gw::av::CodecPtr codec(avcodec_alloc_context3(encoder));
  if (!codec) return "no codec context";
  // Takes the encoder's first listed format, which differs between encoders; putSample must know
  // it or the tone comes out silent.
  codec->sample_fmt = encoder->sample_fmts ? encoder->sample_fmts[0] : AV_SAMPLE_FMT_S16;
  codec->sample_rate = options.rate;
  av_channel_layout_default(&codec->ch_layout, options.channels);
  codec->bit_rate = 128000;
  // One tick is one sample, so a frame's pts is simply its first sample's index.
  codec->time_base = AVRational{1, options.rate};
  // Such containers keep the codec's setup data in the file header, and the encoder must know this
  // before it is opened.
  if (out->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (int rc = avcodec_open2(codec.get(), encoder, nullptr); rc < 0)
    return "encoder: " + gw::av::errorText(rc);
  AVStream* stream = avformat_new_stream(out.get(), nullptr);
  if (!stream) return "no stream";
  stream->time_base = codec->time_base;
  // Copied after the open, since opening fills in the setup data the header needs.
  if (avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0) return "parameters";
  if (avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot write " + path;
  AVDictionary* muxer_options = nullptr;
  if (options.faststart) av_dict_set(&muxer_options, "movflags", "+faststart", 0);
  int rc = avformat_write_header(out.get(), &muxer_options);
  // avformat_write_header leaves the options it did not use in the dictionary, so it is freed on
  // success and failure alike.
  av_dict_free(&muxer_options);
  if (rc < 0) return "header: " + gw::av::errorText(rc);

  gw::av::FramePtr frame(av_frame_alloc());
  gw::av::PacketPtr packet(av_packet_alloc());
  if (!frame || !packet) return "alloc";
  // PCM encoders report 0, meaning any size will do.
  const int frame_size = codec->frame_size > 0 ? codec->frame_size : 1024;
  // Tells whether the last frame may be short. One second at 44100 in frames of 1024 leaves 68
  // samples: the last frame then holds 68, or else 1024 with 956 of them silent.
  const bool small_last = codec->frame_size == 0 || (encoder->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME);
  const int64_t total = int64_t(std::llround(options.seconds * options.rate));
  for (int64_t done = 0; done < total;) {
    int count = int(std::min<int64_t>(frame_size, total - done));
    // The encoder may still hold the previous buffer, so each pass gets a new one. This also
    // clears the fields, which is why they are set again.
    av_frame_unref(frame.get());
    frame->format = codec->sample_fmt;
    frame->sample_rate = options.rate;
    frame->nb_samples = small_last ? count : frame_size;
    av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
    if (av_frame_get_buffer(frame.get(), 0) < 0) return "frame buffer";
    av_samples_set_silence(frame->extended_data, 0, frame->nb_samples, options.channels, codec->sample_fmt);
    for (int i = 0; i < count; ++i) {
      // Counted from the start of the tone, not of the frame, so the sine runs on without a click
      // between frames.
      double t = double(done + i) / options.rate;
      double value = options.amplitude * std::sin(2 * M_PI * options.frequency * t);
      for (int c = 0; c < options.channels; ++c)
        detail::putSample(*frame, codec->sample_fmt, c, i, options.channels, value);
    }
    frame->pts = done;
    if (avcodec_send_frame(codec.get(), frame.get()) < 0) return "encode";
    if (!detail::drain(codec.get(), out.get(), stream, packet.get())) return "write";
    done += count;
  }
  // A null frame starts the flush; without it the samples the encoder still holds would be missing
  // from the end.
  if (avcodec_send_frame(codec.get(), nullptr) < 0) return "flush";
  if (!detail::drain(codec.get(), out.get(), stream, packet.get())) return "write";
  // Must follow the last packet: for MP4 it writes the index, without which the file cannot be
  // played.
  if (av_write_trailer(out.get()) < 0) return "trailer";
  return "";
}

/// Writes an MP4 holding only a short video track (no audio); empty string on success.
inline std::string writeVideoOnlyMp4(const std::string& path) {
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!encoder) return "no mpeg4 encoder";
  AVFormatContext* raw_out = nullptr;
  if (avformat_alloc_output_context2(&raw_out, nullptr, "mp4", path.c_str()) < 0) return "no muxer";
  gw::av::OutputPtr out(raw_out);
  gw::av::CodecPtr codec(avcodec_alloc_context3(encoder));
  if (!codec) return "no codec context";
  codec->width = 64;
  codec->height = 64;
  codec->pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick per frame, so the five frames below last 0.2 s.
  codec->time_base = AVRational{1, 25};
  codec->framerate = AVRational{25, 1};
  if (out->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(codec.get(), encoder, nullptr) < 0) return "encoder";
  AVStream* stream = avformat_new_stream(out.get(), nullptr);
  if (!stream) return "no stream";
  stream->time_base = codec->time_base;
  if (avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0) return "parameters";
  if (avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot write " + path;
  if (avformat_write_header(out.get(), nullptr) < 0) return "header";
  gw::av::FramePtr frame(av_frame_alloc());
  gw::av::PacketPtr packet(av_packet_alloc());
  if (!frame || !packet) return "alloc";
  for (int i = 0; i < 5; ++i) {
    av_frame_unref(frame.get());
    frame->format = codec->pix_fmt;
    frame->width = codec->width;
    frame->height = codec->height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) return "frame buffer";
    for (int plane = 0; plane < 3; ++plane) {
      // YUV420P halves the colour planes both ways, to 32 by 32. The planes are square, so rows
      // also serves as the width in bytes.
      int rows = plane == 0 ? 64 : 32;
      for (int y = 0; y < rows; ++y)
        memset(frame->data[plane] + y * frame->linesize[plane], 16 * i + 40, size_t(rows));
    }
    frame->pts = i;
    if (avcodec_send_frame(codec.get(), frame.get()) < 0) return "encode";
    if (!detail::drain(codec.get(), out.get(), stream, packet.get())) return "write";
  }
  if (avcodec_send_frame(codec.get(), nullptr) < 0) return "flush";
  if (!detail::drain(codec.get(), out.get(), stream, packet.get())) return "write";
  if (av_write_trailer(out.get()) < 0) return "trailer";
  return "";
}

/// A fresh directory for test files, removed with everything in it at the end.
class ScratchDir {
 public:
  // mkdtemp replaces the X's in the string itself, hence the writable data(). If it fails, path_
  // stays empty and the destructor removes nothing.
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "grinwell-sound-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    // The error_code form reports failures there instead of throwing from a destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the directory while the other object still uses it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  /// Full path of a file name inside the directory.
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  /// Writes bytes to a file in the directory; returns its path.
  std::string write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(file(name), std::ios::binary) << bytes;
    return file(name);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// The first bytes of a file (all of it when it is shorter).
inline std::string readBytes(const std::string& path, size_t limit = SIZE_MAX) {
  // A file that cannot be opened gives an empty string, just like an empty file. The whole file is
  // read first; limit only trims the result.
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() > limit) bytes.resize(limit);
  return bytes;
}

}  // namespace gwtest

// Move-only owners of FFmpeg's C handles, so every early return of a decoder
// or encoder frees what it opened.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/ffmpeg_library.h"

namespace gw::av {

struct FormatInputDeleter {
  void operator()(AVFormatContext* ctx) const { ffmpeg().avformat_close_input(&ctx); }
};
struct FormatOutputDeleter {
  void operator()(AVFormatContext* ctx) const {
    if (ctx && ctx->pb && !(ctx->oformat->flags & AVFMT_NOFILE)) ffmpeg().avio_closep(&ctx->pb);
    ffmpeg().avformat_free_context(ctx);
  }
};
struct IoContextDeleter {
  // A custom AVIOContext owns its buffer (FFmpeg may have replaced it).
  void operator()(AVIOContext* io) const {
    if (io) ffmpeg().av_freep(&io->buffer);
    ffmpeg().avio_context_free(&io);
  }
};
struct CodecContextDeleter {
  void operator()(AVCodecContext* ctx) const { ffmpeg().avcodec_free_context(&ctx); }
};
struct FrameDeleter {
  void operator()(AVFrame* frame) const { ffmpeg().av_frame_free(&frame); }
};
struct PacketDeleter {
  void operator()(AVPacket* packet) const { ffmpeg().av_packet_free(&packet); }
};
struct SwrDeleter {
  void operator()(SwrContext* swr) const { ffmpeg().swr_free(&swr); }
};

/// An opened input (avformat_open_input); closed with avformat_close_input.
using InputPtr = std::unique_ptr<AVFormatContext, FormatInputDeleter>;
/// An output being muxed; its file is closed with it.
using OutputPtr = std::unique_ptr<AVFormatContext, FormatOutputDeleter>;
/// A custom I/O context and its buffer.
using IoPtr = std::unique_ptr<AVIOContext, IoContextDeleter>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using SwrPtr = std::unique_ptr<SwrContext, SwrDeleter>;

/// FFmpeg's text for an error code.
inline std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  ffmpeg().av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace gw::av

// FFmpeg's functions the engine calls, reached through one table. On the
// desktop its four libraries are opened when the first sound is decoded, not
// when the game starts (they and the codec libraries they pull in are a good
// part of what a start loads), and each function is looked up by name. The
// browser build links FFmpeg statically and the table holds the functions
// themselves.
#pragma once

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

namespace gw::av {

// Every function of the table: X(library, name).
#define GW_FFMPEG_FUNCTIONS(X)              \
  X(avutil, av_channel_layout_copy)         \
  X(avutil, av_channel_layout_default)      \
  X(avutil, av_channel_layout_uninit)       \
  X(avutil, av_frame_alloc)                 \
  X(avutil, av_frame_free)                  \
  X(avutil, av_frame_unref)                 \
  X(avutil, av_free)                        \
  X(avutil, av_freep)                       \
  X(avutil, av_log_set_level)               \
  X(avutil, av_malloc)                      \
  X(avutil, av_match_list)                  \
  X(avutil, av_max_alloc)                   \
  X(avutil, av_rescale)                     \
  X(avutil, av_rescale_q)                   \
  X(avutil, av_strdup)                      \
  X(avutil, av_strerror)                    \
  X(avcodec, av_packet_alloc)               \
  X(avcodec, av_packet_free)                \
  X(avcodec, av_packet_unref)               \
  X(avcodec, avcodec_alloc_context3)        \
  X(avcodec, avcodec_free_context)          \
  X(avcodec, avcodec_get_name)              \
  X(avcodec, avcodec_open2)                 \
  X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_receive_frame)         \
  X(avcodec, avcodec_send_packet)           \
  X(avformat, av_find_best_stream)          \
  X(avformat, av_probe_input_buffer2)       \
  X(avformat, av_read_frame)                \
  X(avformat, avformat_alloc_context)       \
  X(avformat, avformat_close_input)         \
  X(avformat, avformat_find_stream_info)    \
  X(avformat, avformat_free_context)        \
  X(avformat, avformat_open_input)          \
  X(avformat, avio_alloc_context)           \
  X(avformat, avio_closep)                  \
  X(avformat, avio_context_free)            \
  X(swresample, swr_alloc_set_opts2)        \
  X(swresample, swr_convert)                \
  X(swresample, swr_free)                   \
  X(swresample, swr_get_out_samples)        \
  X(swresample, swr_init)

struct Functions {
#define GW_FFMPEG_MEMBER(library, name) decltype(&::name) name = nullptr;
  GW_FFMPEG_FUNCTIONS(GW_FFMPEG_MEMBER)
#undef GW_FFMPEG_MEMBER
};

/// Loads FFmpeg once (later calls only look); false, with error set to why, when it cannot be.
bool loadFfmpeg(std::string& error);
/// The table; only after loadFfmpeg returned true.
const Functions& ffmpeg();

}  // namespace gw::av

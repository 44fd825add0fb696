/*
 * Turns a Pcm buffer into a complete audio file in memory through FFmpeg. encodeSound picks muxer
 * and encoder from the name, cuts the samples into frames and sends them to the encoder; drain
 * passes finished packets to the muxer, which writes into a MemoryFile through the two I/O
 * callbacks. The order is fixed: open the encoder, copy its parameters to the stream, write the
 * header, send frames, flush the encoder, write the trailer, and only then take the bytes.
 * Failures throw, and the deleters release the FFmpeg objects on the way out.
 */
#include "sound/encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace gen {

namespace {

// Does not release the I/O context in pb; IoDeleter owns that.
struct FormatDeleter {
  void operator()(AVFormatContext* f) const { avformat_free_context(f); }
};
struct CodecDeleter {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
// Freeing the context leaves its buffer alone, so the buffer goes first. It is read from the
// context because FFmpeg may have replaced the one originally passed in.
struct IoDeleter {
  void operator()(AVIOContext* io) const {
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};

// A seekable growing byte buffer for the muxer (MP4 goes back to fix sizes).
struct MemoryFile {
  Bytes data;
  // May lie beyond the end after a seek; the next write then grows data to fit.
  int64_t pos = 0;
};

// Overwrites in place after a seek back and grows only past the end: with 100 bytes and pos 40,
// writing 8 bytes leaves the size at 100 and pos at 48.
int writePacket(void* opaque, uint8_t* buf, int size) {
  auto* m = static_cast<MemoryFile*>(opaque);
  size_t end = static_cast<size_t>(m->pos) + static_cast<size_t>(size);
  if (m->data.size() < end) m->data.resize(end);
  std::memcpy(m->data.data() + m->pos, buf, static_cast<size_t>(size));
  m->pos = static_cast<int64_t>(end);
  return size;
}

int64_t seekFile(void* opaque, int64_t offset, int whence) {
  auto* m = static_cast<MemoryFile*>(opaque);
  // FFmpeg may combine this flag with whence, which would defeat the comparisons below.
  whence &= ~AVSEEK_FORCE;
  // A size query, which must not move the position.
  if (whence == AVSEEK_SIZE) return static_cast<int64_t>(m->data.size());
  int64_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? static_cast<int64_t>(m->data.size()) : 0;
  if (base + offset < 0) return -1;
  m->pos = base + offset;
  return m->pos;
}

// FFmpeg reports errors as negative codes; zero and positive results pass.
void check(int rc, const char* what) {
  if (rc < 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(rc, text, sizeof text);
    throw std::runtime_error(std::string(what) + ": " + text);
  }
}

void drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVPacket* packet) {
  for (;;) {
    int rc = avcodec_receive_packet(codec, packet);
    // EAGAIN means the encoder wants more input, EOF that a flushed encoder is empty; both end the
    // drain normally.
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
    check(rc, "receive packet");
    // Writing the header may have changed the stream's time base, so it can differ from the
    // encoder's.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    // Takes over the packet's data and leaves the packet blank, ready for the next turn.
    check(av_interleaved_write_frame(format, packet), "write frame");
  }
}

}  // namespace

void quietEncoderLog() {
  av_log_set_level(AV_LOG_ERROR);
}

Bytes encodeSound(const std::string& name, const Pcm& pcm) {
  // Case-sensitive, and a bare ".mp3" does not count; any other name is encoded as AAC.
  bool mp3 = name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0;
  const char* muxerName = mp3 ? "mp3" : "ipod";
  const char* encoderName = mp3 ? "libmp3lame" : "aac";

  const AVOutputFormat* muxer = av_guess_format(muxerName, nullptr, nullptr);
  const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
  if (!muxer || !encoder)
    throw std::runtime_error(std::string("FFmpeg lacks ") + muxerName + "/" + encoderName);

  AVFormatContext* rawFormat = nullptr;
  check(avformat_alloc_output_context2(&rawFormat, muxer, nullptr, nullptr), "output context");
  std::unique_ptr<AVFormatContext, FormatDeleter> format(rawFormat);
  format->flags |= AVFMT_FLAG_BITEXACT;

  std::unique_ptr<AVCodecContext, CodecDeleter> codec(avcodec_alloc_context3(encoder));
  // Planar float, one plane per channel, which the copy loop below relies on.
  codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
  codec->sample_rate = pcm.rate;
  av_channel_layout_default(&codec->ch_layout, pcm.channels);
  codec->bit_rate = pcm.channels > 1 ? 128000 : 80000;
  // One tick per sample frame, so a frame's pts is simply the index of its first sample.
  codec->time_base = AVRational{1, pcm.rate};
  codec->thread_count = 1;
  codec->flags |= AV_CODEC_FLAG_BITEXACT;
  // Such containers keep the decoder setup in the file header instead of the stream. The flag must
  // be set before the encoder is opened.
  if (muxer->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  check(avcodec_open2(codec.get(), encoder, nullptr), "open encoder");

  AVStream* stream = avformat_new_stream(format.get(), nullptr);
  if (!stream) throw std::runtime_error("new stream");
  check(avcodec_parameters_from_context(stream->codecpar, codec.get()), "stream parameters");
  stream->time_base = AVRational{1, pcm.rate};

  MemoryFile file;
  constexpr int kIoSize = 1 << 16;
  auto* ioBuffer = static_cast<unsigned char*>(av_malloc(kIoSize));
  std::unique_ptr<AVIOContext, IoDeleter> io(
      avio_alloc_context(ioBuffer, kIoSize, 1, &file, nullptr, writePacket, seekFile));
  // Without a context nothing owns the buffer yet, so it is freed by hand.
  if (!io) {
    av_free(ioBuffer);
    throw std::runtime_error("io context");
  }
  format->pb = io.get();

  AVDictionary* muxerOptions = nullptr;
  // Version 0 leaves out the ID3v2 tag.
  if (mp3) av_dict_set(&muxerOptions, "id3v2_version", "0", 0);
  int rc = avformat_write_header(format.get(), &muxerOptions);
  // Freed before the result is checked, so a throw does not leak it.
  av_dict_free(&muxerOptions);
  check(rc, "write header");

  std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
  std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
  // A frame size of 0 means the encoder takes any count, so 1152 is used.
  int frameSize = codec->frame_size > 0 ? codec->frame_size : 1152;
  size_t total = pcm.frames();
  size_t channels = static_cast<size_t>(pcm.channels);
  for (size_t done = 0; done < total;) {
    // Only the last frame may be short: 11025 samples in frames of 1024 make ten full ones and one
    // of 785.
    int count = static_cast<int>(std::min<size_t>(static_cast<size_t>(frameSize), total - done));
    frame->nb_samples = count;
    frame->format = codec->sample_fmt;
    frame->sample_rate = codec->sample_rate;
    check(av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout), "frame layout");
    check(av_frame_get_buffer(frame.get(), 0), "frame buffer");
    for (size_t c = 0; c < channels; ++c) {
      auto* plane = reinterpret_cast<float*>(frame->data[c]);
      for (int i = 0; i < count; ++i) {
        // Picks one channel out of the interleaved data (stereo frame 3, channel 1 is index 7) and
        // limits overshoots to full scale.
        plane[i] = std::clamp(pcm.data[(done + static_cast<size_t>(i)) * channels + c], -1.0f, 1.0f);
      }
    }
    frame->pts = static_cast<int64_t>(done);
    check(avcodec_send_frame(codec.get(), frame.get()), "send frame");
    drain(codec.get(), format.get(), stream, packet.get());
    // Also resets the frame's fields, which is why each turn sets them again and allocates a new
    // buffer, as the encoder may still hold the old one.
    av_frame_unref(frame.get());
    done += static_cast<size_t>(count);
  }
  // A null frame marks the end and makes the encoder give up the packets it still holds.
  check(avcodec_send_frame(codec.get(), nullptr), "flush encoder");
  drain(codec.get(), format.get(), stream, packet.get());
  check(av_write_trailer(format.get()), "write trailer");
  // Pushes out what is left in the I/O buffer; file.data could lack its last bytes without it.
  avio_flush(io.get());
  format->pb = nullptr;
  return file.data;
}

}  // namespace gen

/*
 * Copies a borrowed PCM track into the mixer's buffers, one callback at a time. The control calls
 * only change the state, position and volume that the next mix reads, so they take effect at
 * buffer boundaries. One mutex guards all of it and is held for a whole mix, so a control call may
 * wait for a buffer to finish. A track that runs out stops itself inside mix, so the state can
 * change without a control call.
 */
#include "engine/audio/music_stream.h"

#include <SDL_audio.h>

#include <algorithm>

namespace gw {

void MusicStream::setTrack(const PcmBuffer* track) {
  std::lock_guard lock(mutex_);
  track_ = track;
  position_ = 0;
  state_ = State::kStopped;
}

void MusicStream::start(bool loop) {
  std::lock_guard lock(mutex_);
  if (!track_) return;
  position_ = 0;
  loop_ = loop;
  state_ = State::kPlaying;
}

void MusicStream::pause() {
  std::lock_guard lock(mutex_);
  if (state_ == State::kPlaying) state_ = State::kPaused;
}

void MusicStream::resume() {
  std::lock_guard lock(mutex_);
  if (state_ == State::kPaused) state_ = State::kPlaying;
}

void MusicStream::stop() {
  std::lock_guard lock(mutex_);
  state_ = State::kStopped;
  position_ = 0;
}

void MusicStream::rewind() {
  std::lock_guard lock(mutex_);
  position_ = 0;
}

void MusicStream::setVolume(float volume) {
  std::lock_guard lock(mutex_);
  // Adding 0.5 rounds to the nearest step of the 0-128 scale: 0.7 gives 90.1, stored as 90.
  volume_ = int(std::clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME + 0.5f);
}

void MusicStream::setFloatOutput(bool on) {
  std::lock_guard lock(mutex_);
  float_output_ = on;
}

MusicStream::State MusicStream::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

size_t MusicStream::positionFrames() const {
  std::lock_guard lock(mutex_);
  return position_;
}

double MusicStream::position() const {
  std::lock_guard lock(mutex_);
  return track_ && track_->format.rate > 0 ? double(position_) / track_->format.rate : 0;
}

void MusicStream::mix(Uint8* stream, int len) {
  std::lock_guard lock(mutex_);
  if (state_ != State::kPlaying || !track_ || len <= 0) return;
  const size_t channels = size_t(track_->format.channels);
  const size_t total = track_->frames();
  const size_t frame_bytes = channels * (float_output_ ? sizeof(float) : sizeof(int16_t));
  // Converts to float and applies the volume in one multiply: at volume 64 a sample of 16384
  // becomes 0.25.
  const float float_scale = float(volume_) / (SDL_MIX_MAXVOLUME * 32768.0f);
  size_t wanted = size_t(len) / frame_bytes;
  while (wanted > 0) {
    if (position_ >= total) {
      if (!loop_ || total == 0) {
        state_ = State::kStopped;
        position_ = 0;
        return;
      }
      position_ = 0;  // the loop joins sample-exactly: priming and padding are already gone
    }
    // Cuts the run at the track's end, so a looping 300-frame track at position 200 fills a
    // 512-frame request as 100, 300 and 112.
    size_t run = std::min(wanted, total - position_);
    // The stream holds silence, so mixing into it is a copy at the volume.
    const int16_t* from = track_->samples.data() + position_ * channels;
    if (float_output_) {
      float* to = reinterpret_cast<float*>(stream);
      for (size_t i = 0; i < run * channels; ++i) to[i] = float(from[i]) * float_scale;
    } else {
      SDL_MixAudioFormat(stream, reinterpret_cast<const Uint8*>(from), AUDIO_S16SYS,
                         Uint32(run * frame_bytes), volume_);
    }
    stream += run * frame_bytes;
    position_ += run;
    wanted -= run;
  }
  // A track that ends exactly with the buffer stops now; otherwise it would report playing until
  // the next callback.
  if (position_ >= total && !loop_) {
    state_ = State::kStopped;
    position_ = 0;
  }
}

void SDLCALL MusicStream::hook(void* arg, Uint8* stream, int len) {
  static_cast<MusicStream*>(arg)->mix(stream, len);
}

}  // namespace gw

// The background-music voice: plays one decoded track from memory, looped or
// once, from the mixer's music hook. Pausing keeps the position, so resuming
// continues where it stopped. The track's samples are borrowed, never copied.
// Every call is safe from the frame thread while the audio thread mixes.
#pragma once

#include <SDL_stdinc.h>

#include <cstddef>
#include <mutex>

#include "engine/audio/pcm.h"

namespace gw {

class MusicStream {
 public:
  enum class State { kStopped, kPlaying, kPaused };

  /// Sets the track to play (nullptr = none) and stops; the buffer must outlive its use here.
  void setTrack(const PcmBuffer* track);
  /// Starts the track from its beginning (no-op without a track).
  void start(bool loop);
  /// Pauses, keeping the position (only while playing).
  void pause();
  /// Continues from where it was paused (only while paused).
  void resume();
  /// Stops and goes back to the beginning.
  void stop();
  /// Goes back to the beginning, keeping the playing/paused state.
  void rewind();
  /// Volume 0-1 (clamped).
  void setVolume(float volume);
  /// Whether mix writes float samples (the mixer's format) instead of S16.
  void setFloatOutput(bool on);

  State state() const;
  /// Position in the track in seconds.
  double position() const;
  /// Position in sample frames.
  size_t positionFrames() const;

  /// Audio-thread side: writes len bytes of music (S16 or float) into stream (which holds silence).
  void mix(Uint8* stream, int len);
  /// The mixer hook; arg is the MusicStream.
  static void SDLCALL hook(void* arg, Uint8* stream, int len);

 private:
  mutable std::mutex mutex_;
  const PcmBuffer* track_ = nullptr;
  size_t position_ = 0;  // in frames
  State state_ = State::kStopped;
  bool loop_ = false;
  int volume_ = 128;  // the mixer's scale
  bool float_output_ = false;
};

}  // namespace gw

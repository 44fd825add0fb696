// The audio module (Director::get().audio()): one background music track and
// any number of sound effects, mixed by SDL_mixer from sounds FFmpeg decoded.
//
// Music is decoded once into one buffer and played from memory; pausing keeps
// the position. A new track for playMusic is decoded on a thread of its own,
// begun at the next frame (after the game's first: the device is opened then
// too), and starts at the first frame after it is whole (pollMusic): the
// game's first frame does not wait for the sound device, FFmpeg and the
// title's track. FFmpeg itself is opened aside as soon as a track is asked
// for: opening it holds the dynamic loader for a while, and the frames after
// the first (which compile new shaders through it) would wait for it. Pausing, resuming and stopping
// meanwhile are kept for when it starts; a question about the music (or another track) waits for the decode
// and answers as if it had been done at once. Effects are decoded once per file and cached (preload/unload);
// each play gets a mixer channel of its own (the channel count grows when all are busy) and an id, non-zero
// and never reused in the process. Effect calls with an unknown or finished id do nothing. Volumes are
// clamped to 0-1.
//
// A missing or broken file logs one "ERROR: ..." line naming it and plays
// nothing (an effect is reported once until it is unloaded, music at each
// play); playEffect still returns a fresh id, which then names no sound.
// Every call is written to the audio log first, in order.
//
// The device opens on first use unless the host opened it (open()); with no
// device the module runs silent and every call still works and is logged.
//
// The mixer runs in float and its sum goes through a peak limiter, so the
// output never clips, whatever plays at once.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/music_stream.h"
#include "engine/audio/output_limiter.h"
#include "engine/audio/pcm.h"

struct Mix_Chunk;

namespace gw {

/// What an effect id names now.
enum class EffectState { kNone, kPlaying, kPaused };

class AudioEngine {
 public:
  AudioEngine();
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // --- device and log ----------------------------------------------------------
  /// Opens the output (a real device falls back to the dummy driver); false = silent. Closes an open one
  /// first.
  bool open(AudioDeviceKind kind);
  /// Stops everything, frees every sound and closes the output (pair of open); the next call opens it again.
  void close();
  /// Whether a device (real or dummy) is open and mixing.
  bool isOpen() const { return open_; }
  /// Format the mixer runs at (the decoders' target).
  PcmFormat format() const { return format_; }
  /// Writes the audio log to path from now on; false if it cannot be written.
  bool setLogFile(const std::string& path) { return log_.open(path); }
  /// Stops the audio log.
  void closeLog() { log_.close(); }
  /// Stops music and effects and frees every sound; volumes back to 1. Device, log and ids go on.
  void reset();
  /// Silences the whole output while the game is away (minimised, hidden): the music stands where it is and
  /// every sounding effect is held; what the game paused itself stays paused, and its calls meanwhile keep
  /// their meaning for when the output comes back.
  void pauseOutput();
  /// Undoes pauseOutput: the held effects and the music go on from where they stood.
  void resumeOutput();
  bool isOutputPaused() const { return output_paused_; }

  // --- background music --------------------------------------------------------
  /// Decodes the track now so playMusic starts at once (replaces another loaded track).
  void preloadMusic(const std::string& file);
  /// Plays the track from its start, looped or once (decodes it unless it is the loaded one).
  void playMusic(const std::string& file, bool loop = false);
  /// Stops the music; release also frees its samples.
  void stopMusic(bool release = false);
  /// Pauses the music where it is.
  void pauseMusic();
  /// Continues paused music from where it was paused.
  void resumeMusic();
  /// Back to the start of the track (keeps playing or paused).
  void rewindMusic();
  /// Whether a track is loaded, so playing or resuming would make it sound.
  bool willPlayMusic();
  /// Whether music is playing now (not paused, not stopped or finished).
  bool isMusicPlaying();
  /// Whether music is paused.
  bool isMusicPaused();
  /// Once a frame, after its drawing, without waiting: begins the decode playMusic asked for, or starts
  /// its track once it is whole.
  void pollMusic();
  /// Music volume 0-1.
  float musicVolume() const { return music_volume_; }
  /// Sets the music volume (clamped to 0-1).
  void setMusicVolume(float volume);
  /// Where the music is in its track, in seconds.
  double musicPosition() {
    settleMusic();
    return music_.position();
  }
  /// Bytes of decoded music held (0 when none is loaded).
  size_t musicBytes() {
    settleMusic();
    return music_track_ ? music_track_->bytes() : 0;
  }

  // --- effects -------------------------------------------------------------------
  /// Plays an effect once or looping; returns its id (non-zero, unique for the process).
  unsigned playEffect(const std::string& file, bool loop = false);
  /// Pauses one effect (no-op for an unknown or finished id).
  void pauseEffect(unsigned id);
  /// Resumes one paused effect.
  void resumeEffect(unsigned id);
  /// Stops one effect.
  void stopEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  /// Decodes and caches an effect so its first play starts at once.
  void preloadEffect(const std::string& file);
  /// Stops the effect's plays and frees its samples.
  void unloadEffect(const std::string& file);
  /// Effects volume 0-1.
  float effectsVolume() const { return effects_volume_; }
  /// Sets the volume of every effect, playing ones included (clamped to 0-1).
  void setEffectsVolume(float volume);
  /// What the id names now.
  EffectState effectState(unsigned id) const;
  /// Mixer channels allocated for effects.
  int channelCount() const { return int(channel_owner_.size()); }
  /// Effects cached (decoded or failed).
  size_t cachedEffects() const { return effects_.size(); }
  /// Highest absolute sample of the mix before and after the limiter since the device opened (full scale 1).
  float mixPeak() const { return limiter_.inputPeak(); }
  float outputPeak() const { return limiter_.outputPeak(); }

 private:
  struct Sound;
  void ensureOpen();
  Sound* loadEffect(const std::string& file);
  int channelOf(unsigned id) const;
  int freeChannel();
  struct MusicDecode;
  void releaseMusic();
  bool loadMusic(const std::string& file);
  /// Opens the device if need be and begins the decode playMusic asked for (once).
  void beginMusicDecode();
  /// Waits for the track being decoded, if any, and takes it in (started when playMusic asked).
  void settleMusic();
  void hold(int channel);
  void unhold(int channel);

  AudioLog log_;
  bool open_ = false;
  bool tried_open_ = false;
  PcmFormat format_;
  MusicStream music_;
  OutputLimiter limiter_;
  std::unique_ptr<PcmBuffer> music_track_;
  std::string music_path_;
  std::unique_ptr<MusicDecode> music_decode_;  // the track playMusic is decoding
  std::future<void> ffmpeg_opening_;           // FFmpeg opened aside (once)
  float music_volume_ = 1;
  float effects_volume_ = 1;
  std::unordered_map<std::string, std::unique_ptr<Sound>> effects_;  // by full path
  std::vector<unsigned> channel_owner_;                              // effect id per channel (0 = none)
  bool output_paused_ = false;
  std::vector<int> held_;  // channels pauseOutput paused, to resume with the output
  unsigned last_id_ = 0;
};

}  // namespace gw

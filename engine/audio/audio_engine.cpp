#include "engine/audio/audio_engine.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/ffmpeg_library.h"
#include "engine/base/log.h"
#include "engine/base/threads.h"
#include "engine/platform/file_utils.h"

namespace gw {

namespace {

constexpr int kInitialChannels = 16;
// Enough for every looping tool sound plus any burst a scene can make; past
// this something keeps starting loops and never stops them.
constexpr int kMaxMixerChannels = 256;

// NaN counts as 0.
float clampVolume(float volume) {
  return volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
}
int mixerVolume(float volume) {
  return int(clampVolume(volume) * MIX_MAX_VOLUME + 0.5f);
}

struct ChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

}  // namespace

// A decoded effect in the mixer's float format. The chunk borrows the samples
// (Mix_QuickLoad_RAW), so it is declared after them and freed first.
struct AudioEngine::Sound {
  std::vector<float> samples;
  std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;  // null when the file failed or there is no device
};

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() {
  close();
}

// --- device and log ------------------------------------------------------------

bool AudioEngine::open(AudioDeviceKind kind) {
  bool paused = output_paused_;  // a device opened while the game is away stays silent
  close();
  output_paused_ = paused;
  tried_open_ = true;
  open_ = openAudioDevice(kind, format_);
  if (!open_) return false;
  int channels = Mix_AllocateChannels(kInitialChannels);
  channel_owner_.assign(size_t(std::max(channels, 0)), 0);
  Mix_Volume(-1, mixerVolume(effects_volume_));
  music_.setVolume(music_volume_);
  music_.setFloatOutput(true);
  if (!output_paused_) Mix_HookMusic(MusicStream::hook, &music_);
  limiter_.configure(format_.rate, format_.channels);
  Mix_SetPostMix(OutputLimiter::hook, &limiter_);
  return true;
}

void AudioEngine::close() {
  tried_open_ = false;  // a later call opens the default device again
  if (open_) {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
  }
  // Sounds decoded while silent go too: the next device may run at another rate.
  effects_.clear();
  releaseMusic();
  channel_owner_.clear();
  held_.clear();
  output_paused_ = false;
  if (open_) closeAudioDevice();
  open_ = false;
}

void AudioEngine::ensureOpen() {
  if (!tried_open_) open(AudioDeviceKind::kReal);
}

void AudioEngine::reset() {
  if (open_) Mix_HaltChannel(-1);
  held_.clear();
  std::fill(channel_owner_.begin(), channel_owner_.end(), 0);
  effects_.clear();
  releaseMusic();
  music_volume_ = effects_volume_ = 1;
  music_.setVolume(1);
  if (open_) Mix_Volume(-1, MIX_MAX_VOLUME);
}

void AudioEngine::pauseOutput() {
  log_.line("outputPause");
  settleMusic();
  if (output_paused_) return;
  output_paused_ = true;
  if (!open_) return;
  // Unhooked, the music neither sounds nor moves on; its own state is the game's.
  Mix_HookMusic(nullptr, nullptr);
  for (int channel = 0; channel < channelCount(); ++channel)
    if (Mix_Playing(channel) && !Mix_Paused(channel)) hold(channel);
}

void AudioEngine::resumeOutput() {
  log_.line("outputResume");
  if (!output_paused_) return;
  output_paused_ = false;
  if (!open_) return;
  for (int channel : held_)
    if (Mix_Playing(channel)) Mix_Resume(channel);
  held_.clear();
  Mix_HookMusic(MusicStream::hook, &music_);
}

void AudioEngine::hold(int channel) {
  Mix_Pause(channel);
  if (std::find(held_.begin(), held_.end(), channel) == held_.end()) held_.push_back(channel);
}

void AudioEngine::unhold(int channel) {
  held_.erase(std::remove(held_.begin(), held_.end(), channel), held_.end());
}

// --- background music ----------------------------------------------------------

struct AudioEngine::MusicDecode {
  std::string file, path;
  PcmFormat format;
  bool loop = false;
  // What the calls made while it decodes leave the music at (it starts playing).
  MusicStream::State wanted = MusicStream::State::kPlaying;
  std::string error;
  std::unique_ptr<PcmBuffer> track = std::make_unique<PcmBuffer>();
  std::future<bool> done;  // valid once started

  bool started() const { return done.valid(); }
};

void AudioEngine::beginMusicDecode() {
  if (!music_decode_ || music_decode_->started()) return;
  // Opening the device releases the music: the decode waits aside meanwhile, then targets its format.
  std::unique_ptr<MusicDecode> decode = std::move(music_decode_);
  ensureOpen();
  MusicDecode* d = decode.get();
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the decode runs here, and the music settles at the next poll.
  std::promise<bool> decoded;
  decoded.set_value(decodeSoundFile(d->path, d->format, *d->track, d->error));
  d->done = decoded.get_future();
#else
  d->done = std::async(std::launch::async, [d] {
    nameThisThread("gw-music");
    return decodeSoundFile(d->path, d->format, *d->track, d->error);
  });
#endif
  music_decode_ = std::move(decode);
}

void AudioEngine::settleMusic() {
  beginMusicDecode();
  if (!music_decode_) return;
  std::unique_ptr<MusicDecode> decode = std::move(music_decode_);
  if (!decode->done.get()) {
    logError("cannot play music %s: %s", decode->file.c_str(), decode->error.c_str());
    return;
  }
  music_track_ = std::move(decode->track);
  music_path_ = decode->path;
  music_.setTrack(music_track_.get());
  if (decode->wanted == MusicStream::State::kStopped) return;
  music_.start(decode->loop);
  if (decode->wanted == MusicStream::State::kPaused) music_.pause();
}

void AudioEngine::pollMusic() {
  if (!music_decode_) return;
  if (!music_decode_->started()) return beginMusicDecode();
  if (music_decode_->done.wait_for(std::chrono::seconds(0)) == std::future_status::ready) settleMusic();
}

void AudioEngine::releaseMusic() {
  // A track still decoding is waited for and dropped.
  if (music_decode_ && music_decode_->started()) music_decode_->done.wait();
  music_decode_.reset();
  // After setTrack returns the mixer thread no longer reads the samples.
  music_.setTrack(nullptr);
  music_track_.reset();
  music_path_.clear();
}

bool AudioEngine::loadMusic(const std::string& file) {
  std::string path = FileUtils::fullPathForFilename(file);
  settleMusic();
  if (music_track_ && path == music_path_) return true;
  // Free the old track before decoding the new one: never two tracks in memory.
  releaseMusic();
  auto track = std::make_unique<PcmBuffer>();
  std::string error;
  if (!decodeSoundFile(path, format_, *track, error)) {
    logError("cannot play music %s: %s", file.c_str(), error.c_str());
    return false;
  }
  music_track_ = std::move(track);
  music_path_ = path;
  music_.setTrack(music_track_.get());
  return true;
}

void AudioEngine::preloadMusic(const std::string& file) {
  ensureOpen();
  loadMusic(file);
}

void AudioEngine::playMusic(const std::string& file, bool loop) {
  log_.line("music %s loop=%d", file.c_str(), loop ? 1 : 0);
  std::string path = FileUtils::fullPathForFilename(file);
  settleMusic();
  if (music_track_ && path == music_path_) {
    music_.start(loop);
    return;
  }
  // Free the old track before decoding the new one: never two tracks in memory.
  releaseMusic();
  auto decode = std::make_unique<MusicDecode>();
  decode->file = file;
  decode->path = path;
  decode->loop = loop;
  music_decode_ = std::move(decode);
#ifndef __EMSCRIPTEN__
  if (!ffmpeg_opening_.valid())
    ffmpeg_opening_ = std::async(std::launch::async, [] {
      nameThisThread("gw-ffmpeg-open");
      std::string error;  // the decode reports it
      av::loadFfmpeg(error);
    });
#endif
}

void AudioEngine::stopMusic(bool release) {
  log_.line("musicStop");
  if (release) return releaseMusic();
  if (music_decode_) music_decode_->wanted = MusicStream::State::kStopped;
  music_.stop();
}

void AudioEngine::pauseMusic() {
  log_.line("musicPause");
  if (!music_decode_) return music_.pause();
  if (music_decode_->wanted == MusicStream::State::kPlaying)
    music_decode_->wanted = MusicStream::State::kPaused;
}

void AudioEngine::resumeMusic() {
  log_.line("musicResume");
  if (!music_decode_) return music_.resume();
  if (music_decode_->wanted == MusicStream::State::kPaused)
    music_decode_->wanted = MusicStream::State::kPlaying;
}

void AudioEngine::rewindMusic() {
  music_.rewind();  // a track still decoding starts from its beginning anyway
}

bool AudioEngine::willPlayMusic() {
  settleMusic();
  return music_track_ != nullptr;
}

bool AudioEngine::isMusicPlaying() {
  settleMusic();
  return music_.state() == MusicStream::State::kPlaying;
}

bool AudioEngine::isMusicPaused() {
  settleMusic();
  return music_.state() == MusicStream::State::kPaused;
}

void AudioEngine::setMusicVolume(float volume) {
  log_.line("musicVolume %g", double(volume));
  music_volume_ = clampVolume(volume);
  music_.setVolume(music_volume_);
}

// --- effects ---------------------------------------------------------------------

AudioEngine::Sound* AudioEngine::loadEffect(const std::string& file) {
  std::string path = FileUtils::fullPathForFilename(file);
  auto found = effects_.find(path);
  if (found != effects_.end()) return found->second.get();
  // A failed file stays cached without a chunk, so it is reported once, not at every play.
  auto sound = std::make_unique<Sound>();
  std::string error;
  PcmBuffer pcm;
  if (!decodeSoundFile(path, format_, pcm, error)) {
    logError("cannot play sound %s: %s", file.c_str(), error.c_str());
  } else if (open_) {
    sound->samples.reserve(pcm.samples.size());
    for (int16_t s : pcm.samples) sound->samples.push_back(float(s) / 32768.0f);
    auto* data = reinterpret_cast<Uint8*>(sound->samples.data());
    sound->chunk.reset(Mix_QuickLoad_RAW(data, Uint32(sound->samples.size() * sizeof(float))));
    if (!sound->chunk) logError("cannot play sound %s: %s", file.c_str(), Mix_GetError());
  }
  return effects_.emplace(path, std::move(sound)).first->second.get();
}

int AudioEngine::freeChannel() {
  int count = channelCount();
  for (int channel = 0; channel < count; ++channel) {
    if (!Mix_Playing(channel)) {  // paused channels count as playing
      channel_owner_[channel] = 0;
      return channel;
    }
  }
  if (count >= kMaxMixerChannels) return -1;
  // Every channel is busy: add more rather than cut a sound off.
  int grown = Mix_AllocateChannels(std::min(std::max(count * 2, kInitialChannels), kMaxMixerChannels));
  if (grown <= count) return -1;
  channel_owner_.resize(size_t(grown), 0);
  return count;
}

int AudioEngine::channelOf(unsigned id) const {
  if (id == 0) return -1;
  for (int channel = 0; channel < channelCount(); ++channel)
    if (channel_owner_[channel] == id) return Mix_Playing(channel) ? channel : -1;
  return -1;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
  unsigned id = ++last_id_;
  log_.line("play %s loop=%d id=%u", file.c_str(), loop ? 1 : 0, id);
  ensureOpen();
  Sound* sound = loadEffect(file);
  if (!sound->chunk) return id;
  int channel = freeChannel();
  if (channel < 0) {
    logError("cannot play sound %s: all %d channels are busy", file.c_str(), channelCount());
    return id;
  }
  // A fade or an earlier volume may have been left on the channel.
  Mix_Volume(channel, mixerVolume(effects_volume_));
  if (Mix_PlayChannel(channel, sound->chunk.get(), loop ? -1 : 0) < 0) {
    logError("cannot play sound %s: %s", file.c_str(), Mix_GetError());
    return id;
  }
  channel_owner_[channel] = id;
  if (output_paused_) hold(channel);
  return id;
}

void AudioEngine::pauseEffect(unsigned id) {
  log_.line("pause %u", id);
  if (int channel = channelOf(id); channel >= 0) {
    Mix_Pause(channel);
    unhold(channel);
  }
}

void AudioEngine::resumeEffect(unsigned id) {
  log_.line("resume %u", id);
  if (int channel = channelOf(id); channel >= 0) {
    // While the output is paused the effect waits for it.
    if (output_paused_)
      hold(channel);
    else
      Mix_Resume(channel);
  }
}

void AudioEngine::stopEffect(unsigned id) {
  log_.line("stop %u", id);
  if (int channel = channelOf(id); channel >= 0) {
    Mix_HaltChannel(channel);
    channel_owner_[channel] = 0;
  }
}

void AudioEngine::pauseAllEffects() {
  log_.line("pauseAll");
  if (open_) Mix_Pause(-1);
  held_.clear();
}

void AudioEngine::resumeAllEffects() {
  log_.line("resumeAll");
  if (!open_) return;
  if (!output_paused_) {
    Mix_Resume(-1);
    return;
  }
  for (int channel = 0; channel < channelCount(); ++channel)
    if (Mix_Playing(channel)) hold(channel);
}

void AudioEngine::stopAllEffects() {
  log_.line("stopAll");
  if (open_) Mix_HaltChannel(-1);
  std::fill(channel_owner_.begin(), channel_owner_.end(), 0);
}

void AudioEngine::preloadEffect(const std::string& file) {
  ensureOpen();
  loadEffect(file);
}

void AudioEngine::unloadEffect(const std::string& file) {
  auto found = effects_.find(FileUtils::fullPathForFilename(file));
  if (found == effects_.end()) return;
  if (Mix_Chunk* chunk = found->second->chunk.get()) {
    for (int channel = 0; channel < channelCount(); ++channel) {
      if (Mix_GetChunk(channel) != chunk) continue;
      Mix_HaltChannel(channel);
      channel_owner_[channel] = 0;
    }
  }
  effects_.erase(found);
}

void AudioEngine::setEffectsVolume(float volume) {
  log_.line("effectsVolume %g", double(volume));
  effects_volume_ = clampVolume(volume);
  if (open_) Mix_Volume(-1, mixerVolume(effects_volume_));
}

EffectState AudioEngine::effectState(unsigned id) const {
  int channel = channelOf(id);
  if (channel < 0) return EffectState::kNone;
  return Mix_Paused(channel) ? EffectState::kPaused : EffectState::kPlaying;
}

}  // namespace gw

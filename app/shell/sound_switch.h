// The app-wide sound switch (`music`). Scenes apply it when they are built and
// flip it with their sound buttons. Each scene has its own "on" effects volume
// (10, 5 or 1; the audio module clamps it). The scene shows the state on its
// button through `show` (true = the "on" picture); it may be empty.
#pragma once

#include <functional>

namespace sound_switch {

using ShowState = std::function<void(bool on)>;

/// Applies the switch at build: on → show on, resume music, effects at onVolume; off → show off, effects 0
/// (the music stays paused, or is paused when pauseMusicWhenOff). Other values of `music` change nothing.
void applyAtBuild(float onVolume, const ShowState& show, bool pauseMusicWhenOff = false);
/// Flips the switch: on → show off, pause music, effects 0, music = 0; otherwise → show on, resume, onVolume,
/// music = 1.
void toggle(float onVolume, const ShowState& show);

}  // namespace sound_switch

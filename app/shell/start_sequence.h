// The application's start sequence, in its order: design resolution 768 × 1024
// show-all, 2D projection, the background music looping at half volume, the
// 1/60 s frame interval, then the first scene.
#pragma once

#include <functional>

namespace gw {
class Scene;
}

namespace start_sequence {

/// The background music, started once for the life of the app.
inline constexpr const char* kBackgroundMusic = "Background_Music.m4a";

/// Runs the sequence; the first scene (normally the title) is built at its step, after the music started.
/// False when it cannot be built.
bool run(const std::function<gw::Scene*()>& build_first_scene);
/// Only the design-space steps (for runs that pick their first scene later).
void setUpDesignSpace();

}  // namespace start_sequence

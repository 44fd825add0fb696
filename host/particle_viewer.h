// The `--particle FILE` viewer: a blank scene with the file's particle system
// at the centre, for looking at a file in a window (finished effects replay)
// or measuring it headless (no replay; dumps name the scene "ParticleViewer"
// and show the live particle count).
#pragma once

#include <string>

namespace gw {
class Scene;
}

namespace grinwell {

/// A new autoreleased scene showing the particle file (a path, or an asset name); replay restarts finished
/// effects.
gw::Scene* createParticleViewer(const std::string& file, bool replay);
/// Registers the viewer of the file with navigation (SceneId::kParticleViewer), the first scene of the run.
void registerParticleViewer(const std::string& file, bool replay);

}  // namespace grinwell

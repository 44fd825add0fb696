// The `--particle FILE` viewer: a blank scene with the file's particle system
// at the centre, for looking at a file in a window or measuring it headless
// (dumps name the scene "ParticleViewer" and show the live particle count).
#pragma once

#include <string>

namespace gw {
class Scene;
}

namespace grinwell {

/// A new autoreleased scene showing the particle file (a path, or an asset name).
gw::Scene* createParticleViewer(const std::string& file);

}  // namespace grinwell

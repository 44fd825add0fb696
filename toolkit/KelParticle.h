// KelParticle: particle systems made and placed in one call, with the same
// position, rotation, scale and hidden operations as the other facades
// (static calls on a plain engine pointer: KelParticle::applyScale(system, 2)).
#pragma once

#include <string>

#include "engine/nodes/particle_system.h"
#include "toolkit/KelNodeOps.h"

struct KelParticle : KelNodeOps<gw::ParticleSystem> {
  /// Creates a system from the particle file, places it at (x, y) and adds it to the parent (when there is
  /// one).
  static gw::ParticleSystem* particleAdd(gw::Node* parent, const std::string& file, float x, float y);
  /// Does not change the system: logs that changing the file is not supported.
  static void particleChange(gw::ParticleSystem* system, const std::string& file);
};

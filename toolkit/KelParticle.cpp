/*
 * Creates a particle system from a file, places it and attaches it to a parent if given; a request
 * to change one only logs an error.
 */
#include "toolkit/KelParticle.h"

#include "engine/base/log.h"

gw::ParticleSystem* KelParticle::particleAdd(gw::Node* parent, const std::string& file, float x, float y) {
  gw::ParticleSystem* system = gw::ParticleSystem::create(file);
  system->setPosition(x, y);
  if (parent) parent->addChild(system);
  return system;
}

void KelParticle::particleChange(gw::ParticleSystem*, const std::string&) {
  gw::logError("KelParticle: particle change not implemented.");
}

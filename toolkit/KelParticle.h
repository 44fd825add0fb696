// KelParticle: the toolkit's calls on particle systems, as static calls on a
// plain engine pointer (KelParticle::applyScale(system, 2)). Setters begin
// with apply, getters with fetch; hidden is the opposite of visible.
#pragma once

#include <string>

#include "engine/nodes/particle_system.h"

struct KelParticle {
  /// Creates a system from the particle file, places it at (x, y) and adds it to the parent (when there is
  /// one).
  static gw::ParticleSystem* particleAdd(gw::Node* parent, const std::string& file, float x, float y);
  /// Does not change the system: logs that changing the file is not supported.
  static void particleChange(gw::ParticleSystem* system, const std::string& file);

  /// Sets the position.
  static void applyPosition(gw::ParticleSystem* p, float x, float y) { p->setPosition(x, y); }
  static void applyPositionX(gw::ParticleSystem* p, float x) { p->setPositionX(x); }
  static void applyPositionY(gw::ParticleSystem* p, float y) { p->setPositionY(y); }
  /// Sets the rotation in degrees (clockwise).
  static void applyRotation(gw::ParticleSystem* p, float degrees) { p->setRotation(degrees); }
  /// Sets the scale on both axes / one axis.
  static void applyScale(gw::ParticleSystem* p, float s) { p->setScale(s); }
  static void applyScaleX(gw::ParticleSystem* p, float s) { p->setScaleX(s); }
  static void applyScaleY(gw::ParticleSystem* p, float s) { p->setScaleY(s); }
  /// visible = !hidden.
  static void applyHidden(gw::ParticleSystem* p, bool hidden) { p->setVisible(!hidden); }
  /// Reads the position, scale and rotation.
  static gw::Vec2 fetchPosition(const gw::ParticleSystem* p) { return p->position(); }
  static float fetchPositionX(const gw::ParticleSystem* p) { return p->position().x; }
  static float fetchPositionY(const gw::ParticleSystem* p) { return p->position().y; }
  static float fetchScale(const gw::ParticleSystem* p) { return p->scale(); }
  static float fetchScaleX(const gw::ParticleSystem* p) { return p->scaleX(); }
  static float fetchScaleY(const gw::ParticleSystem* p) { return p->scaleY(); }
  static float fetchRotation(const gw::ParticleSystem* p) { return p->rotation(); }
};

// The particles of one emitter: a pool of at most maxParticles, stepped by
// time and turned into quads. The pool grows to the most particles alive at
// once and then stays: in steady state nothing here allocates.
//
// What a file can ask for is bounded so the frame keeps its rate: a lifespan
// under a frame emits as if it were a frame, one update gives birth to at most
// kMaxBirthsPerUpdate particles (all systems together kMaxBirthsPerFrame in a
// frame), all systems together hold at most
// kMaxLiveParticles (a system emits only while there is room) and draw at most
// kMaxDrawnParticleArea in one frame.
//
// Positions: each particle remembers where the emitter was when it was emitted
// (`start`, in the reference space the position type picks: world, the
// emitter's parent, or the emitter itself) and its own offset from there
// (`pos`, in the emitter's units). Drawing maps start through the reference
// space and the offset through the emitter's current scale and rotation.
#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/nodes/particle_config.h"
#include "engine/render/renderer.h"

namespace gw {

struct Particle {
  Vec2 pos, start;
  Color4F color, deltaColor;
  float size = 0, deltaSize = 0;
  float rotation = 0, deltaRotation = 0;  // degrees, clockwise on screen
  float life = 0;                         // seconds left
  // Gravity mode.
  Vec2 dir;
  float radialAccel = 0, tangentialAccel = 0;
  // Radius mode (radians, units).
  float angle = 0, radiansPerSecond = 0, radius = 0, deltaRadius = 0;
};

/// The shortest lifespan the emission rate is worked out from (one frame).
constexpr float kMinParticleLifespan = 1.0f / 60;
/// The most particles one system gives birth to in one update.
constexpr int kMaxBirthsPerUpdate = 2000;
/// The most particles all systems together give birth to in one frame.
constexpr int kMaxBirthsPerFrame = 10000;
/// The most particles alive at once across every system.
constexpr int kMaxLiveParticles = 20000;
/// The most area all systems together cover in one frame (design units squared: 32 screens), so a file of
/// huge particles cannot make a frame wait on thousands of screen-sized quads.
constexpr double kMaxDrawnParticleArea = 32.0 * 768 * 1024;

class ParticleSimulation {
 public:
  ParticleSimulation() = default;
  ~ParticleSimulation();
  ParticleSimulation(const ParticleSimulation&) = delete;
  ParticleSimulation& operator=(const ParticleSimulation&) = delete;

  /// Particles alive in every simulation together.
  static int liveEverywhere();

  /// Takes the settings (the pool holds at most maxParticles); clears live particles.
  void configure(const ParticleConfig& config);
  const ParticleConfig& config() const { return config_; }

  /// Colour new particles start with (and its variance); live particles keep theirs.
  void setStartColor(const Color4F& color) { config_.startColor = color; }
  void setStartColorVariance(const Color4F& variance) { config_.startColorVariance = variance; }

  /// Advances by dt: emits (while active) at the emission rate from `emitter` (reference space), at most
  /// max_births, then moves every particle. Returns how many were born.
  int update(float dt, Vec2 emitter, int max_births = kMaxBirthsPerUpdate);
  /// Stops emitting; live particles run out.
  void stop() { active_ = false; }
  /// Starts emitting again from time 0 and drops live particles.
  void reset();
  /// Whether it still emits (false once a finite duration has passed, or after stop()).
  bool isActive() const { return active_; }
  /// Seconds since configure() or reset().
  float elapsed() const { return elapsed_; }

  /// Live particles.
  int count() const { return count_; }
  const Particle& particle(int i) const { return particles_[static_cast<size_t>(i)]; }
  /// World centre of particle i: reference maps `start` to the world, linear (its translation ignored) maps
  /// `pos`.
  static Vec2 centre(const Particle& p, const AffineTransform& reference, const AffineTransform& linear);

  /// Writes four vertices per live particle (world coordinates, colour × tint) into the internal buffer; only
  /// for the first `limit` particles when one is given.
  void buildVertices(const AffineTransform& reference, const AffineTransform& linear, const Color4F& tint,
                     int limit = -1);
  /// How many of the live particles, from the first, fit in `area` (design units squared, drawn through
  /// linear); the area they cover is taken from it.
  int fitArea(const AffineTransform& linear, double& area) const;
  const Vertex* vertices() const { return vertices_.data(); }
  /// Six indices per particle, for count() particles.
  const int* indices() const;

 private:
  void emit(Vec2 emitter);
  /// Changes the live count, keeping the count of every simulation with it.
  void setCount(int count);
  void advance(Particle& p, float dt) const;

  ParticleConfig config_;
  std::vector<Particle> particles_;
  std::vector<Vertex> vertices_;
  int count_ = 0;
  float emit_budget_ = 0;  // particles owed by the emission rate
  float elapsed_ = 0;
  bool active_ = true;
};

}  // namespace gw

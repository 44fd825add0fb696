/*
 * Steps the pool of one emitter and turns its live particles into quads. configure() must come
 * first, since the default settings allow no particles. Each update() then works out the births
 * from a running budget, appends them to the live range, and ages and moves the whole range,
 * newborns included. Live particles stay packed in slots 0 to count_ - 1, which emission, removal
 * and drawing rely on. The simulations share one live count, which each changes only by its own
 * difference.
 */
#include "engine/nodes/particle_simulation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/base/random.h"

namespace gw {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180;

// A channel value in 0-1 (NaN counts as 0).
float clamp01(float v) {
  return v > 0 ? (v < 1 ? v : 1) : 0;
}

uint8_t toByte(float v) {
  // The added half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, which is cut
  // to 255 and still fits a byte.
  return static_cast<uint8_t>(clamp01(v) * 255 + 0.5f);
}

float vary(float base, float variance) {
  return base + variance * randomMinus1To1();
}

Color4F varyColor(const Color4F& base, const Color4F& variance) {
  return {clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)),
          clamp01(vary(base.b, variance.b)), clamp01(vary(base.a, variance.a))};
}

// Leaves out the translation, because v is an offset or a half-axis and not a point.
Vec2 linearApply(const AffineTransform& t, Vec2 v) {
  return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y};
}

}  // namespace

namespace {

std::atomic<int>& liveCount() {
  // Local to the function, so it is ready at first use whatever the order of static
  // initialisation.
  static std::atomic<int> live{0};
  return live;
}

// One index buffer for every system: six indices a quad, for the largest pool.
const std::vector<int>& quadIndices() {
  static const std::vector<int> indices = [] {
    std::vector<int> out(size_t(kMaxParticleCount) * 6);
    for (size_t i = 0; i < size_t(kMaxParticleCount); ++i) {
      int v = static_cast<int>(i * 4);
      int* q = &out[i * 6];
      // Quad 1 gets 4, 5, 6 and 6, 5, 7: two triangles sharing a diagonal, in the corner order
      // that buildVertices() writes.
      q[0] = v, q[1] = v + 1, q[2] = v + 2, q[3] = v + 2, q[4] = v + 1, q[5] = v + 3;
    }
    return out;
  }();
  return indices;
}

}  // namespace

ParticleSimulation::~ParticleSimulation() {
  // Gives this pool's share back; otherwise the room left for other systems would shrink for good.
  setCount(0);
}

int ParticleSimulation::liveEverywhere() {
  return liveCount().load();
}

const int* ParticleSimulation::indices() const {
  return quadIndices().data();
}

void ParticleSimulation::setCount(int count) {
  // Going from 50 to 30 adds -20. This holds only if count_ was already part of the shared count.
  liveCount().fetch_add(count - count_);
  count_ = count;
}

void ParticleSimulation::configure(const ParticleConfig& config) {
  config_ = config;
  config_.maxParticles = std::clamp(config.maxParticles, 0, kMaxParticleCount);
  setCount(0);
  particles_.clear();
  vertices_.clear();
  reset();
}

void ParticleSimulation::reset() {
  setCount(0);
  emit_budget_ = 0;
  elapsed_ = 0;
  active_ = true;
}

int ParticleSimulation::update(float dt, Vec2 emitter, int max_births) {
  // Negated so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0)) return 0;
  int born = 0;
  int capacity = config_.maxParticles;
  if (active_ && count_ < capacity) {
    // A lifespan under a frame emits as a frame's would: the free part of the pool, within the bounds.
    float rate = config_.emissionRate();
    int wanted = capacity - count_;
    bool by_rate = config_.lifespan >= kMinParticleLifespan && std::isfinite(rate);
    if (by_rate) {
      // The fraction carries over: at 100 a second and 1/60 s steps, 1.67 gives one birth, then
      // 0.67 + 1.67 = 2.33 gives two.
      emit_budget_ += rate * dt;
      // Capped as a float first, because converting a value too large for int is undefined.
      wanted = std::min(wanted, static_cast<int>(std::min(emit_budget_, static_cast<float>(capacity))));
    }
    int room = std::max(0, kMaxLiveParticles - liveEverywhere());
    wanted = std::max(0, std::min({wanted, kMaxBirthsPerUpdate, max_births, room}));
    // Births held back by a limit stay owed, but never more than one full pool.
    if (by_rate)
      emit_budget_ = std::min(emit_budget_ - static_cast<float>(wanted), static_cast<float>(capacity));
    // emit() writes without a bounds check, so the slots must exist first. Doubling keeps growth
    // rare: 100 slots with 101 needed become 200, if capacity allows.
    if (wanted > 0 && size_t(count_ + wanted) > particles_.size())
      particles_.resize(
          std::min<size_t>(capacity, std::max<size_t>(size_t(count_ + wanted), particles_.size() * 2)));
    for (int i = 0; i < wanted; ++i) emit(emitter);
    // emit() raises only count_, so the shared count catches up here, before setCount() below
    // takes a difference from it.
    liveCount().fetch_add(wanted);
    born = wanted;
  }
  elapsed_ += dt;
  // Tested after the births, so a duration of 0 still emits in one update.
  if (config_.duration >= 0 && elapsed_ > config_.duration) active_ = false;

  int alive = count_;
  // After a removal i stays put, because the particle moved into the slot has not been stepped
  // yet. Pool order is therefore not kept.
  for (int i = 0; i < alive;) {
    Particle& p = particles_[static_cast<size_t>(i)];
    p.life -= dt;
    if (p.life > 0) {
      advance(p, dt);
      ++i;
    } else {
      p = particles_[static_cast<size_t>(--alive)];  // the last one takes the freed slot
    }
  }
  setCount(alive);
  return born;
}

void ParticleSimulation::emit(Vec2 emitter) {
  const ParticleConfig& c = config_;
  Particle& p = particles_[static_cast<size_t>(count_++)];  // counted everywhere by update()
  p.life = std::max(0.0f, vary(c.lifespan, c.lifespanVariance));
  // A zero life gets zero rates of change instead of a division by zero.
  float inv_life = p.life > 0 ? 1 / p.life : 0;
  p.start = emitter;
  p.pos = {c.sourcePositionVariance.x * randomMinus1To1(), c.sourcePositionVariance.y * randomMinus1To1()};

  p.color = varyColor(c.startColor, c.startColorVariance);
  Color4F end = varyColor(c.finishColor, c.finishColorVariance);
  // Change per second, reaching the end colour as life runs out: red from 1 to 0 over 2 s is -0.5.
  p.deltaColor = {(end.r - p.color.r) * inv_life, (end.g - p.color.g) * inv_life,
                  (end.b - p.color.b) * inv_life, (end.a - p.color.a) * inv_life};

  p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
  // Exactly -1 reuses the varied start size, so deltaSize becomes 0.
  float end_size = c.finishSize == -1 ? p.size : std::max(0.0f, vary(c.finishSize, c.finishSizeVariance));
  p.deltaSize = (end_size - p.size) * inv_life;

  p.rotation = vary(c.rotationStart, c.rotationStartVariance);
  p.deltaRotation = (vary(c.rotationEnd, c.rotationEndVariance) - p.rotation) * inv_life;

  float angle = vary(c.angle, c.angleVariance) * kDegToRad;
  if (c.mode == EmitterMode::kGravity) {
    float speed = vary(c.speed, c.speedVariance);
    p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = vary(c.radialAccel, c.radialAccelVariance);
    p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVariance);
    // Negated because rotation counts clockwise: a direction of (0, 1) gives -90. It is set at
    // birth and does not follow later turns of dir.
    if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
  } else {
    // Turning about the emitter itself: the source variance does not apply.
    p.angle = angle;
    p.radius = vary(c.maxRadius, c.maxRadiusVariance);
    p.deltaRadius = (vary(c.minRadius, c.minRadiusVariance) - p.radius) * inv_life;
    p.radiansPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVariance) * kDegToRad;
    // The minus signs put angle 0 at (-radius, 0); advance() must use the same form or particles
    // would jump.
    p.pos = {-std::cos(angle) * p.radius, -std::sin(angle) * p.radius};
  }
}

void ParticleSimulation::advance(Particle& p, float dt) const {
  if (config_.mode == EmitterMode::kGravity) {
    Vec2 radial;
    float length = p.pos.length();
    // A particle exactly at its emission point has no outward direction, and 1 / length would be
    // infinite.
    if (length > 0) radial = p.pos * (1 / length);
    Vec2 tangential{-radial.y, radial.x};
    Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
    // Velocity changes before position, so an acceleration already moves the particle in this
    // step.
    p.dir += accel * dt;
    p.pos += p.dir * dt;
  } else {
    p.angle += p.radiansPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
  }
  p.color.r += p.deltaColor.r * dt;
  p.color.g += p.deltaColor.g * dt;
  p.color.b += p.deltaColor.b * dt;
  p.color.a += p.deltaColor.a * dt;
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

Vec2 ParticleSimulation::centre(const Particle& p, const AffineTransform& reference,
                                const AffineTransform& linear) {
  // Only start is translated; using the translation of linear too would add the emitter's place
  // twice.
  return reference.apply(p.start) + linearApply(linear, p.pos);
}

int ParticleSimulation::fitArea(const AffineTransform& linear, double& area) const {
  // The determinant is the area scale, made positive for mirrored nodes: scaling by 2 and 3 makes
  // a size of 10 cover 600.
  double scale = std::fabs(double(linear.a) * linear.d - double(linear.b) * linear.c);
  int n = 0;
  for (; n < count_; ++n) {
    double size = particles_[static_cast<size_t>(n)].size;
    double covered = size * size * scale;
    // Stops at the first particle that does not fit, or whose area is NaN, since drawing takes an
    // unbroken run from slot 0.
    if (!(covered <= area)) break;
    area -= covered;
  }
  return n;
}

void ParticleSimulation::buildVertices(const AffineTransform& reference, const AffineTransform& linear,
                                       const Color4F& tint, int limit) {
  int n = limit < 0 ? count_ : std::min(limit, count_);
  // Sized for the whole pool, so the buffer need not grow again until the pool does.
  if (vertices_.size() < size_t(n) * 4) vertices_.resize(std::max(size_t(n), particles_.size()) * 4);
  float v_top = config_.flipTextureY ? 1 : 0, v_bottom = 1 - v_top;
  for (int i = 0; i < n; ++i) {
    const Particle& p = particles_[static_cast<size_t>(i)];
    Vec2 c = centre(p, reference, linear);
    float h = p.size / 2;
    float cs = h, sn = 0;
    if (p.rotation != 0) {
      float r = -p.rotation * kDegToRad;  // clockwise on screen
      cs = std::cos(r) * h, sn = std::sin(r) * h;
    }
    // Half-axes of the quad, passed through linear so that the node's scale, rotation and skew
    // shape it.
    Vec2 ax = linearApply(linear, {cs, sn}), ay = linearApply(linear, {-sn, cs});
    Color4B color{toByte(p.color.r * tint.r), toByte(p.color.g * tint.g), toByte(p.color.b * tint.b),
                  toByte(p.color.a * tint.a)};
    Vertex* v = &vertices_[static_cast<size_t>(i) * 4];
    v[0] = {c - ax - ay, color, {0, v_bottom}};
    v[1] = {c + ax - ay, color, {1, v_bottom}};
    v[2] = {c - ax + ay, color, {0, v_top}};
    v[3] = {c + ax + ay, color, {1, v_top}};
  }
}

}  // namespace gw

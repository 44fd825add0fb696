// ParticleSystem: a node that emits textured quad particles as a particle file
// describes, and draws all of them in one geometry call.
//
// The node's position, scale, rotation, visibility, colour and opacity apply to
// the whole system. A file that cannot be used still yields a system (it logs
// why and draws nothing), so callers never need to check. When a finite
// duration has passed the system stops emitting, its particles run out and the
// node stays where it is in the tree.
#pragma once

#include <string>

#include "engine/nodes/node.h"
#include "engine/nodes/particle_simulation.h"
#include "engine/render/texture2d.h"

namespace gw {

class ParticleSystem : public Node {
 public:
  /// A system from a particle file (asset name or absolute path); placed at the file's source position.
  /// Autoreleased; never null.
  static ParticleSystem* create(const std::string& file);
  /// A system from a file already held in memory; `file` names it in log lines and locates textures beside
  /// it.
  static ParticleSystem* createWithData(const char* data, size_t size, const std::string& file);
  /// A system from parsed settings and an already-loaded texture (may be null: draws nothing).
  static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture);

  const ParticleConfig& config() const { return simulation_.config(); }
  /// The texture particles show; null when the file's texture could not be loaded.
  Texture2D* texture() const { return texture_.get(); }

  /// Start colour of particles emitted from now on (and its variance).
  void setStartColor(const Color4F& color) { simulation_.setStartColor(color); }
  const Color4F& startColor() const { return simulation_.config().startColor; }
  void setStartColorVariance(const Color4F& variance) { simulation_.setStartColorVariance(variance); }
  /// Blend factors used for drawing (as in the file: straight-alpha factors).
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& blendFunc() const { return blend_; }
  void setPositionType(ParticlePositionType type) { position_type_ = type; }
  ParticlePositionType positionType() const { return position_type_; }

  /// Stops emitting; live particles run out.
  void stopSystem() { simulation_.stop(); }
  /// Starts over: drops live particles and emits from time 0.
  void resetSystem() { simulation_.reset(); }
  /// Whether it still emits.
  bool isActive() const { return simulation_.isActive(); }
  /// Live particles.
  int particleCount() const { return simulation_.count(); }
  /// World centres of the live particles (as they would be drawn now).
  void particleCentres(std::vector<Vec2>& out) const;
  /// The simulation itself (for tests and tools).
  const ParticleSimulation& simulation() const { return simulation_; }

  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& world) override;
  const char* kindName() const override { return "ParticleSystem"; }
  bool hashDrawState(DrawStateHash& hash) const override;

  ParticleSystem() = default;  // use create()

 protected:
  void dumpFields(nlohmann::json& out) const override;

 private:
  void setup(const ParticleConfig& config, Texture2D* texture);
  /// Where new particles start, in the space the position type keeps them in.
  Vec2 emitterReference() const;
  /// Maps the reference space to the world, given this node's world transform.
  AffineTransform referenceToWorld(const AffineTransform& world) const;

  ParticleSimulation simulation_;
  RefPtr<Texture2D> texture_;
  BlendFunc blend_;
  ParticlePositionType position_type_ = ParticlePositionType::kFree;
};

}  // namespace gw

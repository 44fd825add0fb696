/*
 * Makes a node around one particle simulation and ties it to the frame and the scene tree. The
 * create functions all end in setup(); if parsing fails they pass default settings, whose pool
 * size of 0 means nothing is emitted. update() gives the simulation the emitter's place in the
 * reference space, and draw() maps that same space back to the world. Births and drawn area come
 * from budgets shared by all systems and refilled when the frame number changes, so systems served
 * earlier leave less for later ones.
 */
#include "engine/nodes/particle_system.h"
#include "engine/nodes/draw_state.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace gw {

namespace {

std::string directoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // Keeps the slash, so a bare name can be appended: "fx/a.plist" gives "fx/", and "a.plist" gives
  // an empty string.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The texture the file names (beside the file first, then among the assets),
// else its embedded picture. Logs one line when there is none.
Texture2D* resolveTexture(const ParticleDefinition& def) {
  TextureCache& cache = Director::get().textureCache();
  if (!def.textureFileName.empty()) {
    // Only the file-name part: a particle file does not reach into other folders.
    std::string base = def.textureFileName.substr(def.textureFileName.find_last_of("/\\") + 1);
    std::string beside = directoryOf(def.file);
    // An empty string means no candidate. The second path is tried also when the first exists but
    // does not load.
    for (const std::string& path :
         {beside.empty() ? std::string() : beside + base, FileUtils::fullPathForFilename(base)}) {
      if (!base.empty() && !path.empty() && FileUtils::isFileExist(path)) {
        // The cache resolves a relative name against the asset folder once more: hand it the absolute path.
        std::error_code ec;
        std::string absolute = std::filesystem::absolute(path, ec).string();
        if (Texture2D* texture = cache.addImage(ec ? path : absolute)) return texture;
      }
    }
  }
  // Reached also when a named texture is not found or does not load, so the embedded picture
  // serves as a fallback.
  if (!def.textureData.empty()) {
    // The cache logs the line (with this key) when the picture does not decode.
    return cache.addImageData(def.file + "#textureImageData", def.textureData.data(), def.textureData.size());
  }
  if (def.textureDataBroken || !def.firstSight) return nullptr;  // already logged
  if (def.textureFileName.empty()) {
    logError("particle file \"%s\": key \"textureFileName\" is missing; nothing is drawn", def.file.c_str());
  } else {
    logError("particle file \"%s\": key \"textureFileName\": \"%s\" not found; nothing is drawn",
             def.file.c_str(), def.textureFileName.c_str());
  }
  return nullptr;
}

// What every system together may still do in this frame: the whole budget again at each new frame.
template <class T>
T& leftThisFrame(T whole) {
  // These statics exist once per type T, which keeps the double area apart from the int births; a
  // second budget of either type would share its counter.
  static unsigned frame = ~0u;
  static T left{};
  unsigned now = Director::get().frameCount();
  if (now != frame) {
    frame = now;
    left = whole;
  }
  // Returned by reference, because callers take their use off the stored value itself.
  return left;
}
double& drawnAreaLeft() {
  return leftThisFrame<double>(kMaxDrawnParticleArea);
}
int& birthsLeft() {
  return leftThisFrame<int>(kMaxBirthsPerFrame);
}

// With premultiplied textures and colours, a straight-alpha source factor is already applied.
BlendFunc premultipliedBlend(BlendFunc blend) {
  // Leaving the factor would multiply by alpha twice: at alpha 0.5 the colour would count for
  // 0.25. Other factors pass through unchanged.
  if (blend.src == kSrcAlpha) blend.src = kOne;
  return blend;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& file) {
  std::string path = FileUtils::fullPathForFilename(file);
  // When the lookup finds nothing, the name as given is loaded instead, so the error line can
  // still show it.
  std::optional<ParticleDefinition> def = loadParticleDefinition(path.empty() ? file : path);
  ParticleSystem* system = makeAutoreleased<ParticleSystem>();
  system->setup(def ? def->config : ParticleConfig{}, def ? resolveTexture(*def) : nullptr);
  return system;
}

ParticleSystem* ParticleSystem::createWithData(const char* data, size_t size, const std::string& file) {
  std::optional<ParticleDefinition> def = parseParticleDefinition(data, size, file);
  ParticleSystem* system = makeAutoreleased<ParticleSystem>();
  system->setup(def ? def->config : ParticleConfig{}, def ? resolveTexture(*def) : nullptr);
  return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
  ParticleSystem* system = makeAutoreleased<ParticleSystem>();
  system->setup(config, texture);
  return system;
}

void ParticleSystem::setup(const ParticleConfig& config, Texture2D* texture) {
  simulation_.configure(config);
  texture_ = texture;
  // Blend and position type are copied out, so their setters change drawing and emission while
  // config() keeps the values given here.
  blend_ = config.blend;
  position_type_ = config.positionType;
  // The source position moves the node itself, which is why emit() applies only its variance.
  setPosition(config.sourcePosition);
  scheduleUpdate();
}

void ParticleSystem::update(float dt) {
  int& left = birthsLeft();
  // The remainder is passed as the limit before the births come off it. Five systems with 2000
  // births each use up 10000; a sixth then gets 0.
  left -= simulation_.update(dt, emitterReference(), left);
}

Vec2 ParticleSystem::emitterReference() const {
  // The node's origin in the chosen space. The cases must match those of referenceToWorld(), or
  // particles would be drawn away from where they were emitted.
  switch (position_type_) {
    case ParticlePositionType::kFree:
      return nodeToWorldTransform().apply({0, 0});
    case ParticlePositionType::kRelative:
      return nodeToParentTransform().apply({0, 0});
    case ParticlePositionType::kGrouped:
      break;
  }
  return {0, 0};
}

AffineTransform ParticleSystem::referenceToWorld(const AffineTransform& world) const {
  switch (position_type_) {
    case ParticlePositionType::kFree:
      return AffineTransform::identity();
    case ParticlePositionType::kRelative:
      // Undoing the node's own step leaves the parent's world transform: with the parent at 100
      // and the node at 10, world is 110 and the result 100.
      return world * nodeToParentTransform().inverse();
    case ParticlePositionType::kGrouped:
      break;
  }
  return world;
}

void ParticleSystem::particleCentres(std::vector<Vec2>& out) const {
  out.clear();
  AffineTransform world = nodeToWorldTransform();
  AffineTransform reference = referenceToWorld(world);
  // Covers all live particles, even those that draw() would leave out for lack of area.
  for (int i = 0; i < simulation_.count(); ++i) {
    out.push_back(ParticleSimulation::centre(simulation_.particle(i), reference, world));
  }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world) {
  int n = simulation_.count();
  // Leaves before fitArea(), so a system that shows nothing takes none of the shared area.
  if (!texture_ || n == 0 || opacity() == 0) return;
  const Color3B& c = color();
  Color4F tint{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, opacity() / 255.0f};
  // May lower n to the leading particles that still fit; the vertices and both counts below must
  // use this same n.
  n = simulation_.fitArea(world, drawnAreaLeft());
  if (n == 0) return;
  simulation_.buildVertices(referenceToWorld(world), world, tint, n);
  renderer.drawTriangles(texture_.get(), premultipliedBlend(blend_), simulation_.vertices(), n * 4,
                         simulation_.indices(), n * 6);
}

void ParticleSystem::dumpFields(nlohmann::json& out) const {
  out["particles"] = simulation_.count();
}

bool ParticleSystem::hashDrawState(DrawStateHash&) const {
  // Moves by itself every frame.
  return false;
}

}  // namespace gw

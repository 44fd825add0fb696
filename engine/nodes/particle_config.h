// What a particle-system file describes: the emitter's settings in the keys of
// the common particle-editor property-list format, plus its texture source.
//
// Reading never fails half-way: a bad or missing value falls back to the
// default (or is clamped into range), so every file yields a usable
// definition; one error line names the file and every bad key. Only a file
// that is not a property-list dictionary at all yields none. A file loaded
// again with the same contents says nothing more (a burst per tap would
// otherwise repeat its lines all game long).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace gw {

/// How particles move: pushed by gravity and accelerations, or turning about the emitter.
enum class EmitterMode { kGravity = 0, kRadius = 1 };

/// Where emitted particles live: free (the world: moving the emitter leaves them
/// behind), relative (the emitter's parent), grouped (the emitter itself).
enum class ParticlePositionType { kFree = 0, kRelative = 1, kGrouped = 2 };

/// The most particles one system may hold; larger counts are clamped.
constexpr int kMaxParticleCount = 100000;
/// The most bytes an embedded texture may inflate to.
constexpr size_t kMaxEmbeddedTextureBytes = 16u << 20;
/// The largest particle file read.
constexpr size_t kMaxParticleFileBytes = 32u << 20;

/// Every setting of one emitter (angles in degrees, times in seconds, lengths in units).
struct ParticleConfig {
  EmitterMode mode = EmitterMode::kGravity;
  ParticlePositionType positionType = ParticlePositionType::kFree;
  int maxParticles = 0;
  float duration = -1;  // < 0: emits for ever
  float lifespan = 0, lifespanVariance = 0;
  float angle = 0, angleVariance = 0;
  Vec2 sourcePosition, sourcePositionVariance;

  Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  Color4F finishColor{1, 1, 1, 1}, finishColorVariance{0, 0, 0, 0};
  float startSize = 0, startSizeVariance = 0;
  float finishSize = -1, finishSizeVariance = 0;  // finish −1: keeps the start size
  float rotationStart = 0, rotationStartVariance = 0;
  float rotationEnd = 0, rotationEndVariance = 0;

  // Gravity mode.
  Vec2 gravity;
  float speed = 0, speedVariance = 0;
  float radialAccel = 0, radialAccelVariance = 0;
  float tangentialAccel = 0, tangentialAccelVariance = 0;
  bool rotationIsDir = false;

  // Radius mode: particles start at maxRadius and end at minRadius.
  float maxRadius = 0, maxRadiusVariance = 0;
  float minRadius = 0, minRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;

  BlendFunc blend{kSrcAlpha, kOneMinusSrcAlpha};
  bool flipTextureY = false;  // yCoordFlipped = −1

  /// Particles per second: maxParticles / lifespan (infinite for a zero lifespan).
  float emissionRate() const;
};

/// A parsed file: settings and where the texture comes from.
struct ParticleDefinition {
  ParticleConfig config;
  std::string file;                  // as given, for log lines
  std::string textureFileName;       // empty when the file names none
  std::vector<uint8_t> textureData;  // the embedded image file (PNG/TIFF), empty when none or unusable
  bool textureDataBroken = false;    // the embedded data was there but unusable (already logged)
  bool firstSight = true;            // the first load of this file with these contents (lines are logged)
};

/// Parses a property list (XML or binary) held in memory; `file` names it in log lines. None if it is not a
/// dictionary.
std::optional<ParticleDefinition> parseParticleDefinition(const char* data, size_t size,
                                                          const std::string& file);
/// Reads and parses a regular file of at most kMaxParticleFileBytes (open never blocks; a larger file is
/// refused unread). None (with an error line saying why, the first time) if unreadable, no regular file, too
/// large or not a dictionary.
std::optional<ParticleDefinition> loadParticleDefinition(const std::string& path);

}  // namespace gw

// Feeds arbitrary bytes to the particle-file loader and runs the system it
// yields for a few frames: nothing may crash, leak, hang or allocate without bound.
#include <cstddef>
#include <cstdint>

#include "engine/base/log.h"
#include "engine/nodes/particle_config.h"
#include "engine/nodes/particle_simulation.h"
#include "engine/nodes/particle_texture_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (gw::setLogQuiet(true), true);
  (void)quiet;
  std::optional<gw::ParticleDefinition> def =
      gw::parseParticleDefinition(reinterpret_cast<const char*>(data), size, "fuzz.plist");
  if (!def) return 0;
  if (!def->textureData.empty()) gw::decodeImage(def->textureData.data(), def->textureData.size());
  gw::ParticleSimulation sim;
  sim.configure(def->config);
  for (int i = 0; i < 3; ++i) sim.update(1.0f / 60, {});
  sim.buildVertices({}, {}, {1, 1, 1, 1});
  return 0;
}

// Feeds arbitrary bytes to the particle-file loader and runs the system it
// yields for a few frames (texture decoding included, under a null renderer):
// nothing may crash, leak, hang or allocate without bound.
#include <cstddef>
#include <cstdint>

#include "engine/base/log.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/scene.h"
#include "engine/platform/director.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (gw::setLogQuiet(true), true);
  (void)quiet;
  gw::Director& director = gw::Director::get();
  {
    gw::AutoreleasePool pool;
    gw::Scene* scene = gw::Scene::create();
    // Named inside a folder that does not exist, so only embedded textures load.
    scene->addChild(gw::ParticleSystem::createWithData(reinterpret_cast<const char*>(data), size,
                                                       "/nonexistent/fuzz.plist"));
    director.runWithScene(scene);
    gw::Renderer renderer(nullptr);
    for (int i = 0; i < 3; ++i) {
      director.step(1.0f / 60);
      scene->visit(renderer, gw::AffineTransform::identity());
    }
  }
  director.reset();
  return 0;
}

#include "host/host.h"

#include <CLI/CLI.hpp>

#include "engine/base/log.h"
#include "engine/nodes/scene.h"
#include "engine/platform/director.h"

namespace grinwell {

int runHost(int argc, char** argv) {
  CLI::App app{"Grinwell"};
  int frames = 60;
  app.add_option("--frames", frames, "stop after N frames");
  CLI11_PARSE(app, argc, argv);

  gw::Director& director = gw::Director::get();
  director.runWithScene(gw::Scene::create());
  for (int i = 0; i < frames; ++i) director.step(1.0f / 60);
  director.reset();
  return 0;
}

}  // namespace grinwell

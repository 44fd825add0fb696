/*
 * Prepares the director, then has the caller's function build the first scene and runs it. An
 * empty function counts as a failed build.
 */
#include "app/shell/start_sequence.h"

#include "app/shell/design.h"
#include "engine/platform/director.h"
#include "engine/render/texture_cache.h"

namespace start_sequence {

void setUpDesignSpace() {
  gw::Director& director = gw::Director::get();
  director.setDesignResolutionSize(design::kWidth, design::kHeight, gw::ResolutionPolicy::kShowAll);
  director.setProjection2D();
}

bool run(const std::function<gw::Scene*()>& build_first_scene) {
  gw::Director& director = gw::Director::get();
  // Must precede the scene's construction, because scenes lay out from the window size the
  // director reports at that moment.
  setUpDesignSpace();
  director.audio().playMusic(kBackgroundMusic, true);
  director.audio().setMusicVolume(0.5f);
  director.setAnimationInterval(1.0 / 60);
  director.textureCache().holdBackgroundWork();
  gw::Scene* first_scene = build_first_scene ? build_first_scene() : nullptr;
  if (!first_scene) return false;
  director.runWithScene(first_scene);
  return true;
}

}  // namespace start_sequence

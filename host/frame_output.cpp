#include "host/frame_output.h"

#include "engine/nodes/scene.h"
#include "engine/platform/director.h"

namespace grinwell {

FrameOutput::FrameOutput(SDL_Renderer* sdl) : renderer_(sdl) {
  gw::Director::get().setRenderer(&renderer_);
}

FrameOutput::~FrameOutput() {
  if (gw::Director::get().renderer() == &renderer_) gw::Director::get().setRenderer(nullptr);
}

void FrameOutput::drawFrame(gw::Scene* scene, gw::Node* overlay,
                            const std::vector<std::string>& screenshots) {
  renderer_.beginFrame();
  if (scene) scene->visit(renderer_, gw::AffineTransform::identity());
  if (overlay) overlay->visit(renderer_, gw::AffineTransform::identity());
  renderer_.flush();
  for (const std::string& path : screenshots) renderer_.saveScreenshot(path);
  renderer_.endFrame();
}

}  // namespace grinwell

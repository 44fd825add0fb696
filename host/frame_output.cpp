/*
 * Wraps one renderer that is registered with the director for this object's lifetime, and runs
 * each frame through it, either drawn or ended unshown.
 */
#include "host/frame_output.h"

#include "engine/nodes/scene.h"
#include "engine/platform/director.h"

namespace grinwell {

FrameOutput::FrameOutput(SDL_Renderer* sdl, DrawMode mode, bool headless)
    : renderer_(sdl), mode_(mode), headless_(headless) {
  gw::Director::get().setRenderer(&renderer_);
}

FrameOutput::~FrameOutput() {
  // Withdraws only its own renderer: one that was set later by someone else stays in place.
  if (gw::Director::get().renderer() == &renderer_) gw::Director::get().setRenderer(nullptr);
}

void FrameOutput::drawFrame(gw::Scene* scene, gw::Node* overlay,
                            const std::vector<std::string>& screenshots) {
  if (mode_ == DrawMode::kShots && screenshots.empty()) {
    renderer_.endFrameUnshown();
  } else {
    renderer_.beginFrame();
    if (!screenshots.empty()) renderer_.markReadBack();
    if (scene) scene->visit(renderer_, gw::AffineTransform::identity());
    if (overlay) overlay->visit(renderer_, gw::AffineTransform::identity());
    // The scene and overlay are flushed before the screenshots are queued, and those are queued
    // before endFrame.
    renderer_.flush();
    for (const std::string& path : screenshots) renderer_.queueScreenshot(path);
    renderer_.endFrame();
  }
  if (headless_) renderer_.finishGpuWork();
}

}  // namespace grinwell

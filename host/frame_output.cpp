#include "host/frame_output.h"

#include <SDL_image.h>

#include "engine/base/log.h"
#include "host/sdl_handles.h"

namespace grinwell {

FrameOutput::FrameOutput(SDL_Renderer* sdl) : sdl_(sdl) {}
FrameOutput::~FrameOutput() = default;

void FrameOutput::drawFrame(gw::Scene*, const std::vector<std::string>& screenshots) {
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  for (const std::string& path : screenshots) saveScreenshot(path);
  SDL_RenderPresent(sdl_);
}

bool FrameOutput::saveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) {
    gw::logError("screenshot %s: %s", path.c_str(), SDL_GetError());
    return false;
  }
  SdlSurface shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!shot || SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0 ||
      IMG_SavePNG(shot.get(), path.c_str()) != 0) {
    gw::logError("screenshot %s: %s", path.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace grinwell

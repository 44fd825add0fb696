// The hidden window, SDL renderer and engine renderer a benchmark draws with,
// set up as the headless host has them (offscreen video, GL ES 2 on llvmpipe),
// with the director drawing through them. One per process: open() starts SDL's
// video and the destructor ends SDL.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/platform/director.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_handles.h"

namespace gwbench {

struct OffscreenGl {
  gw::SdlWindowPtr window;
  gw::SdlRendererPtr sdl;
  std::unique_ptr<gw::Renderer> renderer;

  /// Opens a width × height view (vsync off when asked) and points the director at it; false when a part
  /// cannot be made.
  bool open(int width, int height, bool vsync_off = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "opengles2", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    window.reset(SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN));
    if (!window) return false;
    sdl = gw::Renderer::createSdlRenderer(window.get());
    if (!sdl) return false;
    if (vsync_off) SDL_RenderSetVSync(sdl.get(), 0);
    renderer = std::make_unique<gw::Renderer>(sdl.get());
    gw::Director& director = gw::Director::get();
    director.setViewSize({float(width), float(height)});
    director.setDesignResolutionSize(float(width), float(height), gw::ResolutionPolicy::kShowAll);
    director.setRenderer(renderer.get());
    return true;
  }
  /// Waits for the GPU by reading one pixel back.
  void readOnePixel() {
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl.get(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  }
  ~OffscreenGl() {
    gw::Director::get().reset();
    gw::Director::get().setRenderer(nullptr);
    renderer.reset();
    sdl.reset();
    window.reset();
    SDL_Quit();
  }
};

}  // namespace gwbench

// Move-only owners of SDL handles used by the render module.
#pragma once

#include <SDL.h>

#include <memory>

namespace gw {

struct SdlTextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct SdlRendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct SdlWindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

/// Owns an SDL_Texture (destroy it before its renderer).
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
/// Owns an SDL_Renderer.
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
/// Owns an SDL_Window (destroy it after its renderer).
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
/// Owns an SDL_Surface.
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

}  // namespace gw

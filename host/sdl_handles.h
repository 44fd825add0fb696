// SDL_Init / SDL_Quit around the host's lifetime (the window and renderer
// owners are the render module's, engine/render/sdl_handles.h).
#pragma once

#include <SDL.h>

namespace grinwell {

class SdlSession {
 public:
  /// Initialises the given subsystems; ok() tells whether it worked.
  explicit SdlSession(Uint32 flags) : ok_(SDL_Init(flags) == 0) {}
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace grinwell

// Puts frames on the window: draws the running scene and takes screenshots of
// the frame as shown (read back before it is presented).
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace gw {
class Scene;
}

namespace grinwell {

class FrameOutput {
 public:
  /// Draws through sdl (not owned).
  explicit FrameOutput(SDL_Renderer* sdl);
  ~FrameOutput();
  FrameOutput(const FrameOutput&) = delete;
  FrameOutput& operator=(const FrameOutput&) = delete;

  /// Draws the scene, saves the frame to every path in screenshots, then presents it.
  void drawFrame(gw::Scene* scene, const std::vector<std::string>& screenshots);

 private:
  bool saveScreenshot(const std::string& path);

  SDL_Renderer* sdl_;
};

}  // namespace grinwell

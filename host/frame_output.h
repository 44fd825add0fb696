// Puts frames on the window through the engine's renderer: draws the running
// scene and takes screenshots of the frame as shown (read back before it is
// presented). While it lives, the director draws through its renderer.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace gw {
class Node;
class Scene;
}  // namespace gw

namespace grinwell {

class FrameOutput {
 public:
  /// Draws through sdl (not owned; it must outlive this object).
  explicit FrameOutput(SDL_Renderer* sdl);
  ~FrameOutput();
  FrameOutput(const FrameOutput&) = delete;
  FrameOutput& operator=(const FrameOutput&) = delete;

  /// Draws the scene (may be null: black) and the host's overlay over it (may be null), saves the frame to
  /// every path in screenshots, then presents it.
  void drawFrame(gw::Scene* scene, gw::Node* overlay, const std::vector<std::string>& screenshots);

 private:
  gw::Renderer renderer_;
};

}  // namespace grinwell

// Puts frames on the window through the engine's renderer: draws the running
// scene and takes screenshots of the frame as shown (read back before it is
// presented). While it lives, the director draws through its renderer.
//
// Headless runs may skip drawing the frame picture when nobody reads it (no
// screenshot): everything else — scene logic, render textures the scenes draw
// into, their kept copies — goes on as in a drawn frame.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "host/draw_mode.h"

namespace gw {
class Node;
class Scene;
}  // namespace gw

namespace grinwell {

class FrameOutput {
 public:
  /// Draws through sdl (not owned; it must outlive this object). headless: waits for the GPU once a frame.
  FrameOutput(SDL_Renderer* sdl, DrawMode mode, bool headless);
  ~FrameOutput();
  FrameOutput(const FrameOutput&) = delete;
  FrameOutput& operator=(const FrameOutput&) = delete;

  /// Draws the scene (may be null: black) and the host's overlay over it (may be null), saves the frame to
  /// every path in screenshots, then presents it; in kShots mode a frame without screenshots is not drawn.
  void drawFrame(gw::Scene* scene, gw::Node* overlay, const std::vector<std::string>& screenshots);

 private:
  gw::Renderer renderer_;
  DrawMode mode_;
  bool headless_;
};

}  // namespace grinwell

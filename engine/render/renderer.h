// Renderer: turns the tree's quads into SDL_RenderGeometry calls.
//
// Positions are world points (design space, y up); the renderer maps them to
// the current target's pixels (the window's show-all viewport, or a render
// texture's own size). Quads with the same texture and blend function queued
// one after another go out in one geometry call. Textures are premultiplied,
// so the vertex colour is premultiplied too (colour × opacity).
//
// Implemented in renderer.cpp; a renderer without an SDL_Renderer (null
// renderer) accepts everything and draws nothing, for tests that draw nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace gw {

class Texture2D;

/// One vertex in world coordinates with a straight (not premultiplied) colour.
struct Vertex {
  Vec2 position;
  Color4B color;
  Vec2 uv;  // 0-1 over the texture
};

class Renderer {
 public:
  /// Draws through sdl (not owned; may be null for a null renderer).
  explicit Renderer(SDL_Renderer* sdl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* sdl() const { return sdl_; }

  /// Queues a quad: corners bottom-left, bottom-right, top-left, top-right; uv the texture's sub-rectangle (0-1, y down as in the image).
  void drawQuad(Texture2D* texture, const BlendFunc& blend, const Vec2 corners[4], const Rect& uv,
                Color4B color);
  /// Queues triangles (indices into vertices; null indices = every three vertices).
  void drawTriangles(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices, int vertex_count,
                     const int* indices, int index_count);
  /// Sends what is queued.
  void flush();

  /// Starts a frame on the window (clears to black, sets the viewport).
  void beginFrame();
  /// Flushes and presents the frame.
  void endFrame();

  /// Geometry calls sent since the last beginFrame (batching check).
  int drawCalls() const { return draw_calls_; }

  // Internal to the render module (RenderTexture uses them):
  struct Target;
  void pushTarget(const Target& target);
  void popTarget();

 private:
  SDL_Renderer* sdl_;
  int draw_calls_ = 0;
  // The implementation adds its batch state here.
};

}  // namespace gw

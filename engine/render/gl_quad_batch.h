// GlQuadBatch: the renderer's own way to send a batch when SDL draws through
// its GL ES 2 renderer ("opengles2"): the batch's vertices go up once, as they
// are (4 a quad), and quads share one index buffer made at the start, where
// SDL_RenderGeometry spreads every quad to 6 vertices on the CPU first.
//
// It draws in SDL's GL context between SDL's own draws: SDL's queue is sent
// before each batch, and every piece of GL state SDL's renderer keeps track of
// is left as SDL believes it is (the program, buffers, blending, vertex arrays,
// scissor; the texture is bound through SDL_GL_BindTexture, so SDL knows it;
// the viewport gets the value SDL gives it). The pixels are the ones SDL draws:
// the same positions, colours and texture coordinates, the same projection and
// the same shader arithmetic.
//
// Batches it cannot draw exactly as SDL would (a clip rectangle, a render
// scale, pixel formats that SDL converts, texture coordinates SDL refuses, a
// lost context) are left to the caller, who sends them through SDL.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/gl_api.h"

namespace gw {

class GlQuadBatch {
 public:
  /// The path for sdl's GL context; null when sdl is not SDL's GL ES 2 renderer, in a browser build, or
  /// when an entry point, the program or a buffer is missing (error line for those). `texture` (any
  /// texture of sdl) is bound through SDL to make sdl's context current. The SDL renderer must outlive
  /// the path.
  static std::unique_ptr<GlQuadBatch> create(SDL_Renderer* sdl, SDL_Texture* texture);
  ~GlQuadBatch();
  GlQuadBatch(const GlQuadBatch&) = delete;
  GlQuadBatch& operator=(const GlQuadBatch&) = delete;

  /// Most quads one draw call takes (their indices fit 16 bits); larger batches take several.
  static constexpr int kQuadsPerDraw = 16384;

  /// Draws the triangles as SDL_RenderGeometry(sdl, texture, vertices, ..., indices, ...) would with the
  /// blend function, in the current target's pixels. `quads`: the indices are 0,1,2, 2,1,3 for every four
  /// vertices from the first (the shared index buffer serves them). False, having drawn nothing, when the
  /// batch is not one this path draws (see above); the caller then sends it through SDL. `opaque`: every
  /// pixel drawn has a source alpha of 1 under an "over" blend, so blending is off (the same bytes, less
  /// work).
  bool draw(SDL_Texture* texture, const BlendFunc& blend, const SDL_Vertex* vertices, int vertex_count,
            const int* indices, int index_count, bool quads, bool opaque = false);
  /// Takes the texture out of the framebuffer SDL bound for the current target: SDL keeps one framebuffer
  /// a size of target and leaves its last texture attached, which keeps that texture's storage alive in
  /// the driver after the texture is destroyed.
  void detachCurrentTarget();

 private:
  GlQuadBatch(SDL_Renderer* sdl, SDL_Window* window, SDL_GLContext context);
  bool build();
  /// The target a batch lands on and its viewport, as SDL set them.
  struct View {
    SDL_Texture* target = nullptr;  // null: the window
    SDL_Rect viewport{};
  };

  /// Whether the batch is one this path draws as SDL would (stages other triangles' indices).
  bool accepts(SDL_Texture* texture, const SDL_Vertex* vertices, int vertex_count, const int* indices,
               int index_count, bool quads);
  /// The current target and viewport; false when this path cannot draw into them.
  bool currentView(View& view) const;
  /// Gives the program the viewport and projection SDL would set for the view.
  void place(const View& view);
  /// Uploads the vertices and draws them, from the shared quad indices or the staged ones.
  void submit(const SDL_Vertex* vertices, int vertex_count, int index_count, bool quads);
  /// Puts the indices in 16 bits into index_scratch_; false when one is outside the vertices.
  bool stageIndices(const int* indices, int index_count, int vertex_count);

  SDL_Renderer* sdl_;
  SDL_Window* window_;
  SDL_GLContext context_;
  GlApi gl_;
  GlObject program_;
  GlObject vertex_buffer_;
  GlObject quad_indices_;    // 0,1,2, 2,1,3 for kQuadsPerDraw quads
  GlObject stream_indices_;  // batches of other triangles
  std::vector<uint16_t> index_scratch_;
  GLint projection_at_ = -1;
  std::array<float, 16> projection_{};  // as last given to the program
};

}  // namespace gw

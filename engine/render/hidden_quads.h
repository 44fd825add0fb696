// Hidden quads: the batches of one target are held until the target is done
// with (a flush), and then a quad that lies wholly under the opaque interior
// of a quad drawn after it is left out.
//
// Under such a cover every pixel the hidden quad would touch is drawn again
// with a source alpha of exactly 1 and a blend whose destination factor is
// then 0 (premultiplied or straight "over"), so what was there never shows:
// leaving the quad out gives the same bytes. The cover is the texture's opaque
// rectangle taken in half a texel (a bilinear sample there reads opaque texels
// only) and a little more for the rasteriser's snapping.
//
// A level quad only partly under level covers has the covered part cut out,
// along whole pixel lines inside the covers (no pixel centre lies on a cut,
// so every pixel is still drawn by exactly one piece), each piece taking the
// texture coordinates the whole quad has there. Quads whose texel edges fall
// on pixel centres are left whole: there a piece's interpolation may round
// to the neighbouring texel where the whole quad's does not.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/opaque_interior.h"

namespace gw {

class Texture2D;

/// A convex quadrilateral in target pixels, corners in order around it.
struct Cover {
  SDL_FPoint corners[4];
};

/// The opaque cover of a quad (corners bottom-left, bottom-right, top-left, top-right in target pixels;
/// texture coordinates u0-u1, v0-v1 over a texture of tex_w × tex_h with the opaque rectangle), when the
/// vertex alpha and the blend make it hide what is under it; false when it hides nothing.
bool findCover(const SDL_FPoint corners[4], float u0, float v0, float u1, float v1, int tex_w, int tex_h,
               const OpaqueRect& opaque, uint8_t alpha, const BlendFunc& blend, Cover& out);

/// Whether every pixel of a quad with texture coordinates u0-u1, v0-v1 (over a texture of tex_w × tex_h
/// with the opaque rectangle, clamped at its edges) is drawn with a source alpha of 1 under an "over" blend:
/// it may then be drawn with blending off.
bool quadIsSolid(float u0, float v0, float u1, float v1, int tex_w, int tex_h, const OpaqueRect& opaque,
                 uint8_t alpha, const BlendFunc& blend);

/// The cover as a level rectangle {x0, y0, x1, y1} when it is one (false for a turned cover).
bool coverAsRect(const Cover& cover, SDL_FRect& out);

/// The pixel area of a rectangle {x0, y0, x1, y1}.
inline double rectArea(const SDL_FRect& r) {
  return double(r.w - r.x) * double(r.h - r.y);
}

/// Joins r into `into` when the two are one rectangle cut across (the same columns, touching rows: the bands
/// of one picture); false, `into` unchanged, otherwise.
bool joinBands(SDL_FRect& into, const SDL_FRect& r);

/// Whether every point of the quad (four corners, any order that makes it convex) lies inside the cover.
bool coverHides(const Cover& cover, const SDL_FPoint corners[4]);

class HiddenQuads {
 public:
  struct Batch {
    Texture2D* texture = nullptr;
    BlendFunc blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool quads_only = true;     // 4 vertices and 6 indices a quad, in order
    bool opaque = false;        // every quad solid (quadIsSolid): drawn with blending off
    std::vector<double> areas;  // each quad's pixel area (quads_only batches)
  };

  /// Notes the quad just added to the open batch (its cover when it has one; whether it is solid).
  void noteQuad(double area, const Cover* cover, bool solid);
  /// Notes a further cover of the quad noted last.
  void noteMoreCover(const Cover& cover);
  /// Takes the open batch over; the caller's vectors come back empty, with the storage of a batch sent
  /// before (so steady frames allocate nothing).
  void close(Texture2D* texture, const BlendFunc& blend, std::vector<SDL_Vertex>& vertices,
             std::vector<int>& indices, bool quads_only);
  /// Leaves out the hidden quads of the held batches, and cuts the hidden part out of level quads under
  /// level covers (at whole pixel lines) in a target of target_w × target_h pixels; the pixel area left out.
  double cull(float target_w, float target_h);
  /// The held batches, in drawing order.
  std::span<Batch> batches() { return {batches_.data(), held_}; }
  bool holds(const Texture2D* texture) const;
  void clear();
  /// Forgets the open batch's notes (its quads were dropped).
  void dropOpen();
  /// Quads left out since the counter was last reset.
  long long culled() const { return culled_; }

 private:
  struct Noted {
    size_t batch;
    size_t quad;
    Cover cover;
  };
  std::vector<Batch> batches_;  // the first held_ are held; the rest keep their storage for reuse
  size_t held_ = 0;
  std::vector<const Cover*> later_;  // cull's scratch, kept for its storage
  std::vector<double> later_areas_;
  std::vector<SDL_FRect> later_rects_;
  std::vector<SDL_Vertex> kept_;
  std::vector<SDL_FRect> pieces_, next_pieces_, cut_lines_;
  std::vector<double> open_areas_;
  std::vector<Cover> open_covers_;
  std::vector<int> open_cover_quads_;
  bool open_solid_ = true;
  std::vector<Noted> covers_;  // covers of the held batches, in drawing order
  long long culled_ = 0;
};

}  // namespace gw

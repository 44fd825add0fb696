// Flattened subtree: the still parts of a node's subtree kept as pictures.
//
// A node flattened with Node::setFlattened(true) draws its children in runs:
// children next to each other in drawing order that did not change since the
// last frame are drawn once into a picture of the box they cover, at the
// node's world transform of that moment, and from then on that picture is
// drawn instead, as one quad, moved by however the node's own transform has
// changed since (a layer that breathes, slides or turns is resampled, not
// drawn again). A child that changed this frame, or that cannot be kept, is
// drawn directly between the pictures, so drawing order is kept and a child
// that changes every frame costs what it did.
//
// A child counts as changed when anything it or its subtree draws from
// changes: its transform or one below it, visibility, colour, opacity,
// content size, children or their order, a sprite's texture, rectangle,
// flips or pixels (Texture2D::version), a label's text; every picture is
// taken again when the view's size or mapping changes or the device lost its
// render targets. A run's picture stays while its children are the same. A
// child is kept from the frame after it was first seen, but once it has
// changed, only after it stayed as it is for kStillFramesAfterChange frames:
// one that changes every few frames (an animation) splits its run until it
// rests, instead of having the whole run taken again at each change.
// Kept only: runs of two children or more (or one with children of its own)
// whose picture, cut at a small margin around the view, would fill fewer
// pixels than the children do; a picture so cut shows only while the node
// has not moved so far that what was cut comes into view.
// A picture is taken only while the node stands at its own size, unturned,
// and drawn only while its scale stays within 2 % of that (further, its
// resampling would show): a breathing layer keeps its pictures, a zoomed one
// is drawn directly.
// Pictures taken in one frame stay within about half the view (one always
// may be): the rest wait for the next frames, so a room does not take all
// of its pictures in one frame. Never kept: particle
// systems, pictures still loading, blends other than the normal premultiplied
// one (the picture would blend them once more). The node's own drawing is
// always direct. Only frames drawn on the window and not read back as a
// screenshot use pictures; into render targets the subtree draws as usual.
// Pictures go with the node, or 150
// frames after their run was last drawn (a child that changes for a moment
// splits its run; the whole run's picture is there again when it ends), or
// sooner when the unused ones would hold more than a view's pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/nodes/draw_state.h"
#include "engine/render/texture2d.h"

namespace gw {

class Node;
class Renderer;

class FlattenedSubtree {
 public:
  /// Frames a child that changed must stay as it is before it is kept in a picture again.
  static constexpr int kStillFramesAfterChange = 30;

  /// Draws node's subtree, its still runs as kept pictures; false when the caller must draw it directly.
  bool visit(Node& node, Renderer& renderer, const AffineTransform& parent);
  /// How many kept pictures the last visit drew (tests).
  int picturesDrawn() const { return pictures_drawn_; }

 private:
  struct Run {
    uint64_t key = 0;
    RefPtr<Texture2D> picture;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box the picture holds, in the view's pixels
    AffineTransform world;               // the node's transform when it was taken
    bool clipped = false;                // the box was cut at the view's margin
    SDL_FRect whole{};                   // {x0, y0, x1, y1} of the view's pixels the picture holds whole
    bool direct = false;                 // drawn directly: a picture would cost more, or it moved when cut
    bool used = false;
    int unused_frames = 0;        // frames since it was last drawn
    std::vector<SDL_Rect> bands;  // the parts drawn, {x0, y0, x1, y1} in the picture's pixels
  };
  struct Seen {
    const Node* child = nullptr;
    uint64_t state = 0;
    int still_frames = 0;  // frames it has stayed as it is
    bool changed = false;  // it changed at least once since it was first seen
  };
  /// Whether, with the node moved from where run was taken to world, the view shows none of what was cut.
  static bool cutStaysOut(const Renderer& renderer, const AffineTransform& world, const Run& run);
  void drawRun(Renderer& renderer, const AffineTransform& world, const std::vector<Node*>& children,
               size_t first, size_t last, uint64_t key);

  std::vector<Seen> seen_;  // each child's state in the last frame
  std::vector<Run> runs_;
  std::vector<Run*> unused_;  // visit's scratch, kept for its storage
  int pictures_drawn_ = 0;
};

}  // namespace gw

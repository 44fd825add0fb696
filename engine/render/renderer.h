// Renderer: turns the tree's quads into geometry calls: its own GL path under
// SDL's GL ES 2 renderer (gl_quad_batch.h), SDL_RenderGeometry elsewhere and
// for what that path leaves to SDL. Both draw the same pixels.
//
// Positions are world points (design space, y up); the renderer maps them to
// the current target's pixels (the window's show-all viewport handed over by
// the Director, or a render texture's own size, row 0 at the top). Quads with the
// same texture and blend function queued one after another go out in one
// geometry call. Textures are premultiplied, so the vertex colour is
// premultiplied too (tint × opacity).
//
// Drawing into a render target lasts as long as a TargetScope on it.
//
// A renderer without an SDL_Renderer (null renderer) accepts everything and
// draws nothing, for tests that draw nothing; it still counts its batches.
//
// The SDL_Renderer must outlive this object; textures still alive when the
// renderer goes lose their device texture (they keep their size). Whoever gave
// the renderer to the Director takes it back before it goes.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/drawing_record.h"
#include "engine/render/hidden_quads.h"
#include "engine/render/sdl_handles.h"

namespace gw {

class GlQuadBatch;
class Texture2D;
class TextureCache;
struct Image;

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

  /// Creates an SDL renderer for the window with the hints this renderer needs (batching on, render targets);
  /// null + error line on failure.
  static SdlRendererPtr createSdlRenderer(SDL_Window* window);

  /// The SDL renderer drawn through (null for a null renderer).
  SDL_Renderer* sdl() const { return sdl_; }
  /// A 1×1 white texture (null under a null renderer) for solid fills.
  Texture2D* whiteTexture() const { return white_.get(); }

  /// Queues a quad: corners bottom-left, bottom-right, top-left, top-right; uv the texture's sub-rectangle
  /// (0-1, y down as in the image); null texture = white.
  void drawQuad(Texture2D* texture, const BlendFunc& blend, const Vec2 corners[4], const Rect& uv,
                Color4B color);
  /// Queues triangles (indices into vertices; null indices = every three vertices).
  void drawTriangles(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices, int vertex_count,
                     const int* indices, int index_count);
  /// Sends what is queued.
  void flush();
  /// Where a world point lands in the current target, in its pixels (row 0 at the top).
  Vec2 toTargetPixels(Vec2 world) const {
    SDL_FPoint p = toPixels(world);
    return {p.x, p.y};
  }
  /// The world point that lands on the target pixel (the inverse of toTargetPixels).
  Vec2 fromTargetPixels(Vec2 pixel) const {
    return {(pixel.x - map_.ox) / map_.sx, (map_.oy - pixel.y) / map_.sy};
  }
  /// The current target's drawable size in pixels (the window's viewport, or a target's own size).
  Size targetSize() const { return {target_w_, target_h_}; }
  /// Whether the frame is being drawn straight onto the window (no render target pushed).
  bool drawsOnWindow() const { return sdl_ != nullptr && in_frame_ && !measuring_ && targets_.empty(); }
  /// From now on nothing is queued or counted: only the target-pixel box and the pixel area of the quads that
  /// would be are collected.
  void startMeasuring() {
    flush();
    measuring_ = true;
    measured_area_ = 0;
    bounds_ = {1e30f, 1e30f, -1e30f, -1e30f};
    measured_boxes_.clear();
    measured_covers_.clear();
  }
  /// Draws again; the box of what was drawn since startMeasuring as {x0, y0, x1, y1} (x0 > x1 when nothing
  /// was).
  SDL_FRect stopMeasuring() {
    measuring_ = false;
    return bounds_;
  }
  /// The pixel area of the quads of the last measuring, inside the target (as pixelArea counts them).
  double measuredArea() const { return measured_area_; }
  /// The target-pixel box {x0, y0, x1, y1} of each quad (or set of triangles) of the last measuring.
  const std::vector<SDL_FRect>& measuredBoxes() const { return measured_boxes_; }
  /// The largest level rectangles {x0, y0, x1, y1} of the last measuring that its quads draw fully opaque,
  /// largest first (a few at most): whatever is drawn over them there, the pixels stay opaque.
  const std::vector<SDL_FRect>& measuredCovers() const { return measured_covers_; }
  /// Whether a picture of `area` pixels may be taken in this frame, and if so counts it: pictures taken in
  /// one frame stay within about half the target, so a room's first frames do not take all of theirs at once
  /// (the first of a frame always may).
  bool takePictureBudget(double area) {
    if (picture_area_ > 0 && picture_area_ + area > 0.5 * double(target_w_) * double(target_h_)) return false;
    picture_area_ += area;
    return true;
  }

  /// The window's viewport in window pixels (x, y of its top-left corner; the whole 768×1024 window until
  /// set) and the world size it shows; the Director hands them over as they change. Taken at the next
  /// beginFrame or return to the window.
  void setWindowView(const Rect& viewport, Size world) {
    window_viewport_ = viewport;
    window_world_ = world;
  }
  /// Where textures still loading are finished before they are drawn (the Director hands over its cache;
  /// none: they draw as they are).
  void setTextureCache(TextureCache* cache) { texture_cache_ = cache; }

  /// Starts a frame on the window (clears to black, sets the window's viewport).
  void beginFrame();
  /// Flushes, takes a requested screenshot and presents the frame (render targets are not read back).
  void endFrame();
  /// Whether a frame is between beginFrame and endFrame.
  bool inFrame() const { return in_frame_; }
  /// Ends a frame that shows nothing new: sends what is queued, no present (render targets are not read
  /// back).
  void endFrameUnshown();
  /// Waits until the GPU has done everything sent so far. Offscreen presents do not flush GL, so headless
  /// runs call it once a frame, or queued work piles up in the driver without bound.
  void finishGpuWork();

  /// Whether batches go through the renderer's own GL path (false: all through SDL_RenderGeometry).
  bool drawsOwnGl() const { return gl_ != nullptr && own_gl_on_; }
  /// Turns the own GL path off, or back on where there is one (tests and benchmarks compare the two).
  void setOwnGl(bool on) {
    flush();
    own_gl_on_ = on;
  }

  /// Geometry calls sent since the last beginFrame (batching check).
  int drawCalls() const { return draw_calls_; }
  /// Pixels covered by the triangles queued since the last beginFrame, in the targets' own pixels, parts
  /// outside the target left out (overlaps counted each time: the fill the GPU does).
  double pixelArea() const { return pixel_area_; }
  /// The queued, not yet sent batch: vertices in target pixels with premultiplied colours.
  const std::vector<SDL_Vertex>& pendingVertices() const { return vertices_; }
  /// The texture of the queued batch (null when nothing is queued).
  Texture2D* pendingTexture() const { return vertices_.empty() ? nullptr : batch_texture_; }

  /// From now until stopRecording, the geometry calls into the current target are kept instead of sent (a
  /// clear still clears at once: record after clearing).
  void startRecording();
  /// The calls kept since startRecording (what was queued is flushed into it first); drawing goes out again.
  DrawingRecord stopRecording();
  /// Sends the record's calls from `from` on into the current target, which must be the one they were
  /// recorded in, until about `area` of its pixels are drawn (one call at least); the index of the first call
  /// left.
  size_t replay(const DrawingRecord& record, size_t from, double area);

  /// Writes the window's frame as drawn so far (the whole window, bars included) as a PNG; call before
  /// endFrame. False + error line on failure.
  bool saveScreenshot(const std::string& path);
  /// As saveScreenshot, but only the frame is read now: the texture cache's picture writer encodes and writes
  /// it on its own thread (a load of the file waits for it, Director::reset finishes it), so a frame with a
  /// screenshot costs little more than one without. Written at once when there is no cache. False + error
  /// line on what fails now; a later failure (a full disk) is logged when it happens.
  bool queueScreenshot(const std::string& path);
  /// Asks for a screenshot of the next frame, taken in endFrame just before it is shown.
  void requestScreenshot(const std::string& path) { pending_screenshot_ = path; }
  /// Marks the frame begun as one that will be read back (a screenshot taken by its caller); beginFrame
  /// clears the mark.
  void markReadBack() { read_back_ = true; }
  /// Whether this frame ends in a screenshot (requested, or marked).
  bool frameIsReadBack() const { return read_back_ || !pending_screenshot_.empty(); }
  /// Whether the last requested screenshot was written (false while one is pending).
  bool lastScreenshotOk() const { return last_screenshot_ok_; }

  /// A render target: its texture and size in pixels.
  struct Target {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  /// Draws into a target while it lives (scopes nest); going, it goes back to the previous target (the
  /// window re-gets its viewport). What was queued before is sent first either way.
  class TargetScope {
   public:
    /// World points map to the target 1 unit = 1 pixel from its bottom-left corner.
    TargetScope(Renderer& renderer, const Target& target);
    /// World points land on the target's pixels where they land on the current one, the target's pixel
    /// (0, 0) lying on the current target's pixel `origin` (a picture of part of it).
    [[nodiscard]] static TargetScope keepingMapping(Renderer& renderer, const Target& target, Vec2 origin);
    ~TargetScope();
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
    /// Goes without going back: the target went with its device (nothing is drawn into it any more).
    void dismiss() { renderer_ = nullptr; }

   private:
    struct KeepMapping {};
    TargetScope(Renderer& renderer, const Target& target, KeepMapping, Vec2 origin);
    Renderer* renderer_;
  };
  /// Clears the whole current target to the colour (straight alpha, 0-1; stored premultiplied).
  void clear(const Color4F& color);
  /// Takes the CPU copies of render targets drawn into since their last copy: a read-back each, so only when
  /// the targets may be lost (the application going to the background does it).
  void refreshTargetCopies();
  /// Puts back the kept copies of render targets (call on SDL_RENDER_TARGETS_RESET); a target drawn into
  /// since its copy gets an error line and its kept picture.
  void restoreTargets();
  /// How many times the device lost its render targets (pictures kept in targets are stale after each).
  unsigned targetResets() const { return target_resets_; }
  /// Reacts to the renderer's own SDL events (target reset: restoreTargets); true when the event was one of
  /// them.
  bool handleEvent(const SDL_Event& event);
  /// Reads the whole current target as premultiplied RGBA (rows top-down); false under a null renderer or on
  /// error.
  bool readPixels(Image& out);

  /// Records a texture made on this renderer (Texture2D calls it).
  void registerTexture(Texture2D* texture);
  /// Forgets a texture that is going away (Texture2D calls it).
  void unregisterTexture(Texture2D* texture);

 private:
  /// The window's frame as drawn so far, opaque, for a screenshot at path; false + error line when it cannot
  /// be read.
  bool screenshotPixels(const std::string& path, Image& frame);
  struct Mapping {
    float ox = 0, oy = 0, sx = 1, sy = 1;  // pixel = (ox + x·sx, oy − y·sy)
  };
  struct Pushed {
    Target target;
    Mapping map;
  };
  void startBatch(Texture2D* texture, const BlendFunc& blend);
  void pushTarget(const Target& target);
  void pushTargetKeepingMapping(const Target& target, Vec2 origin);
  void popTarget();
  /// Hands the open batch to hidden_ (drawn at the next flush).
  void closeBatch();
  /// Sends the batches hidden_ holds, less their hidden quads.
  void sendHeld();
  void sendBatch(Texture2D* texture, const BlendFunc& blend, const std::vector<SDL_Vertex>& vertices,
                 const std::vector<int>& indices, bool quads_only, bool opaque);
  /// Leaves no framebuffer holding a render target that is going (see GlQuadBatch::detachCurrentTarget).
  void releaseFramebuffer(Texture2D* texture);
  /// Keeps rect among measured_covers_ when it is one of the largest.
  void keepMeasuredCover(const SDL_FRect& rect);
  /// The opaque cover of a quad just queued, for hidden_.
  void noteQuadCover(Texture2D* texture, const BlendFunc& blend, const SDL_FPoint p[4], const Rect& uv,
                     Color4B color, double area);
  void applyWindowViewport();
  /// SDL_RenderSetViewport / SDL_RenderClear on the SDL renderer, a failure logged once.
  void setSdlViewport(const SDL_Rect* rect);
  void clearSdl();
  void bindTarget(const Pushed& pushed);
  void addBounds(float x0, float y0, float x1, float y1) {
    bounds_.x = std::min(bounds_.x, x0), bounds_.y = std::min(bounds_.y, y0);
    bounds_.w = std::max(bounds_.w, x1), bounds_.h = std::max(bounds_.h, y1);
  }
  SDL_FPoint toPixels(Vec2 p) const { return {map_.ox + p.x * map_.sx, map_.oy - p.y * map_.sy}; }

  SDL_Renderer* sdl_;
  TextureCache* texture_cache_ = nullptr;
  Rect window_viewport_{0, 0, 768, 1024};
  Size window_world_{768, 1024};
  RefPtr<Texture2D> white_;
  std::unique_ptr<GlQuadBatch> gl_;   // null when SDL does all the drawing
  std::vector<Texture2D*> textures_;  // live textures made through this renderer (not owned)
  std::vector<SDL_Vertex> vertices_;  // the open batch
  std::vector<int> indices_;
  std::vector<Pushed> targets_;
  HiddenQuads hidden_;  // the current target's batches until it is flushed
  std::vector<uint8_t> copy_scratch_;
  Texture2D* batch_texture_ = nullptr;
  BlendFunc batch_blend_;
  Mapping map_;
  int draw_calls_ = 0;
  double pixel_area_ = 0;
  float target_w_ = 0, target_h_ = 0;  // the current target's drawable pixels
  bool batch_quads_only_ = true;       // the open batch holds drawQuad's quads only
  bool measuring_ = false;
  double measured_area_ = 0;
  double picture_area_ = 0;  // pixels of pictures taken in this frame (takePictureBudget)
  unsigned target_resets_ = 0;
  SDL_FRect bounds_{};  // x0, y0, x1, y1 while measuring_
  std::vector<SDL_FRect> measured_boxes_;
  std::vector<SDL_FRect> measured_covers_;
  bool own_gl_on_ = true;
  bool in_frame_ = false;
  bool recording_ = false;
  DrawingRecord record_;  // while recording_
  // Each kind of failure says so once.
  bool blend_error_logged_ = false;
  bool geometry_error_logged_ = false;
  bool viewport_error_logged_ = false;
  bool clear_error_logged_ = false;
  bool last_screenshot_ok_ = false;
  std::string pending_screenshot_;
  bool read_back_ = false;
  void (*gl_finish_)() = nullptr;
  bool gl_checked_ = false;
};

}  // namespace gw

/*
 * Collects quads and triangles into batches and sends them to SDL or the own GL path. drawQuad and
 * drawTriangles append to the open batch in vertices_ and indices_; startBatch closes it into
 * hidden_ when texture or blend changes, and flush culls the held batches and passes them to
 * sendBatch. Pushing or popping a target, clearing and reading pixels flush first, so held draws
 * land where they were asked for. map_, target_w_ and target_h_ follow the top of targets_, or the
 * window viewport when it is empty. Drawing runs between beginFrame, which drops leftovers, and
 * endFrame, which presents.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/covered_area.h"
#include "engine/render/gl_quad_batch.h"
#include "engine/render/image.h"
#include "engine/render/rasteriser_threads.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"

namespace gw {

namespace {

// Room reserved up front for one batch, 16384 vertices and 24576 indices; a larger batch still
// works, the vectors just grow.
constexpr size_t kReservedQuads = 4096;

inline SDL_Color premultiplied(Color4B c) {
  unsigned a = c.a;
  // Adding 127 before dividing rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 =
  // 100. Alpha itself is kept as it is.
  return {static_cast<uint8_t>((c.r * a + 127) / 255), static_cast<uint8_t>((c.g * a + 127) / 255),
          static_cast<uint8_t>((c.b * a + 127) / 255), c.a};
}

/// The target pixels the triangles of indices (from `first` on) cover, overlaps counted each time.
double trianglesArea(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, size_t first,
                     float width, float height) {
  double area = 0;
  for (size_t i = first; i + 2 < indices.size(); i += 3) {
    const SDL_FPoint triangle[3] = {vertices[size_t(indices[i])].position,
                                    vertices[size_t(indices[i + 1])].position,
                                    vertices[size_t(indices[i + 2])].position};
    area += coveredArea(triangle, 3, width, height);
  }
  return area;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
  vertices_.reserve(kReservedQuads * 4);
  indices_.reserve(kReservedQuads * 6);
  targets_.reserve(8);
  if (sdl_) {
    Image white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white.premultiplied = true;
    // Stands in for a missing texture, so plain coloured shapes go through the same batches as
    // pictures: white times the vertex colour is that colour.
    white_ = Texture2D::makeWithImage(this, white);
    SDL_RenderSetScale(sdl_, 1, 1);
    if (white_) gl_ = GlQuadBatch::create(sdl_, white_->sdl());
  }
}

Renderer::~Renderer() {
  white_.reset();
  // Textures may outlive us (the cache, sprites): they keep their size, lose the device copy.
  for (Texture2D* texture : textures_) texture->dropDeviceTexture();
  textures_.clear();
}

SdlRendererPtr Renderer::createSdlRenderer(SDL_Window* window) {
  // Choosing a driver by name turns SDL's batching off unless asked for.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SdlRendererPtr sdl(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
  if (!sdl)
    logError("cannot create the renderer: %s", SDL_GetError());
  else
    spreadRasteriserThreads();
  return sdl;
}

void Renderer::registerTexture(Texture2D* texture) {
  textures_.push_back(texture);
}

void Renderer::unregisterTexture(Texture2D* texture) {
  auto it = std::find(textures_.begin(), textures_.end(), texture);
  if (it == textures_.end()) return;
  // Must run while the texture still has its device copy, since the framebuffer is reached by
  // binding that copy as the target.
  if (texture->isTarget()) releaseFramebuffer(texture);
  *it = textures_.back();
  textures_.pop_back();
  // Batches already closed were drawn before the texture went; the open one never is.
  if (hidden_.holds(texture)) sendHeld();
  // The open batch would otherwise keep a pointer to a texture that is going away. Clearing
  // batch_texture_ also makes the next startBatch set its texture and blend afresh.
  if (batch_texture_ == texture) {
    hidden_.dropOpen();
    vertices_.clear();
    indices_.clear();
    batch_quads_only_ = true;
    batch_texture_ = nullptr;
  }
}

void Renderer::releaseFramebuffer(Texture2D* texture) {
  if (!sdl_ || !gl_ || !texture->sdl()) return;
  flush();
  // Bound as the target, then taken out of its framebuffer; then the target before is bound again.
  if (SDL_SetRenderTarget(sdl_, texture->sdl()) != 0) return;
  // SDL queues commands when batching; flushing makes the target switch reach GL before the
  // framebuffer is changed.
  SDL_RenderFlush(sdl_);
  gl_->detachCurrentTarget();
  if (!targets_.empty()) {
    bindTarget(targets_.back());
  } else {
    SDL_SetRenderTarget(sdl_, nullptr);
    applyWindowViewport();
  }
}

// --- batching ----------------------------------------------------------------

void Renderer::startBatch(Texture2D* texture, const BlendFunc& blend) {
  if (!texture) texture = white_.get();
  // Pictures still being decoded are waited for here at the latest.
  if (texture && texture->isLoading() && texture_cache_) texture_cache_->finishLoading(texture);
  // Closing does not draw. The batch moves to hidden_ and is sent at the next sendHeld(), so quads
  // drawn later can still be taken into account by its cull.
  if (texture != batch_texture_ || !(blend == batch_blend_)) {
    closeBatch();
    batch_texture_ = texture;
    batch_blend_ = blend;
  }
}

void Renderer::drawQuad(Texture2D* texture, const BlendFunc& blend, const Vec2 corners[4], const Rect& uv,
                        Color4B color) {
  // The corners come in rows, not round the edge: 0 and 1 share the v1 side of the picture, 2 and
  // 3 the v0 side, while 0 and 2 share u0.
  const SDL_FPoint p[4] = {toPixels(corners[0]), toPixels(corners[1]), toPixels(corners[2]),
                           toPixels(corners[3])};
  // Inside the target (nearly always) the parallelogram's area is one cross product.
  float x0 = std::min(std::min(p[0].x, p[1].x), std::min(p[2].x, p[3].x));
  float x1 = std::max(std::max(p[0].x, p[1].x), std::max(p[2].x, p[3].x));
  float y0 = std::min(std::min(p[0].y, p[1].y), std::min(p[2].y, p[3].y));
  float y1 = std::max(std::max(p[0].y, p[1].y), std::max(p[2].y, p[3].y));
  double area = 0;
  if (x0 >= 0 && y0 >= 0 && x1 <= target_w_ && y1 <= target_h_) {
    // Edges from corner 0 to corners 1 and 2 span the quad: for 10 by 5 pixels, 10 * 5 - 0 * 0 =
    // 50. fabs makes mirrored quads count the same.
    area = std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x));
  } else {
    // coveredArea gets the corners in order round the edge; taken as 0, 1, 2, 3 the outline would
    // cross itself.
    const SDL_FPoint around[4] = {p[0], p[1], p[3], p[2]};
    area = coveredArea(around, 4, target_w_, target_h_);
  }
  // While measuring, nothing is drawn or batched: only bounds, area, boxes and large covers are
  // gathered. A texture still loading is not waited for here, so it adds no cover.
  if (measuring_) {
    addBounds(x0, y0, x1, y1);
    measured_area_ += area;
    // Boxes hold edges, not sizes: the third and fourth numbers are the right and bottom edge.
    // drawTriangles stores its boxes the same way.
    measured_boxes_.push_back({x0, y0, x1, y1});
    Cover cover;
    SDL_FRect rect;
    if (texture && !texture->isLoading() &&
        findCover(p, uv.minX(), uv.minY(), uv.maxX(), uv.maxY(), texture->width(), texture->height(),
                  texture->opaqueInterior(), color.a, blend, cover) &&
        coverAsRect(cover, rect))
      keepMeasuredCover(rect);
    return;
  }
  pixel_area_ += area;
  startBatch(texture, blend);
  SDL_Color c = premultiplied(color);
  float u0 = uv.minX(), u1 = uv.maxX(), v0 = uv.minY(), v1 = uv.maxY();
  // Indices count from the start of the open batch. For the third quad base is 8 and the triangles
  // are 8, 9, 10 and 10, 9, 11.
  int base = static_cast<int>(vertices_.size());
  vertices_.push_back({p[0], c, {u0, v1}});
  vertices_.push_back({p[1], c, {u1, v1}});
  vertices_.push_back({p[2], c, {u0, v0}});
  vertices_.push_back({p[3], c, {u1, v0}});
  const int quad[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
  indices_.insert(indices_.end(), quad, quad + 6);
  // Passes batch_texture_ rather than texture, because startBatch may have put the white texture
  // in place of null.
  noteQuadCover(batch_texture_, blend, p, uv, color, area);
}

// Keeps the four largest covers, largest first. With areas 90, 70, 50 and 30, a new 60 goes in
// before 50 and 30 drops out; a new 20 is not kept.
void Renderer::keepMeasuredCover(const SDL_FRect& rect) {
  constexpr size_t kMostMeasuredCovers = 4;
  // A sprite's bands cover one rectangle together: joined, they count as one.
  for (auto it = measured_covers_.begin(); it != measured_covers_.end(); ++it) {
    SDL_FRect joined = *it;
    if (joinBands(joined, rect)) {
      measured_covers_.erase(it);
      // erase() ends the use of the iterator, so the search starts over with the joined rectangle,
      // which may now join another. Each round removes one entry, so the recursion ends.
      return keepMeasuredCover(joined);
    }
  }
  auto at = std::find_if(measured_covers_.begin(), measured_covers_.end(),
                         [&](const SDL_FRect& r) { return rectArea(r) < rectArea(rect); });
  if (at == measured_covers_.end() && measured_covers_.size() >= kMostMeasuredCovers) return;
  measured_covers_.insert(at, rect);
  if (measured_covers_.size() > kMostMeasuredCovers) measured_covers_.pop_back();
}

void Renderer::noteQuadCover(Texture2D* texture, const BlendFunc& blend, const SDL_FPoint p[4],
                             const Rect& uv, Color4B color, double area) {
  Cover cover;
  const bool covers =
      texture && findCover(p, uv.minX(), uv.minY(), uv.maxX(), uv.maxY(), texture->width(), texture->height(),
                           texture->opaqueInterior(), color.a, blend, cover);
  const bool solid = texture && quadIsSolid(uv.minX(), uv.minY(), uv.maxX(), uv.maxY(), texture->width(),
                                            texture->height(), texture->opaqueInterior(), color.a, blend);
  // Each quad is noted once, covering or not, and before its further covers. Null stands for a
  // quad that hides nothing.
  hidden_.noteQuad(area, covers ? &cover : nullptr, solid);
  if (!texture) return;
  for (const OpaqueRect& more : texture->moreOpaqueRects())
    if (findCover(p, uv.minX(), uv.minY(), uv.maxX(), uv.maxY(), texture->width(), texture->height(), more,
                  color.a, blend, cover))
      hidden_.noteMoreCover(cover);
}

void Renderer::drawTriangles(Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                             int vertex_count, const int* indices, int index_count) {
  if (!vertices || vertex_count <= 0) return;
  if (measuring_) {
    // Starts inside out, so the first vertex sets all four edges.
    SDL_FRect box{1e30f, 1e30f, -1e30f, -1e30f};
    for (int i = 0; i < vertex_count; ++i) {
      const SDL_FPoint q = toPixels(vertices[i].position);
      addBounds(q.x, q.y, q.x, q.y);
      box = {std::min(box.x, q.x), std::min(box.y, q.y), std::max(box.w, q.x), std::max(box.h, q.y)};
    }
    measured_boxes_.push_back(box);
    return;
  }
  startBatch(texture, blend);
  // Set after startBatch, which may close the old batch and put the flag back to true. One call
  // here marks the whole open batch as more than quads.
  batch_quads_only_ = false;
  int base = static_cast<int>(vertices_.size());
  // Remembered so that only the triangles added by this call are measured below.
  size_t first_index = indices_.size();
  for (int i = 0; i < vertex_count; ++i) {
    const Vertex& v = vertices[i];
    vertices_.push_back({toPixels(v.position), premultiplied(v.color), {v.uv.x, v.uv.y}});
  }
  if (indices) {
    for (int i = 0; i < index_count; ++i)
      if (indices[i] >= 0 && indices[i] < vertex_count) indices_.push_back(base + indices[i]);
  } else {
    // Without indices each three vertices in a row form a triangle; with 7 vertices the last one
    // is left out.
    for (int i = 0; i + 2 < vertex_count; i += 3)
      for (int k = 0; k < 3; ++k) indices_.push_back(base + i + k);
  }
  pixel_area_ += trianglesArea(vertices_, indices_, first_index, target_w_, target_h_);
}

void Renderer::closeBatch() {
  // Vertices no index refers to draw nothing, so such a batch is dropped instead of held.
  if (indices_.empty()) {
    vertices_.clear();
    hidden_.dropOpen();
  } else {
    hidden_.close(batch_texture_, batch_blend_, vertices_, indices_, batch_quads_only_);
  }
  vertices_.clear();
  indices_.clear();
  batch_quads_only_ = true;
}

void Renderer::sendHeld() {
  // The cull comes before sending, and the area it returns was already counted when the quads were
  // drawn, so it is taken off again.
  pixel_area_ -= hidden_.cull(target_w_, target_h_);
  for (const HiddenQuads::Batch& batch : hidden_.batches())
    sendBatch(batch.texture, batch.blend, batch.vertices, batch.indices, batch.quads_only, batch.opaque);
  hidden_.clear();
}

void Renderer::flush() {
  // The open batch has to join the held ones first; sendHeld() alone leaves it unsent.
  closeBatch();
  sendHeld();
}

void Renderer::sendBatch(Texture2D* batch_texture, const BlendFunc& batch_blend,
                         const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                         bool quads_only, bool opaque) {
  // A batch with no indices left is neither recorded nor counted as a draw call.
  if (indices.empty()) return;
  if (recording_) {
    if (!batch_texture) return;
    const double area = trianglesArea(vertices, indices, 0, target_w_, target_h_);
    // Counted where it is drawn (replay), not here.
    pixel_area_ -= area;
    record_.push_back({batch_texture, batch_blend, vertices, indices, quads_only, opaque, area});
    return;
  }
  // Counts batches reaching this point, even when there is no renderer or device texture to draw
  // them with.
  ++draw_calls_;
  SDL_Texture* texture = batch_texture ? batch_texture->sdl() : nullptr;
  if (sdl_ && texture) {
    const bool blend_ok = batch_texture->applyBlend(batch_blend);
    if (!blend_ok && !blend_error_logged_) {
      logError("the renderer refuses blend function (0x%x, 0x%x): %s", batch_blend.src, batch_blend.dst,
               SDL_GetError());
      blend_error_logged_ = true;
    }
    const int vertex_count = static_cast<int>(vertices.size()),
              index_count = static_cast<int>(indices.size());
    // A blend SDL refuses is drawn as SDL draws it; so is whatever the own path leaves to SDL.
    const bool drawn = blend_ok && drawsOwnGl() &&
                       gl_->draw(texture, batch_blend, vertices.data(), vertex_count, indices.data(),
                                 index_count, quads_only, opaque);
    if (!drawn &&
        SDL_RenderGeometry(sdl_, texture, vertices.data(), vertex_count, indices.data(), index_count) != 0 &&
        !geometry_error_logged_) {
      logError("SDL_RenderGeometry failed: %s", SDL_GetError());
      geometry_error_logged_ = true;
    }
  }
}

// --- frames and targets -------------------------------------------------------

void Renderer::setSdlViewport(const SDL_Rect* rect) {
  // Logged once only, since a failure here could otherwise repeat with each viewport change.
  if (SDL_RenderSetViewport(sdl_, rect) == 0 || viewport_error_logged_) return;
  logError("cannot set the viewport: %s", SDL_GetError());
  viewport_error_logged_ = true;
}

void Renderer::startRecording() {
  // Sends what was drawn before to the target, so it does not end up in the record.
  flush();
  recording_ = true;
  record_.clear();
}

DrawingRecord Renderer::stopRecording() {
  // Runs while recording_ is still true, so the last batches land in the record and not on the
  // target.
  flush();
  recording_ = false;
  return std::exchange(record_, {});
}

// Draws batches from index `from` until the next would exceed area, and returns the index to carry
// on from. With areas 100, 50 and 80 and a limit of 160 it draws two and returns 2. The first
// batch is drawn even when larger than the limit, so repeated calls always advance.
size_t Renderer::replay(const DrawingRecord& record, size_t from, double area) {
  // Draws still held were asked for earlier and have to go beneath the replayed ones.
  flush();
  double drawn = 0;
  size_t next = from;
  for (; next < record.size() && (next == from || drawn + record[next].area <= area); ++next) {
    const RecordedBatch& batch = record[next];
    sendBatch(batch.texture.get(), batch.blend, batch.vertices, batch.indices, batch.quads_only,
              batch.opaque);
    pixel_area_ += batch.area;
    drawn += batch.area;
  }
  return next;
}

void Renderer::clearSdl() {
  if (SDL_RenderClear(sdl_) == 0 || clear_error_logged_) return;
  logError("cannot clear the target: %s", SDL_GetError());
  clear_error_logged_ = true;
}

void Renderer::applyWindowViewport() {
  const Rect& vp = window_viewport_;
  const Size& win = window_world_;
  // Rounded to whole pixels once; the target size and mapping below use the rounded rectangle, so
  // they agree with what SDL was given.
  SDL_Rect rect{static_cast<int>(std::lround(vp.minX())), static_cast<int>(std::lround(vp.minY())),
                static_cast<int>(std::lround(vp.size.width)), static_cast<int>(std::lround(vp.size.height))};
  if (sdl_) setSdlViewport(&rect);
  target_w_ = float(rect.w);
  target_h_ = float(rect.h);
  map_.ox = 0;
  map_.oy = float(rect.h);
  // Pixels per world unit: a viewport 1280 wide over a world 640 wide gives 2. An empty world size
  // gives 1 instead of a division by zero.
  map_.sx = win.width > 0 ? float(rect.w) / win.width : 1;
  map_.sy = win.height > 0 ? float(rect.h) / win.height : 1;
}

void Renderer::beginFrame() {
  read_back_ = false;
  draw_calls_ = 0;
  measuring_ = false;
  picture_area_ = 0;
  pixel_area_ = 0;
  // Whatever was left undrawn is dropped, not flushed, so it cannot show up in the new frame.
  hidden_.clear();
  vertices_.clear();
  indices_.clear();
  batch_quads_only_ = true;
  batch_texture_ = nullptr;
  targets_.clear();
  if (sdl_) {
    SDL_SetRenderTarget(sdl_, nullptr);
    setSdlViewport(nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    clearSdl();
  }
  applyWindowViewport();
  in_frame_ = true;
}

void Renderer::endFrame() {
  flush();
  while (!targets_.empty()) popTarget();
  // Taken after the flush and the pops, so the window is the target and the picture complete, and
  // before presenting, after which SDL no longer guarantees the back buffer's contents.
  if (!pending_screenshot_.empty()) {
    std::string path;
    // Empties the request before saving, so one request gives one screenshot even if saving fails.
    path.swap(pending_screenshot_);
    last_screenshot_ok_ = saveScreenshot(path);
  }
  if (sdl_) SDL_RenderPresent(sdl_);
  in_frame_ = false;
}

// Finishes the drawing but presents nothing; a requested screenshot stays pending and in_frame_ is
// left as it was.
void Renderer::endFrameUnshown() {
  flush();
  while (!targets_.empty()) popTarget();
}

void Renderer::finishGpuWork() {
  if (!sdl_) return;
  // Hands SDL's queued commands to GL first, as glFinish waits only for commands GL has received.
  SDL_RenderFlush(sdl_);
  if (!gl_checked_) {
    gl_checked_ = true;
    // Every render driver this game uses is GL; without a GL context there is nothing to wait for.
    SDL_RendererInfo info{};
    // Comparing six letters accepts "opengl" as well as "opengles2". The lookup is done once,
    // whether or not it succeeds.
    if (SDL_GetRendererInfo(sdl_, &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0)
      gl_finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  }
  if (gl_finish_) gl_finish_();
}

void Renderer::bindTarget(const Pushed& pushed) {
  const Target& target = pushed.target;
  if (sdl_) {
    if (SDL_SetRenderTarget(sdl_, target.texture) != 0)
      logError("cannot draw into a texture: %s", SDL_GetError());
    setSdlViewport(nullptr);
  }
  // Taken over even if SDL refused the target, so map_ and the size stay in step with targets_.
  map_ = pushed.map;
  target_w_ = float(target.width);
  target_h_ = float(target.height);
}

void Renderer::pushTarget(const Target& target) {
  // Held batches belong to the target that was bound until now.
  flush();
  // A fresh target is mapped at one unit per pixel, whatever the scale of the one before.
  targets_.push_back({target, {0, float(target.height), 1, 1}});
  bindTarget(targets_.back());
}

void Renderer::pushTargetKeepingMapping(const Target& target, Vec2 origin) {
  flush();
  Mapping map = map_;
  // The scale stays and only the offset moves: offset (0, 720) with origin (100, 50) becomes
  // (-100, 670). The stack gets this copy, so popping brings back the earlier mapping.
  map.ox -= origin.x;
  map.oy -= origin.y;
  targets_.push_back({target, map});
  bindTarget(targets_.back());
}

Renderer::TargetScope::TargetScope(Renderer& renderer, const Target& target) : renderer_(&renderer) {
  renderer.pushTarget(target);
}

Renderer::TargetScope::TargetScope(Renderer& renderer, const Target& target, KeepMapping, Vec2 origin)
    : renderer_(&renderer) {
  renderer.pushTargetKeepingMapping(target, origin);
}

Renderer::TargetScope Renderer::TargetScope::keepingMapping(Renderer& renderer, const Target& target,
                                                            Vec2 origin) {
  // The returned scope is built directly in the caller's variable, so the target is popped once,
  // when that variable goes.
  return TargetScope(renderer, target, KeepMapping{}, origin);
}

// Pops whatever target is on top, so scopes have to end in the reverse order of their start.
Renderer::TargetScope::~TargetScope() {
  if (renderer_) renderer_->popTarget();
}

void Renderer::popTarget() {
  // Draws into the target that is leaving, before another one is bound. With an empty stack this
  // flush is all that happens.
  flush();
  if (targets_.empty()) return;
  targets_.pop_back();
  if (!targets_.empty()) {
    bindTarget(targets_.back());
    return;
  }
  // Back on the window: SDL resets viewport, clip and scale with the target.
  if (sdl_) SDL_SetRenderTarget(sdl_, nullptr);
  applyWindowViewport();
}

void Renderer::clear(const Color4F& color) {
  // Earlier draws are sent before the clear; held back, they would appear on top of it.
  flush();
  if (!sdl_) return;
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  float a = std::clamp(color.a, 0.0f, 1.0f);
  // Stored premultiplied like the vertex colours: red at alpha 0.5 becomes (128, 0, 0, 128), since
  // lround takes 127.5 up.
  SDL_SetRenderDrawColor(sdl_, byte(color.r * a), byte(color.g * a), byte(color.b * a), byte(a));
  clearSdl();
}

void Renderer::refreshTargetCopies() {
  if (!sdl_) return;
  for (Texture2D* texture : textures_) {
    if (!texture->isTarget() || !texture->isCopyStale() || !texture->sdl()) continue;
    // Binds the texture for reading, after a flush, and gives back the target before at the end of
    // each round.
    TargetScope into(*this, {texture->sdl(), texture->width(), texture->height()});
    int w = texture->width(), h = texture->height();
    // One buffer serves all textures in turn, with rows of w * 4 bytes and no padding.
    copy_scratch_.resize(size_t(w) * size_t(h) * 4);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, copy_scratch_.data(), w * 4) == 0)
      texture->keepCopy(copy_scratch_.data(), copy_scratch_.size());
  }
}

void Renderer::restoreTargets() {
  ++target_resets_;
  for (Texture2D* texture : textures_) {
    if (!texture->isTarget()) continue;
    // Drawn into since its copy was kept: what came after is gone; the kept picture beats garbage.
    if (texture->isCopyStale())
      logError("a %dx%d drawing lost what was drawn since the game last went to the background",
               texture->width(), texture->height());
    // A target whose copy was never kept has nothing to bring back and is left as it is.
    if (!texture->copy().empty()) texture->restoreCopy();
  }
}

// True means the event was dealt with here; other events are left to the caller.
bool Renderer::handleEvent(const SDL_Event& event) {
  if (event.type == SDL_RENDER_TARGETS_RESET) {
    restoreTargets();
    return true;
  }
  if (event.type == SDL_RENDER_DEVICE_RESET) {
    // Every device texture is gone; render targets still have their copies.
    logError("the render device was reset: pictures may be missing until they are loaded again");
    restoreTargets();
    return true;
  }
  return false;
}

bool Renderer::readPixels(Image& out) {
  if (!sdl_) return false;
  flush();
  int w = 0, h = 0;
  if (targets_.empty()) {
    // The output size is in pixels, which on high-density screens can differ from the window's
    // size.
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return false;
  } else {
    w = targets_.back().target.width;
    h = targets_.back().target.height;
  }
  if (w <= 0 || h <= 0) return false;
  SDL_Rect viewport;
  SDL_RenderGetViewport(sdl_, &viewport);
  // With no rectangle given, SDL reads the area of the current viewport, so it is widened to the
  // whole target. It is put back before the result is checked, so a failed read leaves it
  // unchanged too.
  setSdlViewport(nullptr);
  out.width = w;
  out.height = h;
  out.premultiplied = true;
  out.rgba.resize(size_t(w) * size_t(h) * 4);
  int rc = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4);
  setSdlViewport(&viewport);
  if (rc != 0) {
    logError("cannot read pixels: %s", SDL_GetError());
    return false;
  }
  return true;
}

bool Renderer::screenshotPixels(const std::string& path, Image& frame) {
  if (!sdl_) {
    logError("cannot write screenshot %s: no renderer", path.c_str());
    return false;
  }
  // readPixels reads the bound target, so with a texture pushed the result would be that texture
  // and not the window.
  if (!targets_.empty()) {
    logError("cannot write screenshot %s: drawing into a texture", path.c_str());
    return false;
  }
  if (!readPixels(frame)) {
    logError("cannot write screenshot %s: the frame cannot be read", path.c_str());
    return false;
  }
  // The window is opaque whatever alpha the blending left behind.
  for (size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
  // At alpha 255 premultiplied and straight colours are the same, so only the flag needs to
  // change.
  frame.premultiplied = false;
  return true;
}

// Screenshots are read by tests and people, never kept on a device: speed over size.
bool Renderer::saveScreenshot(const std::string& path) {
  Image frame;
  return screenshotPixels(path, frame) && writePng(path, frame, PngPacking::kFast);
}

bool Renderer::queueScreenshot(const std::string& path) {
  Image frame;
  if (!screenshotPixels(path, frame)) return false;
  if (!texture_cache_) return writePng(path, frame, PngPacking::kFast);
  // The pixels are already read, so later drawing cannot alter the picture. True here means
  // queued; a failure while writing shows up later in the writer's log lines.
  return texture_cache_->pictureWriter().write(path, std::move(frame), PngPacking::kFast);
}

}  // namespace gw

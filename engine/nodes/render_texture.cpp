/*
 * Draws nodes into an offscreen texture, then shows that picture as a node or saves it as a file.
 * begin() switches the renderer to the texture by filling drawing_into_, and end() empties it
 * again; clear() and drawNode() open and close such a pair themselves unless one is open already.
 * The saves share one name check: two read the pixels at once, while saveNodesInBackground()
 * records draw commands and leaves the drawing to the texture cache.
 */
#include "engine/nodes/render_texture.h"
#include "engine/nodes/draw_state.h"

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace gw {

namespace {
Renderer* currentRenderer() {
  return Director::get().renderer();
}

/// The picture's path in the writable directory; false + error line unless name is a plain file name (the
/// picture never lands outside that directory).
bool writablePathFor(const std::string& name, std::string* path) {
  // "." and ".." hold no slash, so they need their own tests.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    logError("cannot save picture \"%s\": not a plain file name", name.c_str());
    return false;
  }
  *path = FileUtils::writablePath() + name;
  return true;
}
}  // namespace

RenderTexture::RenderTexture() {
  setAnchorPoint({0.5f, 0.5f});
}

RenderTexture::~RenderTexture() {
  // Runs while texture_ is still held, because end() reads it.
  if (drawing_) end();
}

RenderTexture* RenderTexture::create(int width, int height) {
  auto* rt = new RenderTexture();
  if (!rt->initWithSize(width, height)) {
    rt->release();
    return nullptr;
  }
  rt->autorelease();
  return rt;
}

bool RenderTexture::initWithSize(int width, int height) {
  if (!Node::init()) return false;
  texture_ = Texture2D::createTarget(currentRenderer(), width, height);
  if (!texture_) return false;
  setContentSize(texture_->contentSize());
  // Opens and closes its own begin()/end() pair, so texture_ must be set by now: begin() uses it
  // unchecked.
  clear(0, 0, 0, 0);
  return true;
}

void RenderTexture::begin() {
  // Pairs are not counted: a nested begin() does nothing, and the first end() closes the drawing.
  if (drawing_) return;
  drawing_ = true;
  if (Renderer* r = currentRenderer(); r && texture_->sdl())
    drawing_into_.emplace(*r, Renderer::Target{texture_->sdl(), texture_->width(), texture_->height()});
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  // drawing_ is set by now, so clear() paints and leaves the picture open for the caller.
  clear(r, g, b, a);
}

void RenderTexture::end() {
  if (!drawing_) return;
  drawing_ = false;
  if (!drawing_into_) return;
  // A renderer gone meanwhile took the device picture with it: nothing to go back from.
  if (!texture_->sdl())
    drawing_into_->dismiss();
  else
    texture_->markCopyStale();
  drawing_into_.reset();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  bool was_drawing = drawing_;
  if (!was_drawing) begin();
  if (Renderer* renderer = currentRenderer(); renderer && texture_->sdl()) renderer->clear({r, g, b, a});
  if (!was_drawing) end();
}

void RenderTexture::drawNode(Node* node) {
  if (!node) return;
  bool was_drawing = drawing_;
  if (!was_drawing) begin();
  if (Renderer* r = currentRenderer()) node->visit(*r, AffineTransform::identity());
  if (!was_drawing) end();
}

bool RenderTexture::readPixels(Image& out) {
  Renderer* r = currentRenderer();
  if (!r || !texture_->sdl()) return false;
  if (drawing_) return r->readPixels(out);
  // A bare scope rather than begin() and end(): reading changes nothing, so the CPU copy need not
  // be marked stale.
  Renderer::TargetScope into(*r, {texture_->sdl(), texture_->width(), texture_->height()});
  return r->readPixels(out);
}

bool RenderTexture::saveToFile(const std::string& name) {
  std::string path;
  if (!writablePathFor(name, &path)) return false;
  Image picture;
  if (!readPixels(picture)) {
    logError("cannot save picture %s: the picture cannot be read", path.c_str());
    return false;
  }
  return writePng(path, picture);
}

bool RenderTexture::saveToFileInBackground(const std::string& name) {
  std::string path;
  if (!writablePathFor(name, &path)) return false;
  Image picture;
  if (!readPixels(picture)) {
    logError("cannot save picture %s: the picture cannot be read", path.c_str());
    return false;
  }
  return Director::get().textureCache().pictureWriter().write(std::move(path), std::move(picture));
}

bool RenderTexture::saveNodesInBackground(const std::string& name, std::span<Node* const> nodes) {
  std::string path;
  if (!writablePathFor(name, &path)) return false;
  Renderer* r = currentRenderer();
  // Refused while drawing, since begin() would then do nothing and the end() below would close the
  // caller's pair.
  if (!r || !texture_->sdl() || drawing_) {
    logError("cannot save picture %s: the picture cannot be drawn", path.c_str());
    return false;
  }
  begin();
  r->startRecording();
  // With the pair already open, drawNode() does not switch targets per node, and it skips null
  // entries.
  for (Node* node : nodes) drawNode(node);
  DrawingRecord record = r->stopRecording();
  end();
  return Director::get().textureCache().writeWhenDrawn(std::move(path), texture_, std::move(record));
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& m) {
  if (drawing_) return;  // a picture cannot draw into itself
  Size size = contentSize();
  // The matrix columns scaled by the size give the edges: a 4×2 picture moved to (10, 20) gets
  // corners (10, 20), (14, 20), (10, 22) and (14, 22).
  Vec2 o{m.tx, m.ty}, ex{m.a * size.width, m.b * size.width}, ey{m.c * size.height, m.d * size.height};
  const Vec2 corners[4] = {o, o + ex, o + ey, o + ex + ey};
  const Color3B& c = color();
  renderer.drawQuad(texture_.get(), blend_, corners, {0, 0, 1, 1}, {c.r, c.g, c.b, opacity()});
}

bool RenderTexture::hashDrawState(DrawStateHash& hash) const {
  Node::hashDrawState(hash);
  hash.add(texture_.get());
  // The pointer stays the same when the texture's version moves on, so both go into the hash.
  if (texture_) hash.add(texture_->version());
  return !drawing_ && blend_ == BlendFunc::premultiplied();
}

}  // namespace gw

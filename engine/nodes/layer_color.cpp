/*
 * Fills a layer's content box by stretching the renderer's white texture over it, tinted with the
 * node's colour and opacity. The creators all end in initWithColor, and a blend function set later
 * affects both drawing and whether the layer may be kept in a picture.
 */
#include "engine/nodes/layer_color.h"
#include "engine/nodes/draw_state.h"

#include "engine/platform/director.h"
#include "engine/render/renderer.h"

namespace gw {

LayerColor* LayerColor::create() {
  return create({0, 0, 0, 0});
}

LayerColor* LayerColor::create(const Color4B& color) {
  // The window size is read once, at creation.
  Size win = Director::get().winSize();
  return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* layer = new LayerColor();
  if (!layer->initWithColor(color, width, height)) {
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  setContentSize({width, height});
  return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& m) {
  Size size = contentSize();
  // The box edges are the transform's columns scaled by the size: with a = 2, b = 0 and width 100,
  // ex is (200, 0).
  Vec2 o{m.tx, m.ty}, ex{m.a * size.width, m.b * size.width}, ey{m.c * size.height, m.d * size.height};
  const Vec2 corners[4] = {o, o + ex, o + ey, o + ex + ey};
  const Color3B& c = color();
  renderer.drawQuad(renderer.whiteTexture(), blend_, corners, {0, 0, 1, 1}, {c.r, c.g, c.b, opacity()});
}

bool LayerColor::hashDrawState(DrawStateHash& hash) const {
  Node::hashDrawState(hash);
  // False for another blend has the layer drawn directly.
  return blend_ == BlendFunc::premultiplied();
}

}  // namespace gw

// LayerColor: a layer filled with one colour (colour × opacity), drawn as one
// solid quad over its content size (the window size unless set).
#pragma once

#include "engine/base/color.h"
#include "engine/nodes/layer.h"

namespace gw {

class LayerColor : public Layer {
 public:
  LayerColor() = default;
  /// A transparent layer of the window size (autoreleased).
  static LayerColor* create();
  /// A layer of the colour (alpha = opacity) and the window size (autoreleased).
  static LayerColor* create(const Color4B& color);
  /// A layer of the colour and size (autoreleased).
  static LayerColor* create(const Color4B& color, float width, float height);
  /// Sets colour, opacity and content size.
  bool initWithColor(const Color4B& color, float width, float height);

  /// How the fill blends onto what is below.
  const BlendFunc& blendFunc() const { return blend_; }
  /// Sets the blend function.
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

  void draw(Renderer& renderer, const AffineTransform& world) override;
  const char* kindName() const override { return "LayerColor"; }
  bool hashDrawState(DrawStateHash& hash) const override;

 protected:
  ~LayerColor() override = default;

 private:
  BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace gw

// Sprite: a node that shows a rectangle of a texture.
//
// Anchor (0.5, 0.5); content size = the texture rectangle's size (the whole
// image by default). Changing the texture keeps the rectangle, so the new
// picture shows at the old size. Colour and opacity tint the quad; flips
// mirror it. Draws one quad, or, for a level picture with clear parts, a
// quad per opaque band of its rectangle: the same pixels on screen, fewer of
// them filled. Turned sprites, and level ones whose texel edges meet pixel
// centres over and over (whole or half pixels, scales of small ratios), keep
// the whole quad (see Sprite::draw); a breathing or moving one keeps its
// bands, and where it passes a scale that puts the odd edge on a centre, a row
// or column there may show its neighbouring texel. Size, anchor, boxes and
// hit tests always use the whole rectangle.
#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/nodes/node.h"
#include "engine/render/texture2d.h"

namespace gw {

class SpriteFrame;

class Sprite : public Node {
 public:
  /// An empty sprite; use the create functions.
  Sprite();
  /// An empty sprite (no texture, draws nothing). Autoreleased.
  static Sprite* create();
  /// A sprite showing the image file (through the texture cache). Null + error line when missing or
  /// unreadable.
  static Sprite* create(const std::string& file);
  /// A sprite showing rect (pixels, y down) of the image file. Null + error line when unreadable.
  static Sprite* create(const std::string& file, const Rect& rect);
  /// A sprite showing the whole texture. Null without a texture.
  static Sprite* createWithTexture(Texture2D* texture);
  /// A sprite showing rect of the texture. Null without a texture.
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  /// A sprite showing the frame. Null without a frame.
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  /// A sprite showing the frame cached under the name. Null when the name is not cached.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  /// Shows rect of texture (null texture = nothing); sets the content size to the rect's size.
  bool initWithTexture(Texture2D* texture, const Rect& rect);
  /// Shows the whole image file; false + error line when unreadable.
  bool initWithFile(const std::string& file);

  /// The texture shown (null for none).
  Texture2D* texture() const { return texture_.get(); }
  /// Changes the texture and keeps the texture rectangle.
  void setTexture(Texture2D* texture);
  /// The shown rectangle in texture pixels (y down).
  const Rect& textureRect() const { return rect_; }
  /// Shows another rectangle of the texture; the content size follows.
  void setTextureRect(const Rect& rect);
  /// Shows the frame: its texture and rectangle.
  void setDisplayFrame(SpriteFrame* frame);
  /// Whether the sprite shows exactly the frame's texture and rectangle.
  bool isFrameDisplayed(SpriteFrame* frame) const;
  /// The file the sprite shows now (empty without a texture or for made-up textures).
  const std::string& imageName() const;

  /// Whether the picture is mirrored left-right.
  bool isFlipX() const { return flip_x_; }
  /// Whether the picture is mirrored top-bottom.
  bool isFlipY() const { return flip_y_; }
  /// Mirrors the picture left-right.
  void setFlipX(bool flip);
  /// Mirrors the picture top-bottom.
  void setFlipY(bool flip);
  /// How the quad blends onto what is below (normal: ONE, ONE_MINUS_SRC_ALPHA).
  const BlendFunc& blendFunc() const { return blend_; }
  /// Sets the blend function.
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

  void draw(Renderer& renderer, const AffineTransform& world) override;
  const char* kindName() const override { return "Sprite"; }
  bool hashDrawState(DrawStateHash& hash) const override;

 protected:
  ~Sprite() override = default;
  void dumpFields(nlohmann::json& out) const override;

 private:
  void updateUv();
  bool texelEdgesOnPixelCentres(const Renderer& renderer, const AffineTransform& m);
  void drawBands(Renderer& renderer, const AffineTransform& m, Color4B tint);
  void drawPart(Renderer& renderer, const AffineTransform& m, Color4B tint, const Rect& part);

  RefPtr<Texture2D> texture_;
  Rect rect_;
  Rect uv_;  // rect_ over the texture (0-1), flips applied
  BlendFunc blend_ = BlendFunc::premultiplied();
  bool flip_x_ = false;
  bool flip_y_ = false;
  float tie_key_[4] = {-1, -1, -1, -1};  // where the last tie check had the sprite (target pixels)
  bool tie_ = false;
};

}  // namespace gw

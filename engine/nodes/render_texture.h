// RenderTexture: an RGBA picture nodes can be drawn into.
//
// Between begin() and end(), visited nodes draw into the texture with their
// own node-to-parent transform relative to the texture's origin (bottom-left,
// 1 unit = 1 pixel); their parents' transforms are not applied. As a node it
// draws its picture, centred on its position like a sprite. A CPU copy of the
// picture is taken only when it may be needed: when the application goes to
// the background (Renderer::refreshTargetCopies), where devices drop their
// render targets; it is put back when the device loses them
// (Renderer::restoreTargets). Painting never reads the picture back.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/base/color.h"
#include "engine/nodes/node.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture2d.h"

namespace gw {

class RenderTexture : public Node {
 public:
  /// An empty picture node; use create().
  RenderTexture();
  /// A transparent w×h picture on the Director's renderer (autoreleased); null + error line when it cannot be
  /// made.
  static RenderTexture* create(int width, int height);
  /// Makes the target; false + error line on failure.
  bool initWithSize(int width, int height);

  /// Starts drawing into the picture (what is there stays). Pairs with end().
  void begin();
  /// begin() after clearing to the colour (straight alpha, 0-1).
  void beginWithClear(float r, float g, float b, float a);
  /// Ends drawing into the picture (its CPU copy is behind until it is taken again).
  void end();
  /// Clears the whole picture to the colour (straight alpha, 0-1), inside or outside begin/end.
  void clear(float r, float g, float b, float a);
  /// Draws the node (and its subtree) into the picture with its own node-to-parent transform.
  void drawNode(Node* node);
  /// Whether drawing goes into the picture now.
  bool isDrawing() const { return drawing_; }

  /// Reads the picture (premultiplied RGBA, rows top-down); false without a device picture.
  bool readPixels(Image& out);
  /// Writes the picture as an upright PNG with alpha to writablePath() + name (a plain file name; temp file,
  /// then rename). False + error line on failure.
  bool saveToFile(const std::string& name);
  /// As saveToFile, but only the picture is read now: the file is encoded and written by the texture cache's
  /// picture writer, and loading it through the cache waits for it. False + error line when the name is not
  /// plain or the picture cannot be read; a failed write logs its error line later.
  bool saveToFileInBackground(const std::string& name);

  /// As saveToFileInBackground, for a picture of the nodes drawn over what it holds (as drawNode draws each):
  /// only their drawing is recorded now; the picture is drawn over the next frames, a share a frame, then
  /// read and written (TextureCache::writeWhenDrawn), so the nodes may change or go meanwhile. False + error
  /// line when the name is not plain or there is nothing to draw on.
  bool saveNodesInBackground(const std::string& name, std::span<Node* const> nodes);

  /// The picture's texture.
  Texture2D* texture() const { return texture_.get(); }
  /// How the picture blends when drawn as a node.
  const BlendFunc& blendFunc() const { return blend_; }
  /// Sets the blend function.
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

  void draw(Renderer& renderer, const AffineTransform& world) override;
  const char* kindName() const override { return "RenderTexture"; }
  bool hashDrawState(DrawStateHash& hash) const override;

 protected:
  ~RenderTexture() override;

 private:
  RefPtr<Texture2D> texture_;
  BlendFunc blend_ = BlendFunc::premultiplied();
  bool drawing_ = false;
  std::optional<Renderer::TargetScope> drawing_into_;  // while begun on a renderer with the device picture
};

}  // namespace gw

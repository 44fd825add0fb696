// Label: one piece of text drawn with a TrueType font (SDL2_ttf).
//
// The text is rendered into a texture when it, the wrap width or the
// alignment changes, never per frame; the node's colour and opacity tint it
// as it is drawn. Content size = the rendered text's size; anchor (0.5, 0.5).
// A font that cannot be found or opened logs one error line (once for the
// process, however many labels use it) and the label draws nothing (its text
// is still kept and dumped).
#pragma once

#include <memory>
#include <string>

#include "engine/nodes/node.h"
#include "engine/render/texture2d.h"

typedef struct _TTF_Font TTF_Font;

namespace gw {

enum class TextAlignment { kLeft, kCenter, kRight };

class Label : public Node {
 public:
  /// A label with the font (file name with or without ".ttf", through FileUtils) at a size in units.
  /// Autoreleased; never null.
  static Label* create(const std::string& text, const std::string& font, float size);
  /// As above, wrapped to wrapWidth units (0: only at line breaks) with lines aligned as given.
  static Label* create(const std::string& text, const std::string& font, float size, float wrapWidth,
                       TextAlignment alignment);

  /// Replaces the text (re-rendered only when it differs).
  void setString(const std::string& text);
  const std::string& string() const { return text_; }
  /// Width lines wrap at, in units (0: only at line breaks).
  void setWrapWidth(float width);
  float wrapWidth() const { return wrap_width_; }
  void setAlignment(TextAlignment alignment);
  TextAlignment alignment() const { return alignment_; }
  /// Whether the font was found and opened.
  bool hasFont() const { return font_ != nullptr; }
  /// The rendered text (null for empty text or without a font).
  Texture2D* texture() const { return texture_.get(); }

  void draw(Renderer& renderer, const AffineTransform& world) override;
  const char* kindName() const override { return "Label"; }
  bool hashDrawState(DrawStateHash& hash) const override;

  Label();  // use create()

 protected:
  ~Label() override;
  void dumpFields(nlohmann::json& out) const override;

 private:
  struct FontCloser {
    void operator()(TTF_Font* font) const;
  };
  bool openFont(const std::string& font, float size);
  void render();

  std::unique_ptr<TTF_Font, FontCloser> font_;
  RefPtr<Texture2D> texture_;
  std::string text_;
  float wrap_width_ = 0;
  TextAlignment alignment_ = TextAlignment::kLeft;
};

}  // namespace gw

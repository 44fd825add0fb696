/*
 * Turns a string into one texture with SDL_ttf and draws that texture as a quad. Creation opens
 * the font first, then stores the text and layout fields, then renders, because rendering without
 * a font yields nothing. The setters change one field and render again, and only when the value
 * differs. Drawing and the draw-state hash read the resulting texture, so a null texture is the
 * single sign that there is nothing to show.
 */
#include "engine/nodes/label.h"
#include "engine/nodes/draw_state.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_handles.h"

namespace gw {

namespace {

// SDL_ttf is started once for the process and left running (fonts may outlive any one owner).
bool ttfReady() {
  // A function-local static runs the start-up once and remembers its result, so a failed start is
  // logged once and not tried again.
  static bool ready = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    logError("Label: cannot start SDL_ttf: %s", TTF_GetError());
    return false;
  }();
  return ready;
}

// The length test comes first because `s.size() - n` would wrap around for a string shorter than
// the suffix. Case matters: "A.TTF" does not match ".ttf".
bool endsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// A font that cannot be used is reported once, not once per label (an alert alone makes four).
bool firstReportOf(const std::string& problem) {
  static std::set<std::string> reported;
  return reported.insert(problem).second;
}

constexpr float kLargestFontSize = 512;
constexpr float kWidestWrap = 8192;

}  // namespace

void Label::FontCloser::operator()(TTF_Font* font) const {
  TTF_CloseFont(font);
}

Label::Label() {
  setAnchorPoint({0.5f, 0.5f});
}
Label::~Label() = default;

Label* Label::create(const std::string& text, const std::string& font, float size) {
  return create(text, font, size, 0, TextAlignment::kLeft);
}

Label* Label::create(const std::string& text, const std::string& font, float size, float wrapWidth,
                     TextAlignment alignment) {
  Label* label = makeAutoreleased<Label>();
  // The result is ignored on purpose of the contract: without a font the label still exists and
  // keeps its text, and render gives it zero size.
  label->openFont(font, size);
  label->text_ = text;
  label->wrap_width_ = std::clamp(wrapWidth, 0.0f, kWidestWrap);
  label->alignment_ = alignment;
  label->render();
  return label;
}

bool Label::openFont(const std::string& font, float size) {
  if (!ttfReady()) return false;
  std::string path;
  // The first name that exists wins: "Title" tries "Title.ttf", then "Title".
  for (const std::string& name : {endsWith(font, ".ttf") ? font : font + ".ttf", font}) {
    std::string full = FileUtils::fullPathForFilename(name);
    if (!full.empty() && FileUtils::isFileExist(full)) {
      path = full;
      break;
    }
  }
  if (path.empty()) {
    if (firstReportOf("missing " + font))
      logError("Label: font \"%s\" not found; nothing is drawn", font.c_str());
    return false;
  }
  // Adding 0.5 before the cast rounds to the nearest whole size: 17.5 gives 18. Zero, negative and
  // NaN sizes fail `size > 0` and become 1.
  int points = static_cast<int>(std::clamp(size > 0 ? size : 1.0f, 1.0f, kLargestFontSize) + 0.5f);
  font_.reset(TTF_OpenFont(path.c_str(), points));
  if (!font_) {
    if (firstReportOf("broken " + path))
      logError("Label: cannot open font \"%s\": %s", path.c_str(), TTF_GetError());
    return false;
  }
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  render();
}

void Label::setWrapWidth(float width) {
  width = std::clamp(width, 0.0f, kWidestWrap);  // NaN stays out: clamp keeps the bounds
  if (!(width == width) || width == wrap_width_) return;
  wrap_width_ = width;
  render();
}

void Label::setAlignment(TextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  render();
}

void Label::render() {
  // The old texture goes first, so each early return below leaves the label drawing nothing
  // instead of stale text.
  texture_.reset();
  if (!font_ || text_.empty()) {
    setContentSize({0, 0});
    return;
  }
  // The alignment is set on the font, not passed to the render call, so it must be set before it.
  // The wrap width loses its fraction there: 120.7 wraps at 120.
  TTF_SetFontWrappedAlign(font_.get(), alignment_ == TextAlignment::kCenter  ? TTF_WRAPPED_ALIGN_CENTER
                                       : alignment_ == TextAlignment::kRight ? TTF_WRAPPED_ALIGN_RIGHT
                                                                             : TTF_WRAPPED_ALIGN_LEFT);
  // White text; the node's colour tints it when drawn, so a colour change renders nothing.
  SdlSurfacePtr text(TTF_RenderUTF8_Blended_Wrapped(font_.get(), text_.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrap_width_)));
  // RGBA32 fixes the byte order as R, G, B, A on any platform, four bytes a pixel, which the row
  // copy below relies on.
  SdlSurfacePtr rgba(text ? SDL_ConvertSurfaceFormat(text.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
  if (!rgba) {
    logError("Label: cannot render \"%s\": %s", text_.c_str(), TTF_GetError());
    setContentSize({0, 0});
    return;
  }
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one by one because a surface's pitch may exceed width * 4, while the image
    // is tightly packed.
    std::memcpy(&image.rgba[static_cast<size_t>(y) * rgba->w * 4],
                static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
  }
  texture_ = Texture2D::makeWithImage(Director::get().renderer(), image);
  setContentSize({static_cast<float>(image.width), static_cast<float>(image.height)});
}

void Label::draw(Renderer& renderer, const AffineTransform& world) {
  if (!texture_) return;
  Size s = contentSize();
  // The corners go row by row, not around the edge: origin, along x, along y, then the opposite
  // one.
  const Vec2 corners[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({0, s.height}),
                           world.apply({s.width, s.height})};
  const Color3B& c = color();
  renderer.drawQuad(texture_.get(), BlendFunc::premultiplied(), corners, Rect(0, 0, 1, 1),
                    Color4B{c.r, c.g, c.b, opacity()});
}

void Label::dumpFields(nlohmann::json& out) const {
  out["text"] = text_;
}

// Text, wrap width and alignment are left out because they reach the screen only through the
// texture. The version catches pixels changed within the same texture.
bool Label::hashDrawState(DrawStateHash& hash) const {
  Node::hashDrawState(hash);
  hash.add(texture_.get());
  if (texture_) hash.add(texture_->version());
  return true;
}

}  // namespace gw

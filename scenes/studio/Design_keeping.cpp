// Kept drawings: the picture the child made goes into drawings/ of the
// writable directory as the next numbered PNG (0001.png, 0002.png, ...) when
// the studio is left. It is written whole to a temporary of its own first and
// then takes the first free number, so another game keeping a drawing in the
// same folder at the same time never replaces it or is replaced. A folder
// that cannot be written or listed costs one error line and replaces nothing;
// the child goes on to the title all the same. Once the picture has stood
// still for a moment its temporary is written ahead (DrawingPreparer), so
// leaving the studio does not wait for the encoding or the disk.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/shell/design.h"
#include "app/shell/writable_files.h"
#include "engine/base/log.h"
#include "engine/nodes/draw_state.h"
#include "engine/nodes/render_texture.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image.h"
#include "scenes/studio/Design.h"
#include "scenes/studio/drawing_numbers.h"
#include "scenes/studio/studio_layout.h"

namespace {

// Frames the picture stays the same, no finger down, before its file is written ahead: the child's finger
// may be on its way to the home button already.
constexpr int kStillFramesBeforePreparing = 2;

/// The drawings folder of the writable directory, made when missing (ec says why it cannot be).
std::string drawingsFolder(std::error_code& ec) {
  const std::string dir = gw::FileUtils::writablePath() + writable_files::kDrawingsFolder;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace

bool Design::pictureState(uint64_t& state) const {
  gw::DrawStateHash hash;
  bool keepable = true;
  if (background) keepable = gw::hashSubtree(*background, hash);
  if (keepable && canvas) keepable = gw::hashSubtree(*canvas, hash);
  for (int n = 0; keepable && n < stickerCount; ++n)
    if (gw::Sprite* s = sticker(studio::kFirstStickerTag + n)) keepable = gw::hashSubtree(*s, hash);
  state = hash.value();
  return keepable && canvas;
}

gw::RenderTexture* Design::drawPicture() {
  gw::RenderTexture* picture =
      gw::RenderTexture::create(static_cast<int>(windowSize.width), static_cast<int>(windowSize.height));
  if (!picture) return nullptr;  // the engine logged why
  picture->begin();
  if (background) picture->drawNode(background);
  picture->drawNode(canvas);
  // In the order they were placed, so the later ones lie on top as on the screen.
  for (int n = 0; n < stickerCount; ++n)
    if (gw::Sprite* s = sticker(studio::kFirstStickerTag + n)) picture->drawNode(s);
  picture->end();
  return picture;
}

void Design::update(float dt) {
  gw::Layer::update(dt);
  uint64_t state = 0;
  if (!studio::DrawingPreparer::prepares() || !drawn_ || leaving_ || !fingers_.empty() ||
      !pictureState(state)) {
    still_frames_ = 0;
    prepare_tried_ = false;
    drawn_ahead_ = nullptr;
    return;
  }
  if (state != still_state_) {
    still_state_ = state;
    still_frames_ = 0;
    prepare_tried_ = false;
    drawn_ahead_ = nullptr;
    return;
  }
  // Drawn in the frame before and still what it shows: read back now, a frame later, so the drawing and the
  // read-back do not fall in one frame.
  if (drawn_ahead_) {
    gw::Image pixels;
    const gw::RefPtr<gw::RenderTexture> picture = std::move(drawn_ahead_);
    std::error_code ec;
    const std::string dir = drawingsFolder(ec);
    if (!ec && picture->readPixels(pixels))
      prepared_.prepare(state, std::move(pixels), dir, studio::kDrawingTemporary);
    return;
  }
  // Once for each still picture: what fails here is said when the picture is kept.
  if (++still_frames_ < kStillFramesBeforePreparing || prepare_tried_ || prepared_.busy()) return;
  prepare_tried_ = true;
  drawn_ahead_ = drawPicture();
}

void Design::keepDrawing() {
  if (!drawn_ || !canvas) return;
  drawn_ = false;
  std::error_code ec;
  const std::string dir = drawingsFolder(ec);
  if (ec) {
    gw::logError("cannot keep the drawing: %s: %s", dir.c_str(), ec.message().c_str());
    return;
  }
  // A folder that cannot be listed could hide the drawings already kept: nothing is written then.
  std::string why;
  std::optional<studio::DrawingNumber> next = studio::nextDrawingNumber(dir, &why);
  if (!next) {
    gw::logError("cannot keep the drawing: %s: %s", dir.c_str(), why.c_str());
    return;
  }
  const std::string first = dir + "/" + studio::drawingName(*next);

  // The PNG made ahead when it still shows the picture; else the picture is read and written now.
  uint64_t state = 0;
  std::string temp = pictureState(state) ? prepared_.take(state) : std::string{};
  if (temp.empty()) {
    gw::RenderTexture* picture = drawPicture();
    if (!picture) return;  // the engine logged why
    gw::Image pixels;
    if (!picture->readPixels(pixels)) {
      gw::logError("cannot keep the drawing %s: the picture cannot be read", first.c_str());
      return;
    }
    temp = gw::writePngTemporary(dir, studio::kDrawingTemporary, pixels, studio::kDrawingPacking, first);
  }
  if (temp.empty()) return;  // logged why
  const std::string kept = studio::claimDrawing(dir, temp, *next, why);
  if (kept.empty()) {
    gw::logError("cannot keep the drawing: %s: %s", dir.c_str(), why.c_str());
    std::remove(temp.c_str());
    return;
  }
  gw::log("Drawing kept: %s", kept.c_str());
}

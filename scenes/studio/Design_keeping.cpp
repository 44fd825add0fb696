// Kept drawings: the picture the child made goes into drawings/ of the
// writable directory as the next numbered PNG (0001.png, 0002.png, ...) when
// the studio is left. A folder that cannot be written costs one error line;
// the child goes on to the title all the same.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/shell/design.h"
#include "engine/base/log.h"
#include "engine/nodes/render_texture.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image.h"
#include "scenes/studio/Design.h"
#include "scenes/studio/drawing_numbers.h"
#include "scenes/studio/studio_layout.h"

void Design::keepDrawing() {
  if (!drawn_ || !canvas) return;
  drawn_ = false;
  const std::string dir = gw::FileUtils::writablePath() + studio::kDrawingsFolder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    gw::logError("cannot keep the drawing: %s: %s", dir.c_str(), ec.message().c_str());
    return;
  }
  const std::string path = dir + "/" + studio::drawingName(studio::nextDrawingNumber(dir));

  gw::RenderTexture* picture =
      gw::RenderTexture::create(static_cast<int>(windowSize.width), static_cast<int>(windowSize.height));
  if (!picture) return;  // the engine logged why
  picture->begin();
  if (background) picture->drawNode(background);
  picture->drawNode(canvas);
  // In the order they were placed, so the later ones lie on top as on the screen.
  for (int n = 0; n < stickerCount; ++n)
    if (gw::Sprite* s = sticker(studio::kFirstStickerTag + n)) picture->drawNode(s);
  picture->end();
  gw::Image pixels;
  if (!picture->readPixels(pixels)) {
    gw::logError("cannot keep the drawing %s: the picture cannot be read", path.c_str());
    return;
  }
  if (gw::writePng(path, pixels)) gw::log("Drawing kept: %s", path.c_str());
}

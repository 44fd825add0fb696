/*
 * Works out a 3:4 window size from the display's usable area, and centres, decorates and toggles
 * an SDL window it is handed. Sizing takes no window, so it can run before one is created. No
 * state is kept here; SDL is asked afresh on each call. A failed display query yields the design
 * size, or leaves the window where it was.
 */
#include "host/window_fit.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/sdl_handles.h"

namespace grinwell {

namespace {
constexpr WindowFit kDesignWindow{768, 1024};
constexpr const char* kPackIcon = "Small_Character_1_1.png";
constexpr const char* kAppIcon = "icons/hicolor/128x128/apps/grinwell.png";

int displayOf(SDL_Window* window) {
  // SDL reports a failed lookup as a negative index; that and a null window both become display 0.
  int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  return display < 0 ? 0 : display;
}
}  // namespace

WindowFit fitPortrait(int usable_w, int usable_h) {
  if (usable_w <= 0 || usable_h <= 0) return kDesignWindow;
  // Heights in steps of 4 keep the width a whole 3/4 of them.
  int height = usable_h * 9 / 10 / 4 * 4;
  // Dividing before multiplying keeps the height a multiple of 4: usable 500 x 1040 gives 936, cut
  // to 166 * 4 = 664, so the window is 498 x 664.
  height = std::min(height, usable_w / 3 * 4);
  height = std::max(height, 4);
  return {height / 4 * 3, height};
}

WindowFit defaultWindowSize() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kDesignWindow;
  return fitPortrait(usable.w, usable.h);
}

void placeInUsableArea(SDL_Window* window) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(displayOf(window), &usable) != 0) return;
  int w = 0, h = 0, top = 0;
  SDL_GetWindowSize(window, &w, &h);
  // Not every window manager tells; then the border is taken as nothing.
  if (SDL_GetWindowBordersSize(window, &top, nullptr, nullptr, nullptr) != 0) top = 0;
  int x = usable.x + std::max(0, (usable.w - w) / 2);
  // SDL positions the client area, not the frame, so the title bar's height is added. With 1040
  // usable, top 30 and h 936, y is 67 below the area's top.
  int y = usable.y + top + std::max(0, (usable.h - top - h) / 2);
  SDL_SetWindowPosition(window, x, y);
}

void setWindowIcon(SDL_Window* window, const std::string& data_dir) {
  // The application's icon where the data folder has it, else a patient from the pack.
  std::string file = gw::FileUtils::fullPathForFilename(kPackIcon);
  if (!data_dir.empty()) {
    std::string app = data_dir + "/" + kAppIcon;
    if (gw::FileUtils::isFileExist(app)) file = app;
  }
  gw::Image icon = gw::loadImageFile(file, false);
  if (icon.empty()) return;  // the loader logged why
  // The surface borrows icon's pixels without copying, so icon must outlive it.
  gw::SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                               icon.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    gw::logError("window icon %s: %s", file.c_str(), SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface.get());
}

void toggleFullscreen(SDL_Window* window) {
  bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    gw::logError("cannot switch to %s: %s", full ? "a window" : "full screen", SDL_GetError());
}

}  // namespace grinwell

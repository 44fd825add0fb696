#include "host/grownups/kept_drawings.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "app/shell/writable_files.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "host/grownups/parents_page.h"

namespace grinwell {

const char* keptDrawingsCaption() {
#ifdef __EMSCRIPTEN__
  return "Grown-ups: hold for 3 seconds to download the drawings";
#else
  return "Grown-ups: hold for 3 seconds to open the drawings folder";
#endif
}

void showKeptDrawings(bool headless) {
#ifdef __EMSCRIPTEN__
  (void)headless;
  gw::log("Host: downloading the kept drawings");
  // The page's glue reads them from the writable folder; the game hands it nothing but the call
  // (built into the page's code, no text evaluated).
  EM_ASM({
    if (Module['grinwellDownloadDrawings']) Module['grinwellDownloadDrawings']();
  });
#else
  const std::string dir = gw::FileUtils::writablePath() + writable_files::kDrawingsFolder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    gw::logError("Host: cannot open the drawings folder %s: %s", dir.c_str(), ec.message().c_str());
    return;
  }
  openLocalPath("drawings folder", dir, headless);
#endif
}

}  // namespace grinwell

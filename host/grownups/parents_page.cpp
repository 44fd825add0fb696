#include "host/grownups/parents_page.h"

#include <SDL.h>

#include <cstdio>

#include "engine/base/log.h"
#include "host/data_dirs.h"

namespace grinwell {

std::string parentsPagePath() {
  return findParentsPage(processDataCandidates());
}

std::string fileUrl(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string url = "file://";
  // Bytes are read as unsigned so that those above 127 give a valid index into kHex. A space,
  // 0x20, becomes %20, and a two-byte UTF-8 letter becomes two escapes.
  for (unsigned char c : path) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                 c == '.' || c == '_' || c == '~' || c == '-';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

void openLocalPath(const std::string& what, const std::string& path, bool headless) {
  std::string url = fileUrl(path);
  if (headless) {
    gw::log("Host: %s %s (headless, not opened)", what.c_str(), url.c_str());
    return;
  }
  gw::log("Host: opening the %s %s", what.c_str(), url.c_str());
  // A local address only, every unusual byte encoded: nothing of it reaches a shell or the network.
  if (SDL_OpenURL(url.c_str()) != 0) gw::logError("Host: cannot open %s: %s", url.c_str(), SDL_GetError());
}

void openParentsPage(bool headless) {
#ifdef __EMSCRIPTEN__
  // In the browser the page is served beside the game's own and opens in a tab of its own.
  const char* url = "parents/index.html";
  if (headless) return;
  gw::log("Host: opening the parents' page %s", url);
  if (SDL_OpenURL(url) != 0) gw::logError("Host: cannot open %s: %s", url, SDL_GetError());
#else
  std::string path = parentsPagePath();
  if (path.empty()) {
    std::string places;
    for (const std::string& folder : processDataCandidates()) places += (places.empty() ? "" : ", ") + folder;
    gw::logError("Host: the parents' page parents/index.html is missing from %s", places.c_str());
    return;
  }
  openLocalPath("parents' page", path, headless);
#endif
}

}  // namespace grinwell

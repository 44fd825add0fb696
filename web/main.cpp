// grinwell in the browser: the desktop host over the page's canvas, with the
// pack preloaded at /assets and the writable folder at /data, which the page's
// glue keeps in IndexedDB. The page calls the two functions below.
#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/director.h"
#include "engine/platform/dump_source.h"
#include "host/host.h"

extern "C" {

/// The running scene's dump (scene, frame, state, nodes) as JSON text; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* grinwell_dump() {
  gw::Director& director = gw::Director::get();
  nlohmann::json dump;
  gw::dumpScene(director.runningScene(), director.frameCount(), dump);
  std::string text = dump.dump();
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

/// The tab was hidden (1) or shown again (0): the host's background and foreground, through its event queue.
EMSCRIPTEN_KEEPALIVE void grinwell_set_hidden(int hidden) {
  SDL_Event event{};
  event.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&event);
}
}

namespace {

// A scene name the page passes on from its address (?scene=Design): letters, digits and '_' only.
bool isSceneName(const char* name) {
  size_t n = std::strlen(name);
  if (n == 0 || n > 40) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!std::isalnum(static_cast<unsigned char>(name[i])) && name[i] != '_') return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = {"grinwell", "--assets", "/assets", "--writable", "/data"};
  // Only the first scene comes from outside; every other option stays the page's own.
  if (argc == 3 && std::strcmp(argv[1], "--scene") == 0 && isSceneName(argv[2])) {
    args.push_back("--scene");
    args.push_back(argv[2]);
  }
  std::vector<char*> pointers;
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  return grinwell::runHost(static_cast<int>(args.size()), pointers.data());
}

// grinwell in the browser: the desktop host over the page's canvas, with the
// pack preloaded at /assets and the writable folder at /data, which the page's
// glue keeps in IndexedDB. The page calls the two functions below.
#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/navigation.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/dump_source.h"
#include "engine/platform/file_utils.h"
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

using navigation::SceneId;

// Scenes for the game's own developers: opened from the address only with ?developer=1.
constexpr SceneId kDeveloperScenes[] = {SceneId::kToolkitShowcase, SceneId::kShowcase,
                                        SceneId::kParticleViewer};

bool isDeveloperScene(SceneId id) {
  for (SceneId d : kDeveloperScenes)
    if (d == id) return true;
  return false;
}

// A particle file of the pack, named from the address: a plain relative path ending in .plist.
bool isPackParticle(const std::string& name) {
  if (name.empty() || name.size() > 200 || name.front() == '/' || name.find("..") != std::string::npos)
    return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.' && c != '/') return false;
  return name.ends_with(".plist") && gw::FileUtils::isFileExist("/assets/" + name);
}

// What the page passed on from its address: --scene NAME, --particle NAME, --developer, in any order.
struct Address {
  std::string scene;
  std::string particle;
  bool developer = false;
};

Address readAddress(int argc, char** argv) {
  Address a;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--developer")
      a.developer = true;
    else if (arg == "--scene" && i + 1 < argc)
      a.scene = argv[++i];
    else if (arg == "--particle" && i + 1 < argc)
      a.particle = argv[++i];
  }
  return a;
}

// A name that cannot be shown whole in the console line is cut.
std::string shown(const std::string& text) {
  std::string out;
  for (unsigned char c : text.substr(0, 60)) out += std::isprint(c) ? static_cast<char>(c) : '?';
  return text.size() > 60 ? out + "..." : out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = {"grinwell", "--assets", "/assets", "--writable", "/data"};
  // Only the first scene comes from outside; every other option stays the page's own. A scene the address
  // cannot open leaves the title, with one line saying why.
  Address address = readAddress(argc, argv);
  if (!address.particle.empty()) {
    if (!address.developer) {
      gw::log("the particle viewer opens only with ?developer=1: the title opens");
    } else if (!isPackParticle(address.particle)) {
      gw::log("no particle file \"%s\" in the pack: the title opens", shown(address.particle).c_str());
    } else {
      args.push_back("--particle");
      args.push_back("/assets/" + address.particle);
    }
  } else if (!address.scene.empty()) {
    std::optional<SceneId> id = navigation::find(address.scene);
    if (!id || *id == SceneId::kParticleViewer) {
      gw::log("no scene \"%s\" to open: the title opens", shown(address.scene).c_str());
    } else if (isDeveloperScene(*id) && !address.developer) {
      gw::log("%s is a developer scene, opened only with ?developer=1: the title opens",
              address.scene.c_str());
    } else {
      args.push_back("--scene");
      args.push_back(address.scene);
    }
  }
  std::vector<char*> pointers;
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  return grinwell::runHost(static_cast<int>(args.size()), pointers.data());
}

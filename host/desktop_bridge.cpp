#include "host/desktop_bridge.h"

#include <SDL.h>

#include <string>

#include "build_settings.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/host_bridge.h"

namespace grinwell {

namespace {

/// The host's activity object handed out by getInstance.
class DesktopActivity : public gw::Ref {
 public:
  explicit DesktopActivity(bool headless) : headless_(headless) {}

  void openWebview() const {
    const std::string url = GRINWELL_WEBVIEW_URL;
    if (url.empty()) {
      gw::log("Host: web view requested (no page configured)");
      return;
    }
    if (headless_) {
      gw::log("Host: web view requested: %s (headless, not opened)", url.c_str());
      return;
    }
    gw::log("Host: opening web view %s", url.c_str());
    // The page comes from the build's settings, never from the game's data.
    if (SDL_OpenURL(url.c_str()) != 0) gw::logError("Host: cannot open %s: %s", url.c_str(), SDL_GetError());
  }

 private:
  bool headless_;
};

}  // namespace

void registerDesktopHost(bool headless) {
  gw::HostBridge& bridge = gw::HostBridge::get();
  gw::RefPtr<DesktopActivity> activity = gw::makeAutoreleased<DesktopActivity>(headless);
  bridge.registerStaticMethod(
      kHostClass, "getInstance", "()Lcom/orvane/grinwell/Grinwell;",
      [activity](const gw::HostArgs&) { return gw::RefPtr<gw::Ref>(activity.get()); });
  bridge.registerMethod(kHostClass, "openWebview", "()V", [](gw::Ref* self, const gw::HostArgs&) {
    if (auto* host = dynamic_cast<DesktopActivity*>(self)) host->openWebview();
    return gw::RefPtr<gw::Ref>();
  });
  // The ad request is only recorded: its text is data, not something to run or open.
  gw::Application::setOpenUrlHandler(
      [](const std::string& url) { gw::log("Host: open-URL request: %s", url.c_str()); });
}

void unregisterDesktopHost() {
  gw::HostBridge::get().removeClass(kHostClass);
  gw::Application::setOpenUrlHandler(nullptr);
}

}  // namespace grinwell

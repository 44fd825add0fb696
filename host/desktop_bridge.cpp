/*
 * Gives the game's bridge calls a desktop answer: getInstance hands out one activity object, and
 * openWebview on that object runs the callback given at registration.
 */
#include "host/desktop_bridge.h"

#include <string>

#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/host_bridge.h"

namespace grinwell {

namespace {

/// The host's activity object handed out by getInstance.
class DesktopActivity : public gw::Ref {
 public:
  explicit DesktopActivity(std::function<void()> web_view) : web_view_(std::move(web_view)) {}

  void openWebview() const {
    gw::log("Host: web view: the grown-ups panel");
    if (web_view_) web_view_();
  }

 private:
  std::function<void()> web_view_;
};

}  // namespace

void registerDesktopHost(std::function<void()> web_view) {
  gw::HostBridge& bridge = gw::HostBridge::get();
  // The creating reference is autoreleased and goes when the pool drains. The RefPtr captured by
  // the getInstance lambda keeps the activity alive after that, so each call returns the same
  // object.
  gw::RefPtr<DesktopActivity> activity = gw::makeAutoreleased<DesktopActivity>(std::move(web_view));
  bridge.registerStaticMethod(
      kHostClass, "getInstance", "()Lcom/orvane/grinwell/Grinwell;",
      [activity](const gw::HostArgs&) { return gw::RefPtr<gw::Ref>(activity.get()); });
  bridge.registerMethod(kHostClass, "openWebview", "()V", [](gw::Ref* self, const gw::HostArgs&) {
    // A null self, or an object of another class, fails the cast, and the call then does nothing.
    if (auto* host = dynamic_cast<DesktopActivity*>(self)) host->openWebview();
    return gw::RefPtr<gw::Ref>();
  });
  // The ad request is only recorded and dropped: never opened, never resolved.
  gw::Application::setOpenUrlHandler(
      [](const std::string& url) { gw::log("Host: open-URL request: %s", url.c_str()); });
}

void unregisterDesktopHost() {
  gw::HostBridge::get().removeClass(kHostClass);
  gw::Application::setOpenUrlHandler(nullptr);
}

}  // namespace grinwell

/*
 * Reaches the host by two routes: method lookups over the bridge for the web view, and the
 * application's URL hook for the ad request.
 */
#include "app/shell/host_calls.h"

#include "build_settings.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/host_bridge.h"

namespace host_calls {

namespace {
constexpr const char* kHostClass = "com/orvane/grinwell/Grinwell";
}  // namespace

void openWebView() {
  gw::log("Open Web View......");
  gw::HostBridge& bridge = gw::HostBridge::get();
  gw::StaticMethodInfo get_instance;
  // Each call is made only after its lookup succeeds, so a host lacking either method skips the
  // web view while both log lines are still written.
  if (bridge.getStaticMethodInfo(get_instance, kHostClass, "getInstance",
                                 "()Lcom/orvane/grinwell/Grinwell;")) {
    gw::RefPtr<gw::Ref> activity = get_instance.call();
    gw::MethodInfo open;
    if (bridge.getMethodInfo(open, kHostClass, "openWebview", "()V")) open.call(activity.get());
  }
  gw::log("Back Key Click");
}

std::string adRequestText() {
  return std::string(GRINWELL_AD_PREFIX) + GRINWELL_AD_PUBLISHER;
}

void requestAd() {
  if (gw::Application* app = gw::Application::get()) app->openURL(adRequestText());
}

}  // namespace host_calls

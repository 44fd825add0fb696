/*
 * Registers the live application and turns background and foreground events into stopping and
 * restarting the director's frame loop. Requests to open a URL go to one process-wide handler,
 * held apart from any instance.
 */
#include "engine/platform/application.h"

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/render/renderer.h"

namespace gw {

namespace {
Application* g_application = nullptr;

// Constructed on first use, so a handler can be set before an Application exists.
std::function<void(const std::string&)>& openUrlHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}
}  // namespace

Application::Application() {
  g_application = this;
}

Application::~Application() {
  // If a second application has registered since, destroying the older one must leave its pointer
  // alone.
  if (g_application == this) g_application = nullptr;
}

Application* Application::get() {
  return g_application;
}

void Application::applicationDidEnterBackground() {
  Director::get().stopAnimation();
  // Devices drop render targets behind a backgrounded app: keep what was drawn into them.
  if (Renderer* renderer = Director::get().renderer()) renderer->refreshTargetCopies();
}

void Application::applicationWillEnterForeground() {
  Director::get().startAnimation();
}

void Application::openURL(const std::string& url) {
  if (auto& handler = openUrlHandler()) {
    handler(url);
  } else {
    log("openURL: %s", url.c_str());
  }
}

void Application::setOpenUrlHandler(std::function<void(const std::string&)> handler) {
  openUrlHandler() = std::move(handler);
}

}  // namespace gw

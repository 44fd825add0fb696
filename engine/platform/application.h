// Application: the game's entry into the engine's life cycle. The host creates
// one, calls start once after the view exists, and forwards the platform's
// background / foreground events. The base hooks stop and restart the
// director's frame loop; nothing else.
#pragma once

#include <functional>
#include <string>

namespace gw {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The live application, or null when none exists.
  static Application* get();

  /// Start hook: builds the first scene; false aborts the run.
  virtual bool applicationDidFinishLaunching() = 0;
  /// Background hook: stops the frame loop and keeps copies of the render targets (devices may drop them).
  virtual void applicationDidEnterBackground();
  /// Foreground hook: restarts the frame loop.
  virtual void applicationWillEnterForeground();

  /// Open-URL hook: hands the text to the host (logged when the host set no handler).
  void openURL(const std::string& url);
  /// Sets what the host does with an open-URL request (null: only log).
  static void setOpenUrlHandler(std::function<void(const std::string&)> handler);
};

}  // namespace gw

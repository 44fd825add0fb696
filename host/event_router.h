// SDL events → the engine: mouse (finger 0) and real fingers become touches,
// Escape / Backspace / Android back become the back key, F11 and Alt+Enter
// switch full screen on and off, minimising or hiding the window and the
// OS background events become the application's background / foreground,
// closing the window ends the run, and lost render targets are put back.
#pragma once

#include <SDL.h>

#include <functional>
#include <utility>
#include <vector>

#include "host/touch_input.h"

namespace grinwell {

class EventRouter {
 public:
  struct Hooks {
    std::function<void()> back;
    std::function<void()> background;
    std::function<void()> foreground;
    std::function<void()> quit;
    std::function<void()> resized;     // the window changed size (the view follows)
    std::function<void()> fullscreen;  // F11 or Alt+Enter
  };

  /// Routes into input; window_w × window_h is the window in points (mouse coordinates).
  EventRouter(TouchInput& input, Hooks hooks, int window_w, int window_h);

  /// Handles one event.
  void handle(const SDL_Event& e);
  /// Whether the event is the player's own doing: a press, a touch or a key (not a motion or a release).
  static bool isPlayerInput(const SDL_Event& e);

 private:
  gw::Vec2 mouseToView(int x, int y) const;
  gw::Vec2 fingerToView(float x, float y) const;
  void finger(const SDL_TouchFingerEvent& e, Uint32 type);

  TouchInput& input_;
  Hooks hooks_;
  int window_w_, window_h_;
  std::vector<std::pair<SDL_FingerID, int>> fingers_;  // SDL finger → touch id
};

}  // namespace grinwell

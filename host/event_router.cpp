/*
 * Turns SDL events into touches on the TouchInput and into calls of the host's hooks. Mouse and
 * finger positions are both converted to view pixels first, each from its own unit. The mouse is
 * always touch 0, while a finger keeps the id it got on going down until it lifts. The window size
 * is held here because mouse conversion divides by it, so size events must pass through handle to
 * keep it current.
 */
#include "host/event_router.h"

#include <algorithm>

#include "engine/platform/director.h"
#include "engine/render/renderer.h"

namespace grinwell {

namespace {
void call(const std::function<void()>& hook) {
  if (hook) hook();
}

// Events queue up: a window shown and minimised again at once is still away.
bool isOnScreen(Uint32 window_id) {
  SDL_Window* window = SDL_GetWindowFromID(window_id);
  // A window SDL no longer knows counts as on screen, so the foreground hook is not held back.
  if (!window) return true;
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}
}  // namespace

// Both sizes are kept at 1 or more because mouseToView divides by them.
EventRouter::EventRouter(TouchInput& input, Hooks hooks, int window_w, int window_h)
    : input_(input),
      hooks_(std::move(hooks)),
      window_w_(std::max(window_w, 1)),
      window_h_(std::max(window_h, 1)) {}

gw::Vec2 EventRouter::mouseToView(int x, int y) const {
  // Mouse events come in window points; the view is in drawable pixels.
  gw::Size view = gw::Director::get().viewSize();
  // In a window 800 points wide with a view of 1600 pixels, x = 400 becomes 400 * 1600 / 800 =
  // 800.
  return {static_cast<float>(x) * view.width / static_cast<float>(window_w_),
          static_cast<float>(y) * view.height / static_cast<float>(window_h_)};
}

gw::Vec2 EventRouter::fingerToView(float x, float y) const {
  // SDL gives finger positions as fractions of the window, 0 to 1, so the window's size in points
  // plays no part: 0.5 in a 1600 pixel view is 800.
  gw::Size view = gw::Director::get().viewSize();
  return {x * view.width, y * view.height};
}

void EventRouter::finger(const SDL_TouchFingerEvent& e, Uint32 type) {
  auto it =
      std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == e.fingerId; });
  gw::Vec2 at = fingerToView(e.x, e.y);
  if (type == SDL_FINGERDOWN) {
    // A second down for a finger already tracked is dropped; it would otherwise take another id
    // and leave the first without its release.
    if (it != fingers_.end()) return;
    // Fingers take the lowest free ids after the mouse's 0.
    int id = input_.freeFinger(1);
    fingers_.emplace_back(e.fingerId, id);
    input_.down(id, at);
    return;
  }
  // A motion or release without a known down has no touch id to go to.
  if (it == fingers_.end()) return;
  if (type == SDL_FINGERMOTION) {
    input_.move(it->second, at);
  } else {
    // The release reads the id through the iterator, so the entry is erased only afterwards.
    input_.up(it->second, at);
    fingers_.erase(it);
  }
}

bool EventRouter::isPlayerInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      return !e.key.repeat;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under this id. They are skipped here and in
      // handle, since the finger event already stands for the press.
      return e.button.which != SDL_TOUCH_MOUSEID;
    case SDL_FINGERDOWN:
      return true;
    default:
      return false;
  }
}

void EventRouter::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      call(hooks_.quit);
      break;
    case SDL_KEYDOWN: {
      SDL_Keycode key = e.key.keysym.sym;
      // Key repeat is ignored, so holding F11 switches full screen once instead of flickering, and
      // holding Escape goes back once.
      if (e.key.repeat) break;
      if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
        call(hooks_.fullscreen);
      else if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)
        call(hooks_.back);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
        call(hooks_.background);
      // A window restored straight to maximised says so instead; either way it must be on screen again.
      if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
           e.window.event == SDL_WINDOWEVENT_MAXIMIZED) &&
          isOnScreen(e.window.windowID))
        call(hooks_.foreground);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The new size is stored before the hook runs, so mouse positions already match when the
        // host reacts.
        window_w_ = std::max(e.window.data1, 1);
        window_h_ = std::max(e.window.data2, 1);
        call(hooks_.resized);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      call(hooks_.background);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      call(hooks_.foreground);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input_.down(0, mouseToView(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only while the left button is held; hovering is no touch.
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        input_.move(0, mouseToView(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input_.up(0, mouseToView(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e.tfinger, e.type);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The GPU lost what was drawn into render targets; the renderer puts its copies back.
      if (gw::Renderer* renderer = gw::Director::get().renderer()) renderer->handleEvent(e);
      break;
    default:
      break;
  }
}

}  // namespace grinwell

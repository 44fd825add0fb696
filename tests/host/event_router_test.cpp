/*
 * Feeds hand-made SDL events to an EventRouter and checks what comes out at its two ends: touches
 * arriving at a layer in a running scene, and calls to the host's hooks. The fixture's builders
 * make the events, Recorder turns each touch into a line of text, and the hooks append their names
 * to a list, so a test compares whole sequences, order included. Each test builds its router after
 * SetUp has filled the hooks and put the layer in the scene. Window points run down from the top
 * left, touch locations up from the bottom left.
 */
#include "host/event_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/touch.h"
#include "engine/nodes/layer.h"
#include "support/engine_fixture.h"

namespace {

using gw::Vec2;

class Recorder : public gw::Layer {
 public:
  std::vector<std::string> seen;
  void touchesBegan(const gw::TouchSet& s) override { add("began", s); }
  void touchesMoved(const gw::TouchSet& s) override { add("moved", s); }
  void touchesEnded(const gw::TouchSet& s) override { add("ended", s); }

 private:
  void add(const char* phase, const gw::TouchSet& s) {
    // One line for each touch in the set, such as "began 0 384,512": phase, id, then x and y. The
    // casts cut off fractions, so expected values are whole numbers.
    for (gw::Touch* t : s)
      seen.push_back(std::string(phase) + " " + std::to_string(t->id()) + " " +
                     std::to_string(static_cast<int>(t->location().x)) + "," +
                     std::to_string(static_cast<int>(t->location().y)));
  }
};

class EventRouterTest : public gwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A 384 x 512 point window on a 768 x 1024 pixel view (a 2x screen).
    gw::Scene* scene = runScene();
    // The fixture keeps a plain pointer and never deletes the recorder; it must be in the running
    // scene with touch enabled before a test sends events.
    recorder = gw::makeAutoreleased<Recorder>();
    recorder->setTouchEnabled(true);
    scene->addChild(recorder);
    hooks.back = [this] { calls.push_back("back"); };
    hooks.background = [this] { calls.push_back("background"); };
    hooks.foreground = [this] { calls.push_back("foreground"); };
    hooks.quit = [this] { calls.push_back("quit"); };
    hooks.resized = [this] { calls.push_back("resized"); };
  }
  // Motion events carry a mask of the buttons held, and button events name the one button that
  // changed, so the last parameter matters for motion alone. The zeroed event leaves "which" at 0,
  // an ordinary mouse and not SDL_TOUCH_MOUSEID.
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 buttons = SDL_BUTTON_LMASK) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.state = buttons;
    } else {
      e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not in points as for the
  // mouse.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }
  // The window id stays 0, which SDL gives to no window, so these events point at no real one
  // unless a test fills the id in.
  static SDL_Event window(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = w, e.window.data2 = h;
    return e;
  }

  Recorder* recorder = nullptr;
  grinwell::TouchInput input;
  grinwell::EventRouter::Hooks hooks;
  std::vector<std::string> calls;
};

// The scale is 768 / 384 = 2 and y is flipped: (192, 256) becomes 192 * 2 = 384 and (512 - 256) *
// 2 = 512, while the top left (0, 0) becomes (0, 1024).
TEST_F(EventRouterTest, MouseIsFingerZeroInWindowPointsScaledToTheView) {
  grinwell::EventRouter router(input, hooks, 384, 512);
  router.handle(mouse(SDL_MOUSEBUTTONDOWN, 192, 256));  // centre
  router.handle(mouse(SDL_MOUSEMOTION, 0, 0));          // top-left
  router.handle(mouse(SDL_MOUSEMOTION, 5, 5, 0));       // no button held: not a drag
  router.handle(mouse(SDL_MOUSEBUTTONUP, 384, 512));
  SDL_Event synthetic = mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
  synthetic.button.which = SDL_TOUCH_MOUSEID;  // made up by SDL from a finger: ignored
  router.handle(synthetic);
  EXPECT_EQ(recorder->seen, (std::vector<std::string>{"began 0 384,512", "moved 0 0,1024", "ended 0 768,0"}));
}

// Id 0 belongs to the mouse, so fingers 77 and 12 get 1 and 2. A fraction of (0.25, 0.75) lands on
// 0.25 * 768 = 192 and (1 - 0.75) * 1024 = 256. Once 77 lifts, its id 1 is free and finger 99
// takes it.
TEST_F(EventRouterTest, FingersAreRealTouchesWithTheirOwnIds) {
  grinwell::EventRouter router(input, hooks, 384, 512);
  router.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  router.handle(finger(SDL_FINGERDOWN, 12, 0.25f, 0.75f));
  router.handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 512));  // the mouse at the same time
  router.handle(finger(SDL_FINGERMOTION, 12, 0.0f, 1.0f));
  router.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  router.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));    // again: unknown now
  router.handle(finger(SDL_FINGERDOWN, 99, 1.0f, 0.0f));  // takes the freed id
  EXPECT_EQ(recorder->seen, (std::vector<std::string>{"began 1 384,512", "began 2 192,256", "began 0 0,0",
                                                      "moved 2 0,0", "ended 1 384,512", "began 1 768,1024"}));
}

TEST_F(EventRouterTest, KeysAndWindowEventsReachTheHooks) {
  grinwell::EventRouter router(input, hooks, 384, 512);
  // Three of these keys mean back; the letter stands for the rest and must call nothing.
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_a}) router.handle(key(k));
  router.handle(key(SDLK_ESCAPE, true));  // auto-repeat is not another press
  router.handle(window(SDL_WINDOWEVENT_MINIMIZED));
  router.handle(window(SDL_WINDOWEVENT_RESTORED));
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  router.handle(e);
  e.type = SDL_APP_DIDENTERFOREGROUND;
  router.handle(e);
  e.type = SDL_QUIT;
  router.handle(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"back", "back", "back", "background", "foreground", "background",
                                             "foreground", "quit"}));
}

// Hiding the window is going away as minimising is; every way back shows it again, unless the window is
// still away when the event is read (shown and minimised again before the queue was emptied).
TEST_F(EventRouterTest, HidingAndShowingTheWindowAreBackgroundAndForeground) {
  grinwell::EventRouter router(input, hooks, 384, 512);
  // Six events give four calls: the three that follow minimising bring one foreground between
  // them, not one each.
  for (Uint8 event : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_MINIMIZED,
                      SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_LOST})
    router.handle(window(event));
  EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground", "background", "foreground"}));

  calls.clear();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // A real window that is hidden now, while the events below say it was shown and restored. Their
  // window id lets its present state be looked up, and that state must win.
  SDL_Window* away = SDL_CreateWindow("away", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(away, nullptr) << SDL_GetError();
  SDL_Event shown = window(SDL_WINDOWEVENT_SHOWN);
  shown.window.windowID = SDL_GetWindowID(away);
  router.handle(shown);
  SDL_Event restored = window(SDL_WINDOWEVENT_RESTORED);
  restored.window.windowID = SDL_GetWindowID(away);
  router.handle(restored);
  SDL_DestroyWindow(away);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventRouterTest, ResizingChangesHowMousePointsScale) {
  grinwell::EventRouter router(input, hooks, 384, 512);
  router.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED, 768, 1024));
  EXPECT_EQ(calls, (std::vector<std::string>{"resized"}));
  // The window now matches the view, so the scale is 1 and (384, 512) stays (384, 512). At the old
  // scale of 2 it would have come out as (768, 0).
  router.handle(mouse(SDL_MOUSEBUTTONDOWN, 384, 512));
  EXPECT_EQ(recorder->seen, (std::vector<std::string>{"began 0 384,512"}));
  router.handle(mouse(SDL_MOUSEBUTTONUP, 768, 0));
  EXPECT_EQ(recorder->seen.back(), "ended 0 768,1024");
}

}  // namespace

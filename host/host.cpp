#include "host/host.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/game_application.h"
#include "app/shell/globals.h"
#include "app/shell/host_settings.h"
#include "app/shell/writable_files.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/nodes/scene.h"
#include "engine/platform/director.h"
#include "engine/platform/dump_source.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/library_pin.h"
#include "engine/render/sdl_handles.h"
#include "host/data_dirs.h"
#include "host/desktop_bridge.h"
#include "host/event_router.h"
#include "host/frame_output.h"
#include "host/frame_times.h"
#include "host/heap.h"
#include "host/grownups/grownups_panel.h"
#include "host/grownups/kept_drawings.h"
#include "host/grownups/parents_page.h"
#include "host/options.h"
#include "host/particle_viewer.h"
#include "host/script.h"
#include "host/sdl_handles.h"
#include "host/services.h"
#include "host/showcase/showcase.h"
#include "host/touch_input.h"
#include "host/tour/tour.h"
#include "host/window_fit.h"
#include "scenes/scene_list.h"

namespace grinwell {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60;
constexpr WindowFit kMinimumWindow{360, 480};

bool writeDump(const std::string& path, unsigned frame, const GrownUpsPanel& panel) {
  nlohmann::json dump;
  gw::dumpScene(gw::Director::get().runningScene(), frame, dump);
  panel.dumpState(dump["host"]["panel"]);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << dump.dump(2) << '\n';
  if (!out) {
    gw::logError("dump %s: cannot write the file", path.c_str());
    return false;
  }
  return true;
}

/// One run of the game: the window, the frame loop, input and the script.
class HostRun {
 public:
  HostRun(const HostOptions& options, std::optional<Script> script)
      : options_(options), script_(std::move(script)) {}

  /// Opens SDL, starts the application and plays; returns the exit code.
  int run();

 private:
  bool openWindow();
  void pumpEvents();
  void enterBackground();
  void enterForeground();
  /// The back key: closes the grown-ups panel when it is open, else goes to the game.
  void backKey();
  /// The game asked for the web view: the grown-ups panel, over a game that stands still.
  void openPanel();
  /// A demo hands the game to the player at their first touch or key.
  void handBack();
  /// A demo names each room it comes to in the log.
  void noteRoom();
  /// The demo's script has run out (or the run ended under it): success only when every room was reached.
  void endDemo();
  /// Starts the application behind the frame loop; the exit code so far.
  int launch();
  /// One frame: input, the update and draw (with the frame's screenshots), then the script's commands for it.
  /// False when the game has ended.
  bool playFrame(unsigned frame);
  /// Seconds the frame steps the game: a fixed step headless, the time since the last frame in a window.
  float frameDelta(unsigned frame, Uint64 start);
  /// In a window, sleeps out the rest of the frame begun at start.
  void waitForNextFrame(Uint64 start) const;
  /// The exit code once the loop stops: the demo's verdict and the script commands left unrun.
  int finish(int code);
  /// Closes the game and SDL's handles in the order they depend on each other.
  void shutDown();
  /// The script's commands placed on this frame (none without a script).
  std::span<const ScriptCommand> commandsAt(unsigned frame) const;
  /// Runs the frame's commands, once it has been drawn, and moves past them.
  void runCommands(std::span<const ScriptCommand> due, unsigned frame);
  void runCommand(const ScriptCommand& c, unsigned frame);
  void updateViewSize();
  void leaveGame();
  /// The frame after which the run stops (exclusive), or none for "until closed".
  std::optional<unsigned> frameLimit() const;

  const HostOptions& options_;
  std::optional<Script> script_;
  size_t next_command_ = 0;
  Uint64 ticks_per_second_ = 0;
  Uint64 last_frame_start_ = 0;
  gw::SdlWindowPtr window_;
  gw::SdlRendererPtr sdl_renderer_;
  std::optional<FrameOutput> output_;
  std::optional<GameApplication> app_;
  TouchInput input_;
  std::vector<std::string> frame_shots_;  // screenshots of the frame being drawn
  FrameTimes frame_times_;
  std::optional<EventRouter> events_;
  GrownUpsPanel panel_{{[this] { leaveGame(); }, [this] { openParentsPage(options_.headless); },
                        [this] { showKeptDrawings(options_.headless); }, keptDrawingsCaption()}};
  bool demo_playing_ = false;  // the demo's script still drives the game
  std::string demo_room_;
  tour::Progress demo_progress_;
  bool demo_failed_ = false;  // the demo's script ran out before every room was reached
  bool quit_ = false;
  bool backgrounded_ = false;
};

std::optional<unsigned> HostRun::frameLimit() const {
  if (options_.frames) return *options_.frames;
  if (!options_.headless) return std::nullopt;
  return script_ ? script_->lastFrame() + 1 : 1;
}

bool HostRun::openWindow() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // Real fingers and the mouse stay apart: no synthetic events either way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 flags = options_.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
  // The page's canvas draws at the screen's own pixels (the page bounds them by what the GPU can draw).
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  WindowFit size{options_.window_width, options_.window_height};
  // A window that nobody sized fits the screen it opens on; headless runs keep the design size.
  if (!options_.headless && !options_.window_given) size = defaultWindowSize();
  window_.reset(SDL_CreateWindow("Grinwell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                 size.height, flags));
  if (!window_) {
    gw::logError("cannot open the window: %s", SDL_GetError());
    return false;
  }
  if (!options_.headless) {
    setWindowIcon(window_.get(), options_.data_dir);
    // Smaller than this, the buttons and the patient are too small to play with.
    // An exact --window smaller than that is still honoured.
    SDL_SetWindowMinimumSize(window_.get(), std::min(kMinimumWindow.width, size.width),
                             std::min(kMinimumWindow.height, size.height));
    placeInUsableArea(window_.get());
  }
  sdl_renderer_ = gw::Renderer::createSdlRenderer(window_.get());
  if (!sdl_renderer_) return false;
  gw::pinLoadedLibraries();
  updateViewSize();
  output_.emplace(sdl_renderer_.get(), effectiveDrawMode(options_), options_.headless);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  EventRouter::Hooks hooks;
  hooks.back = [this] { backKey(); };
  hooks.fullscreen = [this] { toggleFullscreen(window_.get()); };
  hooks.background = [this] { enterBackground(); };
  hooks.foreground = [this] { enterForeground(); };
  hooks.quit = [this] { quit_ = true; };
  hooks.resized = [this] { updateViewSize(); };
  events_.emplace(input_, std::move(hooks), w, h);
  return true;
}

void HostRun::updateViewSize() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_renderer_.get(), &w, &h) != 0 || w <= 0 || h <= 0) {
    w = options_.window_width;
    h = options_.window_height;
  }
  gw::Director::get().setViewSize({static_cast<float>(w), static_cast<float>(h)});
}

// The application stops its frame loop; the host silences the sound, which the game itself leaves alone
// (a family expects a minimised game to be quiet). The game's own pauses stay as they were.
void HostRun::enterBackground() {
  if (backgrounded_) return;
  backgrounded_ = true;
  app_->applicationDidEnterBackground();
  gw::Director::get().audio().pauseOutput();
}

void HostRun::enterForeground() {
  if (!backgrounded_) return;
  backgrounded_ = false;
  gw::Director::get().audio().resumeOutput();
  app_->applicationWillEnterForeground();
}

void HostRun::backKey() {
  if (panel_.isOpen()) {
    panel_.close();
    return;
  }
  gw::Director::get().dispatchBackKey();
}

void HostRun::openPanel() {
  if (panel_.isOpen()) return;
  // Fingers already on the game let go there; from now on every touch is the panel's.
  input_.cancelAll();
  panel_.open();
}

void HostRun::leaveGame() {
  gw::log("Host: leaving the game");
  quit_ = true;
}

void HostRun::handBack() {
  demo_playing_ = false;
  gw::log("Demo: the player takes over");
  input_.cancelAll();
  if (script_) next_command_ = script_->commands.size();
}

void HostRun::noteRoom() {
  const gw::DumpSource* source = gw::findDumpSource(gw::Director::get().runningScene());
  std::string room = source ? source->sceneName() : "";
  if (room == demo_room_) return;
  demo_room_ = room;
  if (!demo_playing_) return;
  gw::log("Demo: %s", room.c_str());
  demo_progress_.reached(room);
}

void HostRun::endDemo() {
  if (demo_progress_.complete()) {
    gw::log("Demo: the whole game was played");
    return;
  }
  demo_failed_ = true;
  const std::string& last = demo_progress_.lastReached();
  gw::logError("Demo: stopped in %s without reaching %s", last.empty() ? "no room" : last.c_str(),
               demo_progress_.nextRoom().c_str());
}

void HostRun::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The touch or key that stops a demo only stops it; the next one plays.
    if (demo_playing_ && EventRouter::isPlayerInput(e)) {
      handBack();
      continue;
    }
    events_->handle(e);
  }
}

void HostRun::runCommand(const ScriptCommand& c, unsigned frame) {
  gw::Director& director = gw::Director::get();
  gw::Vec2 view = director.convertToUI(c.point);
  bool ok = true;
  switch (c.kind) {
    case ScriptCommand::Kind::kDown:
      ok = input_.down(c.finger, view);
      break;
    case ScriptCommand::Kind::kMove:
      ok = input_.move(c.finger, view);
      break;
    case ScriptCommand::Kind::kUp:
      ok = input_.up(c.finger, view);
      break;
    case ScriptCommand::Kind::kBack:
      backKey();
      break;
    case ScriptCommand::Kind::kBackground:
      enterBackground();
      break;
    case ScriptCommand::Kind::kForeground:
      enterForeground();
      break;
    case ScriptCommand::Kind::kDump:
      writeDump(c.path, frame, panel_);
      break;
    case ScriptCommand::Kind::kScreenshot:
      break;  // taken while the frame was drawn
  }
  if (!ok) gw::logError("script line %d: finger %d is held by the mouse or a real finger", c.line, c.finger);
}

std::span<const ScriptCommand> HostRun::commandsAt(unsigned frame) const {
  if (!script_) return {};
  std::span<const ScriptCommand> rest = std::span(script_->commands).subspan(next_command_);
  auto after =
      std::find_if(rest.begin(), rest.end(), [frame](const ScriptCommand& c) { return c.frame != frame; });
  return rest.first(static_cast<size_t>(after - rest.begin()));
}

void HostRun::runCommands(std::span<const ScriptCommand> due, unsigned frame) {
  for (const ScriptCommand& c : due) runCommand(c, frame);
  next_command_ += due.size();
  if (demo_playing_ && next_command_ == script_->commands.size()) {
    demo_playing_ = false;
    endDemo();
  }
}

int HostRun::launch() {
  gw::Director::get().setDrawHook([this](gw::Scene* scene) {
    output_->drawFrame(scene, panel_.root(), frame_shots_);
    frame_shots_.clear();
  });
  registerDesktopHost([this] { openPanel(); });
  demo_playing_ = options_.demo && script_.has_value();
  app_.emplace(options_.scene);
  int code = app_->applicationDidFinishLaunching() ? 0 : 1;
  ticks_per_second_ = SDL_GetPerformanceFrequency();
  last_frame_start_ = SDL_GetPerformanceCounter();
  return code;
}

float HostRun::frameDelta(unsigned frame, Uint64 start) {
  Uint64 last = std::exchange(last_frame_start_, start);
  if (options_.headless) return kHeadlessFrame;
  if (frame == 0) return static_cast<float>(gw::Director::get().animationInterval());
  float dt = static_cast<float>(static_cast<double>(start - last) / static_cast<double>(ticks_per_second_));
  return std::min(dt, 0.25f);
}

void HostRun::waitForNextFrame(Uint64 start) const {
  if (options_.headless) return;
  double spent =
      static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(ticks_per_second_);
  double wait = gw::Director::get().animationInterval() - spent;
#ifdef __EMSCRIPTEN__
  // The page draws and takes input only while the loop sleeps: it sleeps every frame.
  emscripten_sleep(wait > 0 ? static_cast<unsigned>(wait * 1000) : 0);
#else
  if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
#endif
}

bool HostRun::playFrame(unsigned frame) {
  gw::Director& director = gw::Director::get();
  Uint64 start = SDL_GetPerformanceCounter();
  pumpEvents();
  std::span<const ScriptCommand> due = commandsAt(frame);
  frame_shots_.clear();
  for (const ScriptCommand& c : due)
    if (c.kind == ScriptCommand::Kind::kScreenshot) frame_shots_.push_back(c.path);
  float dt = frameDelta(frame, start);
  panel_.update(dt);
  director.step(dt);
  if (options_.demo) noteRoom();
  // Nothing was drawn (loop stopped, no scene): show what the window holds now.
  if (!frame_shots_.empty()) {
    output_->drawFrame(director.runningScene(), panel_.root(), frame_shots_);
    frame_shots_.clear();
  }
  runCommands(due, frame);
  if (!options_.frame_times.empty()) frame_times_.frameEnded();
  if (director.hasEnded() && !director.runningScene()) return false;
  waitForNextFrame(start);
  return true;
}

int HostRun::finish(int code) {
  if (demo_playing_) {
    demo_playing_ = false;
    endDemo();
  }
  if (demo_failed_ && code == 0) code = 1;
  if (!options_.frame_times.empty() && !frame_times_.write(options_.frame_times) && code == 0) code = 1;
  if (script_ && next_command_ < script_->commands.size()) {
    const ScriptCommand& first = script_->commands[next_command_];
    gw::logError("script: %zu command(s) from line %d on come after the last frame and did not run",
                 script_->commands.size() - next_command_, first.line);
  }
  return code;
}

void HostRun::shutDown() {
  gw::Director& director = gw::Director::get();
  panel_.close();
  input_.dropAll();
  director.reset();
  // The mixer goes before SDL itself does, not at static destruction after SDL_Quit.
  director.audio().close();
  unregisterDesktopHost();
  app_.reset();
  output_.reset();
  sdl_renderer_.reset();
  window_.reset();
}

int HostRun::run() {
  if (!openWindow()) return 1;
  int code = launch();
  std::optional<unsigned> limit = frameLimit();
  for (unsigned frame = 0; code == 0 && !quit_ && (!limit || frame < *limit); ++frame)
    if (!playFrame(frame)) break;
  code = finish(code);
  shutDown();
  return code;
}

/// Names the game to the desktop: the sound server's application name, the X11 window class the installed
/// .desktop file's StartupWMClass matches, and the Wayland app id, which is that file's name. The player's
/// environment still wins.
void nameTheApplication() {
  SDL_SetHint(SDL_HINT_APP_NAME, "Grinwell");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Grinwell");
  setenv("SDL_VIDEO_X11_WMCLASS", "grinwell", 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "com.orvane.grinwell", 0);
}

/// Finds the asset pack (unless --assets named one) and checks it; false after one error line, shown in a
/// message box too when the run has a window.
bool findThePack(HostOptions& o) {
  std::string error, shown;
  if (!o.assets.empty()) {
#ifndef __EMSCRIPTEN__
    std::string why;
    if (!isUsablePack(o.assets, why)) {
      error = "--assets " + o.assets + ": not a usable asset pack (" + why + ")";
      shown = "Grinwell cannot start: " + error;
    }
#endif
  } else {
    DataLookup found = findDataFolder(processDataCandidates());
    if (found.folder.empty()) {
      error = found.error;
      // The message box does not wrap lines: one place a line.
      shown = "Grinwell cannot start: it has no usable asset pack.\n\nLooked in:\n";
      for (const std::string& place : found.places) shown += "  " + place + "\n";
      shown += std::string("\n") + kDataHint + ".";
    } else {
      gw::FileUtils::setAssetDirectory(found.folder + "/assets");
      o.data_dir = found.folder;
    }
  }
  if (error.empty()) return true;
  gw::logError("%s", error.c_str());
  // Started from a menu, nobody reads the terminal.
  if (!o.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Grinwell", shown.c_str(), nullptr);
  return false;
}

/// Applies the options that set process-wide values; false when one cannot be applied.
bool applyOptions(const HostOptions& o) {
  if (!o.log_file.empty() && !gw::setLogFile(o.log_file)) {
    std::fprintf(stderr, "--log: cannot open %s\n", o.log_file.c_str());
    return false;
  }
  if (o.seed) gw::seedRandom(*o.seed);
  if (!o.assets.empty()) gw::FileUtils::setAssetDirectory(o.assets);
  if (!o.writable.empty()) gw::FileUtils::setWritablePath(o.writable);
  HostSettings& settings = hostSettings();
  settings.headless = o.headless;
  settings.scene = o.scene;
  settings.audio_log = o.audio_log;
  settings.particle_file = o.particle_file;
  if (o.character) {
    settings.character = *o.character;
    Which_Character = *o.character;
  }
  if (o.headless) {
    // Offscreen GL and no sound card, whatever the environment says.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    gw::useVirtualClock(0);
  }
  return true;
}

/// The tour of the whole game; headless, with a screenshot of each room in a folder it names.
std::optional<Script> demoScript(bool headless) {
  std::string shots;
  if (headless) {
    shots = gw::FileUtils::writablePath() + "demo";
    std::error_code ec;
    std::filesystem::create_directories(shots, ec);
    if (ec) {
      gw::logError("Demo: cannot make the screenshot folder %s: %s", shots.c_str(), ec.message().c_str());
      return std::nullopt;
    }
    gw::log("Demo: screenshots of each room go to %s", shots.c_str());
  }
  std::string error;
  std::optional<Script> script = parseScript(tour::wholeGameScript(shots), "demo", error);
  if (!script) gw::logError("%s", error.c_str());
  return script;
}

}  // namespace

int runHost(int argc, char** argv) {
  HostOptions options;
  if (std::optional<int> exit = parseHostOptions(argc, argv, options)) return *exit;
  returnLargeBlocksWhenFreed();
  gw::Director::get();  // the frame's autorelease pool exists from here on
  nameTheApplication();
  if (!applyOptions(options)) return 2;
  if (!findThePack(options)) return 1;
  // A run killed mid-save left its temporary behind: the fourth room's picture or a kept drawing.
  gw::FileUtils::removeStaleTemporaries();
  gw::FileUtils::removeStaleTemporaries(writable_files::kDrawingsFolder);
  std::optional<Script> script;
  if (!options.script.empty()) {
    std::string error;
    script = loadScript(options.script, error);
    if (!script) {
      gw::logError("%s", error.c_str());
      return 2;
    }
  }
  if (options.demo) {
    if (script) {
      gw::logError("--demo plays its own script; leave out --script");
      return 2;
    }
    script = demoScript(options.headless);
    if (!script) return 1;
  }
  registerScenes();
  registerShowcase();
  if (!options.particle_file.empty()) registerParticleViewer(options.particle_file, !options.headless);
  // SDL outlives every service and the run, so each closes its part while SDL is still up.
  SdlSession sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!sdl.ok()) {
    gw::logError("cannot start SDL: %s", SDL_GetError());
    return 1;
  }
  if (!startServices(hostSettings())) return 1;
  int code = HostRun(options, std::move(script)).run();
  stopServices();
  return code;
}

}  // namespace grinwell

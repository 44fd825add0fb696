// Director: the one process-wide engine object. It owns the scheduler, the
// action manager, the touch dispatcher and the frame's autorelease pool, runs
// the scene stack and steps frames.
//
// Frame order (step): scheduler update (actions first, then per-frame updates,
// then timers) → pending scene change (old scene leaves and is released, new
// one enters) → pictures decoded in the background uploaded → draw →
// prefetches held for the drawing started → music asked for taken in (from
// the second frame on) → autorelease pool drained. Input is dispatched by the
// host before step. A replacement asked for during a frame shows from the next.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/scheduler/scheduler.h"

namespace gw {

class Layer;
class Renderer;
class Scene;
class SpriteFrameCache;
class TextureCache;

enum class ResolutionPolicy { kShowAll, kExactFit, kNoBorder };

class Director {
 public:
  /// The director (created on first use; reset() brings it back to the start state).
  static Director& get();

  Scheduler& scheduler() { return *scheduler_; }
  ActionManager& actionManager() { return *action_manager_; }
  TouchDispatcher& touchDispatcher() { return *touch_dispatcher_; }
  /// The audio module (music and effects); reset() stops its sounds, the device stays open.
  AudioEngine& audio() { return *audio_; }
  /// The texture cache (one texture per image file).
  TextureCache& textureCache() { return *texture_cache_; }
  /// The sprite-frame cache (frames by name).
  SpriteFrameCache& spriteFrameCache() { return *sprite_frame_cache_; }
  /// What the tree draws through (set by the host; null = no drawing, textures keep only their sizes).
  Renderer* renderer() const { return renderer_; }
  /// Gives the director the renderer (not owned; its owner sets null before it goes) and hands it on to the
  /// texture cache, with the window's viewport and the cache for the renderer.
  void setRenderer(Renderer* renderer);

  // --- window and design space ---------------------------------------------
  /// Size of the view in pixels (the window's drawable size).
  Size viewSize() const { return view_size_; }
  void setViewSize(Size size);
  /// Sets the logical size scenes lay out in, and how it fits the view.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  /// The logical window size scenes see (the design size once set).
  Size winSize() const { return win_size_; }
  /// View pixel (y down) → engine point (design space, y up).
  Vec2 convertToGL(Vec2 view_point) const;
  /// Engine point → view pixel.
  Vec2 convertToUI(Vec2 gl_point) const;
  /// The design area's rectangle in view pixels (x, y of its top-left corner).
  Rect viewportRect() const;
  /// Sets the 2D projection (the only one we have; kept for the start sequence).
  void setProjection2D() {}

  // --- scenes ----------------------------------------------------------------
  /// Runs the first scene.
  void runWithScene(Scene* scene);
  /// Replaces the running scene from the next frame. One change per frame: while a change is
  /// pending, a further replace is ignored (two fingers on one button build no second scene run).
  void replaceScene(Scene* scene);
  /// Whether a scene change has been asked for and not yet made (it happens at the frame's end).
  bool sceneChangePending() const { return next_ != nullptr; }
  /// Pushes a scene on the stack; it runs from the next frame.
  void pushScene(Scene* scene);
  /// Pops the running scene; the one below runs from the next frame (popping the last ends).
  void popScene();
  /// Pops down to the bottom scene of the stack.
  void popToRootScene();
  /// The scene running now (the old one until a pending change happens).
  Scene* runningScene() const { return running_.get(); }
  /// Ends scene management: the stack is emptied at the next frame.
  void end();
  bool hasEnded() const { return ended_; }

  // --- frame loop -------------------------------------------------------------
  /// One frame of dt seconds.
  void step(float dt);
  /// Pauses frame updates (drawing goes on).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  /// Stops / restarts the frame loop (background / foreground).
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  void setAnimationInterval(double seconds) { animation_interval_ = seconds; }
  double animationInterval() const { return animation_interval_; }
  /// Frames stepped so far.
  unsigned frameCount() const { return frames_; }
  /// What draws the running scene (set by the host; none = nothing drawn).
  void setDrawHook(std::function<void(Scene*)> hook) { draw_hook_ = std::move(hook); }

  // --- back key --------------------------------------------------------------
  void addBackKeyHandler(Layer* layer);
  void removeBackKeyHandler(Layer* layer);
  /// Delivers the back key to every layer that enabled it.
  void dispatchBackKey();

  /// Drops every scene, handler, timer, action, cached texture and frame (the start state; for tests and
  /// exit).
  void reset();

 private:
  Director();
  ~Director();
  void applyPendingScene();
  void updateWinSize();
  /// Hands the renderer the window's viewport and design size.
  void handWindowView();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> action_manager_;
  std::unique_ptr<TouchDispatcher> touch_dispatcher_;
  std::unique_ptr<AudioEngine> audio_;
  std::unique_ptr<AutoreleasePool> pool_;
  std::unique_ptr<TextureCache> texture_cache_;
  std::unique_ptr<SpriteFrameCache> sprite_frame_cache_;
  Renderer* renderer_ = nullptr;
  RefPtr<Scene> running_;
  RefPtr<Scene> next_;
  std::vector<RefPtr<Scene>> stack_;
  std::vector<Layer*> back_key_handlers_;
  std::function<void(Scene*)> draw_hook_;
  Size view_size_{768, 1024};
  Size design_size_{0, 0};
  ResolutionPolicy policy_ = ResolutionPolicy::kShowAll;
  Size win_size_{768, 1024};
  double animation_interval_ = 1.0 / 60;
  unsigned frames_ = 0;
  bool paused_ = false;
  bool animating_ = true;
  bool ended_ = false;
  bool pop_pending_ = false;
};

}  // namespace gw

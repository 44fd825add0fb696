/*
 * Runs the game's frame: it owns the engine's services, maps the design space onto the view and
 * keeps the stack of scenes. Scene calls only change stack_ and note the wanted scene in next_ or
 * set ended_; applyPendingScene() makes the switch once per step(), after timers and actions have
 * run. A scene can thus replace itself from its own callback without being destroyed under it, as
 * running_ holds it until then. reset() takes the running scene down first and then empties or
 * replaces the services.
 */
#include "engine/platform/director.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace gw {

Director& Director::get() {
  // Never destroyed: nodes call back into it while they die at exit.
  static Director* director = new Director();
  return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      action_manager_(std::make_unique<ActionManager>()),
      touch_dispatcher_(std::make_unique<TouchDispatcher>()),
      audio_(std::make_unique<AudioEngine>()),
      pool_(std::make_unique<AutoreleasePool>()),
      texture_cache_(std::make_unique<TextureCache>(&FileUtils::fullPathForFilename)),
      sprite_frame_cache_(std::make_unique<SpriteFrameCache>()) {}

Director::~Director() = default;

// --- window and design space -------------------------------------------------

void Director::setViewSize(Size size) {
  view_size_ = size;
  updateWinSize();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  design_size_ = {width, height};
  policy_ = policy;
  updateWinSize();
}

void Director::updateWinSize() {
  // Without a design width, one point equals one view unit.
  win_size_ = design_size_.width > 0 ? design_size_ : view_size_;
  handWindowView();
}

void Director::setRenderer(Renderer* renderer) {
  renderer_ = renderer;
  texture_cache_->setRenderer(renderer);
  if (renderer) renderer->setTextureCache(texture_cache_.get());
  // Sizes set before there was a renderer were not passed on, so they are handed over now.
  handWindowView();
}

void Director::handWindowView() {
  if (renderer_) renderer_->setWindowView(viewportRect(), win_size_);
}

// Example: a 400×300 design in a 1000×600 view has scales 2.5 and 2. kShowAll takes 2, giving
// 800×600 at (100, 0) with bars at the sides; kNoBorder takes 2.5, giving 1000×750 at (0, -75),
// cut at top and bottom; kExactFit stretches to the whole view.
Rect Director::viewportRect() const {
  if (design_size_.width <= 0 || design_size_.height <= 0) return {0, 0, view_size_.width, view_size_.height};
  float sx = view_size_.width / design_size_.width;
  float sy = view_size_.height / design_size_.height;
  switch (policy_) {
    case ResolutionPolicy::kExactFit:
      return {0, 0, view_size_.width, view_size_.height};
    case ResolutionPolicy::kNoBorder:
      sx = sy = std::max(sx, sy);
      break;
    case ResolutionPolicy::kShowAll:
      sx = sy = std::min(sx, sy);
      break;
  }
  float w = design_size_.width * sx, h = design_size_.height * sy;
  return {(view_size_.width - w) / 2, (view_size_.height - h) / 2, w, h};
}

// Takes off the viewport's offset and scale, then turns y upwards. In the 400×300 kShowAll
// example, view point (500, 300) becomes (200, 150), the centre. Both sizes must be nonzero, as
// they are divided by.
Vec2 Director::convertToGL(Vec2 view_point) const {
  Rect vp = viewportRect();
  float sx = vp.size.width / win_size_.width, sy = vp.size.height / win_size_.height;
  return {(view_point.x - vp.origin.x) / sx, win_size_.height - (view_point.y - vp.origin.y) / sy};
}

Vec2 Director::convertToUI(Vec2 gl_point) const {
  Rect vp = viewportRect();
  float sx = vp.size.width / win_size_.width, sy = vp.size.height / win_size_.height;
  return {vp.origin.x + gl_point.x * sx, vp.origin.y + (win_size_.height - gl_point.y) * sy};
}

// --- scenes ------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
  // After end(), running_ stays set until the next switch, so a new run is ignored until then.
  if (!scene || running_ || next_) return;
  stack_.assign(1, RefPtr<Scene>(scene));
  next_ = scene;
  ended_ = false;
}

void Director::replaceScene(Scene* scene) {
  // The first replacement in a frame wins; later ones are ignored while it is pending.
  if (!scene || next_) return;
  if (stack_.empty()) {
    runWithScene(scene);
    return;
  }
  stack_.back() = scene;
  next_ = scene;
}

void Director::pushScene(Scene* scene) {
  if (!scene) return;
  stack_.emplace_back(scene);
  // Here the last call wins: of two scenes pushed in one frame only the second enters, and the
  // first waits on the stack until a pop reaches it.
  next_ = scene;
}

void Director::popScene() {
  if (stack_.empty()) return;
  stack_.pop_back();
  if (stack_.empty()) {
    end();
  } else {
    next_ = stack_.back();
  }
}

void Director::popToRootScene() {
  if (stack_.size() <= 1) return;
  stack_.resize(1);
  next_ = stack_.front();
}

void Director::end() {
  ended_ = true;
  stack_.clear();
  next_.reset();
}

void Director::applyPendingScene() {
  if (ended_ && running_) {
    running_->onExit();
    running_->cleanup();
    running_.reset();
    return;
  }
  if (!next_) return;
  RefPtr<Scene> old = running_;
  RefPtr<Scene> incoming = next_;
  // Emptied before the hooks run, so a scene change asked for in onExit() or onEnter() is kept for
  // the next frame.
  next_.reset();
  // A push and a pop within one frame lead back to the running scene, which then neither exits nor
  // enters.
  if (old == incoming) return;
  if (old) {
    old->onExit();
    // A scene still on the stack (pushed over) keeps its timers for when it comes back.
    bool kept = std::any_of(stack_.begin(), stack_.end(), [&](const RefPtr<Scene>& s) { return s == old; });
    if (!kept) old->cleanup();
  }
  running_ = incoming;
  old.reset();  // the replaced scene and everything it owns die here
  running_->onEnter();
  running_->onEnterTransitionDidFinish();
}

// --- frame loop --------------------------------------------------------------

void Director::step(float dt) {
  if (!animating_) return;
  // dt is in seconds and the clock in milliseconds: 0.25 advances it by 250. This happens while
  // paused too.
  if (clockIsVirtual()) advanceClock(dt * 1000.0);
  // Pausing stops actions and timers only; scenes still change and are drawn.
  if (!paused_) {
    action_manager_->update(dt);
    scheduler_->update(dt);
  }
  applyPendingScene();
  texture_cache_->pictureWriter().reportFinished();
  texture_cache_->uploadFinishedLoads();
  texture_cache_->uploadPrefetchedAhead();
  if (draw_hook_ && running_) draw_hook_(running_.get());
  texture_cache_->frameDrawn();
  // The first frame goes out before the sound device opens and music decodes.
  if (frames_ > 0) audio().pollMusic();
  // Comes after drawing, so objects autoreleased during the frame last until its end.
  pool_->drain();
  ++frames_;
}

void Director::pause() {
  paused_ = true;
}
void Director::resume() {
  paused_ = false;
}

// --- back key ----------------------------------------------------------------

void Director::addBackKeyHandler(Layer* layer) {
  // A layer is registered once at most and held by a plain pointer, so it must be removed before
  // it dies.
  if (std::find(back_key_handlers_.begin(), back_key_handlers_.end(), layer) == back_key_handlers_.end())
    back_key_handlers_.push_back(layer);
}

void Director::removeBackKeyHandler(Layer* layer) {
  std::erase(back_key_handlers_, layer);
}

void Director::dispatchBackKey() {
  // A handler may remove itself or others; deliver to those still registered.
  std::vector<Layer*> handlers = back_key_handlers_;
  for (Layer* layer : handlers) {
    if (std::find(back_key_handlers_.begin(), back_key_handlers_.end(), layer) == back_key_handlers_.end())
      continue;
    // Holds the layer through its own callback, which may drop the last other reference.
    RefPtr<Layer> keep(layer);
    layer->keyBackClicked();
  }
}

void Director::reset() {
  if (running_) {
    running_->onExit();
    running_->cleanup();
  }
  running_.reset();
  next_.reset();
  stack_.clear();
  // Objects freed here may still call the scheduler and action manager, which are replaced only
  // further down.
  pool_->drain();
  back_key_handlers_.clear();
  touch_dispatcher_->removeAllDelegates();
  audio_->reset();
  sprite_frame_cache_->removeAllSpriteFrames();
  // Pending picture and loading work is finished before the textures are dropped. The renderer,
  // view size and design size stay as they are.
  texture_cache_->waitForPicture();
  texture_cache_->finishAllLoading();
  texture_cache_->removeAllTextures();
  texture_cache_->cancelPrefetches();
  scheduler_ = std::make_unique<Scheduler>();
  action_manager_ = std::make_unique<ActionManager>();
  paused_ = false;
  animating_ = true;
  ended_ = false;
  frames_ = 0;
  draw_hook_ = nullptr;
}

}  // namespace gw

/*
 * Passes scene changes and run control to the director, wrapping the new scene in a transition
 * when one is asked for.
 */
#include "toolkit/KelNavigation.h"

#include "engine/platform/director.h"
#include "toolkit/KelTransitionScene.h"

void KelNavigation::presentView(gw::Scene* scene) {
  gw::Director::get().replaceScene(scene);
}

void KelNavigation::presentView(gw::Scene* scene, int transition, float duration) {
  // Both ends are included: 0 and 33 pass, while -1 and 34 return without any change.
  if (!scene || transition < CrossFade || transition > ZoomFlipVertical) return;
  gw::Director& director = gw::Director::get();
  // With no running scene there is nothing to animate from, so the new one is set directly.
  if (!director.runningScene()) {
    director.replaceScene(scene);
    return;
  }
  if (KelTransitionScene* t = KelTransitionScene::create(transition, duration, scene))
    director.replaceScene(t);
}

void KelNavigation::pushView(gw::Scene* scene) {
  gw::Director::get().pushScene(scene);
}
void KelNavigation::popView() {
  gw::Director::get().popScene();
}
void KelNavigation::popToRootView() {
  gw::Director::get().popToRootScene();
}
void KelNavigation::end() {
  gw::Director::get().end();
}
void KelNavigation::pause() {
  gw::Director::get().pause();
}
void KelNavigation::resume() {
  gw::Director::get().resume();
}

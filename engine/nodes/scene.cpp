/*
 * Sizes a root node to the Director's window as it is when init() runs.
 */
#include "engine/nodes/scene.h"

#include "engine/platform/director.h"

namespace gw {

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::get().winSize());
  return true;
}

}  // namespace gw

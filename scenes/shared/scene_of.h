// The pair of static builders every scene class offers. A scene class derives
// from SceneOf<itself, its layer class> in place of the layer class and gets
// create() and scene(); the layer class's constructors stay usable.
#pragma once

#include "engine/base/ref.h"
#include "engine/nodes/scene.h"

namespace stage {

template <class Room, class Base>
class SceneOf : public Base {
 public:
  /// A new engine scene holding a new layer (autoreleased).
  static gw::Scene* scene() {
    gw::Scene* scene = gw::Scene::create();
    if (Room* layer = create()) scene->addChild(layer);
    return scene;
  }
  /// A new layer (autoreleased), or null when it cannot be built.
  static Room* create() { return gw::makeAutoreleased<Room>(); }

 protected:
  using Base::Base;
  ~SceneOf() override = default;
};

}  // namespace stage

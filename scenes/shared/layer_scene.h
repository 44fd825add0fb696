// The two static makers every scene layer has: create() builds the layer, and
// scene() wraps a new one in a new engine scene. A layer's own create() and
// scene() forward here.
#pragma once

#include "engine/base/ref.h"
#include "engine/nodes/scene.h"

namespace stage {

/// A new Layer (autoreleased), or null when its init fails.
template <class Layer>
Layer* createLayer() {
  return gw::makeAutoreleased<Layer>();
}

/// A new engine scene (autoreleased) holding a new Layer, or empty when the layer cannot be built.
template <class Layer>
gw::Scene* sceneWith() {
  gw::Scene* scene = gw::Scene::create();
  if (Layer* layer = createLayer<Layer>()) scene->addChild(layer);
  return scene;
}

}  // namespace stage

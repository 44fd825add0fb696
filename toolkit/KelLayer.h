// KelLayer: plain and colour layers made and attached in one call.
#pragma once

#include "engine/nodes/layer.h"
#include "toolkit/KelNodeOps.h"

struct KelLayer : KelNodeOps<gw::Layer> {
  /// An empty layer added to the parent.
  static gw::Layer* layerAdd(gw::Node* parent);
  /// A colour layer (channels 0-255) added to the parent.
  static gw::Layer* layerAdd(gw::Node* parent, int r, int g, int b, int a);
  /// The same with the content size set to width × height.
  static gw::Layer* layerAdd(gw::Node* parent, int r, int g, int b, int a, float width, float height);
  /// Sets the content size.
  static void applyContentSize(gw::Layer* layer, float width, float height) {
    if (layer) layer->setContentSize({width, height});
  }
  /// Whether the layer receives touches.
  static bool checkTouchEnabled(const gw::Layer* layer) { return layer && layer->isTouchEnabled(); }
};

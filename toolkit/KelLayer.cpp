/*
 * Makes plain or coloured layers and attaches them when a parent is given.
 */
#include "toolkit/KelLayer.h"

#include "engine/nodes/layer_color.h"

gw::Layer* KelLayer::layerAdd(gw::Node* parent) {
  gw::Layer* layer = gw::Layer::create();
  if (layer && parent) parent->addChild(layer);
  return layer;
}

gw::Layer* KelLayer::layerAdd(gw::Node* parent, int r, int g, int b, int a) {
  // Each channel is cut to eight bits, so 255 stays 255 but 256 becomes 0.
  gw::Color4B colour{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                     static_cast<uint8_t>(a)};
  gw::Layer* layer = gw::LayerColor::create(colour);
  if (layer && parent) parent->addChild(layer);
  return layer;
}

gw::Layer* KelLayer::layerAdd(gw::Node* parent, int r, int g, int b, int a, float width, float height) {
  // The layer is already attached to the parent when its size is set.
  gw::Layer* layer = layerAdd(parent, r, g, b, a);
  if (layer) layer->setContentSize({width, height});
  return layer;
}

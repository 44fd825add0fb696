// Building blocks the rooms and the patient share: sprites placed in
// design units and stretched to the window, sprites that never go missing, and
// timers keyed by name on the scene layer.
#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"

namespace gw {
class Node;
class Sprite;
}  // namespace gw

namespace stage {

/// A sprite showing the file; when the image cannot be loaded (the engine logs
/// the error), an empty sprite that draws nothing, so callers never get null.
gw::Sprite* sprite(const std::string& file);
/// sprite(file) added to parent at z with the tag, at the design position, stretched.
gw::Sprite* addSprite(gw::Node* parent, const std::string& file, gw::Vec2 design_position, int z = 0,
                      int tag = 0);
/// Stretches the node to the window: scale (W / 768, H / 1024).
void stretch(gw::Node* node);
/// Design position → engine position.
gw::Vec2 at(gw::Vec2 design_position);
/// Changes a sprite's picture to the file, keeping its texture rectangle.
void changeImage(gw::Sprite* sprite, const std::string& file);

/// Calls fn once after delay seconds under the key on target. A key that is
/// still pending keeps its time (one timer per key).
void once(gw::Node* target, const std::string& key, float delay, std::function<void()> fn);
/// Calls fn every interval seconds under the key on target (scheduling it again only changes the interval).
void every(gw::Node* target, const std::string& key, float interval, std::function<void()> fn);
/// Cancels the keyed timer.
void cancel(gw::Node* target, const std::string& key);
/// Whether the keyed timer is pending.
bool pending(gw::Node* target, const std::string& key);

}  // namespace stage

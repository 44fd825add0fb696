// A small scene that shows the engine at work (sprites, a menu, running
// actions), for looking at the engine alone (`--scene Showcase`).
#pragma once

namespace grinwell {

/// Registers the showcase with navigation (SceneId::kShowcase).
void registerShowcase();

}  // namespace grinwell

// A small scene that shows the engine at work (sprites, a menu, running
// actions); the host starts in it while the game has no title scene.
#pragma once

namespace grinwell {

/// Registers the showcase under the scene name "Showcase".
void registerShowcase();

}  // namespace grinwell

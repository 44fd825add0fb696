// The scenes of the game, made known to navigation by their ids. The host
// calls this once at start-up, before the first scene is built.
#pragma once

namespace grinwell {

/// Registers how every scene of the game (and the toolkit showcase) is built, and which pictures are decoded
/// ahead of the scenes that follow it (scene_pictures.h).
void registerScenes();

}  // namespace grinwell

// Which frames of a run draw their picture.
#pragma once

namespace grinwell {

enum class DrawMode {
  kAll,    // every frame (window runs always draw)
  kShots,  // only frames a screenshot reads (the headless default)
};

}  // namespace grinwell

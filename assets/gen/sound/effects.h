// The synthesised effects and the music loop, by file name.
#pragma once

#include <string>
#include <vector>

#include "sound/pcm.h"

namespace gen {

/// One sound of the pack: its file name and how to make it.
struct SoundRecipe {
  std::string name;
  Pcm (*make)();
};

/// Every effect of the pack.
const std::vector<SoundRecipe>& soundRecipes();
/// The gentle background music loop (stereo, about 24 s, seamless).
Pcm makeMusic();

}  // namespace gen

// The blend factors the engine names, with SDL's name for each: one table for
// SDL's blend modes and for the renderer's own GL path, so both draw a blend
// function the same way.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/base/color.h"

namespace gw {

struct BlendFactorName {
  uint32_t gl;  // the engine's factor (the GL enum)
  SDL_BlendFactor sdl;
};

inline constexpr BlendFactorName kBlendFactors[] = {
    {kZero, SDL_BLENDFACTOR_ZERO},          {kOne, SDL_BLENDFACTOR_ONE},
    {kSrcColor, SDL_BLENDFACTOR_SRC_COLOR}, {kOneMinusSrcColor, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR},
    {kSrcAlpha, SDL_BLENDFACTOR_SRC_ALPHA}, {kOneMinusSrcAlpha, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},
    {kDstAlpha, SDL_BLENDFACTOR_DST_ALPHA}, {kOneMinusDstAlpha, SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA},
    {kDstColor, SDL_BLENDFACTOR_DST_COLOR}, {kOneMinusDstColor, SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR},
};

/// The factor as drawn: a factor the table does not know draws as kOne.
constexpr const BlendFactorName& drawnBlendFactor(uint32_t factor) {
  for (const BlendFactorName& name : kBlendFactors)
    if (name.gl == factor) return name;
  return kBlendFactors[1];
}

}  // namespace gw

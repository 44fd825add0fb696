// Where the brushing room's germs stand: read by the room, which draws one of
// the layouts at random, and by the asset pack's preview, which shows each.
// Plain numbers, so neither reader needs the other's types. Design units
// (768 x 1024, y up), in the scene layer.
#pragma once

#include <array>

namespace germ_layouts {

struct Point {
  float x, y;
};

inline constexpr int kGermCount = 5;
/// The four layouts, chosen by a random number & 3; germ 1 to germ 5 each.
inline constexpr std::array<std::array<Point, kGermCount>, 4> kGermLayouts = {{
    {{{267.24f, 476.99f}, {244.33f, 405.23f}, {364.06f, 359.2f}, {490.82f, 386.22f}, {463.91f, 463.16f}}},
    {{{502.81f, 403.29f}, {406.96f, 364.17f}, {294.25f, 379.3f}, {240.33f, 456.02f}, {327.11f, 449.11f}}},
    {{{310.14f, 462.08f}, {455.92f, 464.02f}, {451.92f, 376.27f}, {304.2f, 376.27f}, {386, 403.29f}}},
    {{{336.18f, 422.09f}, {362.12f, 366.33f}, {506.81f, 395.29f}, {482.82f, 465.1f}, {233.31f, 460.99f}}},
}};

}  // namespace germ_layouts

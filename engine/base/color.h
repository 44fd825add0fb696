// Colours and blend functions.
#pragma once

#include <cstdint>

namespace gw {

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color4F&) const = default;
};

/// OpenGL blend factors, as property-list files and the blend-func API name them.
enum BlendFactor : uint32_t {
  kZero = 0,
  kOne = 1,
  kSrcColor = 0x0300,
  kOneMinusSrcColor = 0x0301,
  kSrcAlpha = 0x0302,
  kOneMinusSrcAlpha = 0x0303,
  kDstAlpha = 0x0304,
  kOneMinusDstAlpha = 0x0305,
  kDstColor = 0x0306,
  kOneMinusDstColor = 0x0307,
};

/// Source and destination factors of an additive blend equation.
struct BlendFunc {
  uint32_t src = kOne;
  uint32_t dst = kOneMinusSrcAlpha;
  constexpr bool operator==(const BlendFunc&) const = default;
  /// Normal drawing of premultiplied textures.
  static constexpr BlendFunc premultiplied() { return {kOne, kOneMinusSrcAlpha}; }
  /// Cuts alpha out of the destination (the studio's eraser).
  static constexpr BlendFunc eraser() { return {kZero, kOneMinusSrcAlpha}; }
};

}  // namespace gw

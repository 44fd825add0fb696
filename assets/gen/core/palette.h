// The one friendly palette every picture of the pack is drawn from.
#pragma once

namespace gen {

// Channels run from 0 to 1, the range cairo takes, so cartoonText can hand them straight to a
// gradient stop. There is no alpha here; opacity is passed separately where it is needed.
struct Rgb {
  double r, g, b;
  /// This colour mixed toward other by t (0 keeps it, 1 gives other).
  constexpr Rgb mix(Rgb o, double t) const {
    // Each channel moves in a straight line, and t is not clamped, so values outside 0 to 1
    // overshoot the two colours. For kOutline.light(0.5), red goes from 58/255 = 0.227 to 0.227 +
    // 0.773 * 0.5 = 0.614.
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
  }
  /// Lighter by t toward white.
  constexpr Rgb light(double t) const { return mix({1, 1, 1}, t); }
  /// Darker by t toward black.
  constexpr Rgb dark(double t) const { return mix({0, 0, 0}, t); }
};

/// Colour from 0-255 channels.
constexpr Rgb rgb255(int r, int g, int b) {
  // The divisor must be floating point, since integer division would turn every channel below 255
  // into 0. kSun, from 255, 205, 64, becomes about 1, 0.804, 0.251.
  return {r / 255.0, g / 255.0, b / 255.0};
}

namespace pal {
// inline constexpr gives the whole program one copy of each colour, computed at compile time, so
// no start-up order matters.
inline constexpr Rgb kOutline = rgb255(58, 36, 40);
inline constexpr Rgb kWhite = rgb255(255, 255, 255);
inline constexpr Rgb kCream = rgb255(255, 248, 231);
inline constexpr Rgb kSky = rgb255(142, 210, 245);
inline constexpr Rgb kSkyDeep = rgb255(72, 158, 222);
inline constexpr Rgb kMint = rgb255(122, 219, 190);
inline constexpr Rgb kTeal = rgb255(36, 166, 168);
inline constexpr Rgb kGrass = rgb255(126, 200, 80);
inline constexpr Rgb kLeaf = rgb255(62, 150, 64);
inline constexpr Rgb kSun = rgb255(255, 205, 64);
inline constexpr Rgb kGold = rgb255(246, 176, 36);
inline constexpr Rgb kOrange = rgb255(255, 140, 60);
inline constexpr Rgb kCoral = rgb255(255, 106, 106);
inline constexpr Rgb kRed = rgb255(226, 50, 60);
inline constexpr Rgb kBlood = rgb255(196, 22, 34);
inline constexpr Rgb kPink = rgb255(255, 150, 182);
inline constexpr Rgb kGum = rgb255(242, 120, 140);
inline constexpr Rgb kLip = rgb255(214, 74, 96);
inline constexpr Rgb kThroat = rgb255(120, 24, 44);
inline constexpr Rgb kTongue = rgb255(240, 104, 120);
inline constexpr Rgb kTooth = rgb255(255, 253, 240);
inline constexpr Rgb kToothShade = rgb255(222, 216, 196);
inline constexpr Rgb kPurple = rgb255(150, 100, 220);
inline constexpr Rgb kLilac = rgb255(196, 160, 240);
inline constexpr Rgb kBlue = rgb255(70, 120, 230);
inline constexpr Rgb kNavy = rgb255(40, 60, 120);
inline constexpr Rgb kSteel = rgb255(190, 204, 216);
inline constexpr Rgb kSteelDark = rgb255(120, 136, 152);
inline constexpr Rgb kBrown = rgb255(150, 96, 60);
inline constexpr Rgb kWood = rgb255(214, 160, 104);
inline constexpr Rgb kGrey = rgb255(150, 150, 160);
inline constexpr Rgb kDirt = rgb255(140, 110, 50);
inline constexpr Rgb kWater = rgb255(110, 190, 250);
inline constexpr Rgb kNight = rgb255(14, 12, 30);
}  // namespace pal

}  // namespace gen

// Fixed places, tags, files and colours of the drawing studio. Positions are
// design units (768 × 1024, y up).
#pragma once

#include <array>

#include "app/shell/writable_files.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/image.h"

namespace studio {

// Colour buttons: index 1 the eraser, 2 the rainbow pen, 3-24 pencils.
inline constexpr int kColourCount = 24;
inline constexpr int kEraser = 1;
inline constexpr int kMulticolour = 2;
/// Pencil colour of a colour index 3-24 (entries 0-2 unused).
inline constexpr std::array<gw::Color3B, kColourCount + 1> kColours = {{
    {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {235, 0, 0},     {89, 100, 0},
    {100, 150, 236}, {122, 0, 0},     {208, 28, 112},  {235, 138, 0},   {231, 182, 1},
    {227, 206, 100}, {0, 0, 0},       {120, 236, 50},  {32, 0, 236},    {30, 146, 146},
    {38, 170, 208},  {135, 36, 132},  {177, 0, 236},   {147, 40, 10},   {235, 36, 132},
    {185, 133, 57},  {222, 191, 163}, {230, 231, 131}, {122, 123, 124}, {38, 43, 26},
}};

inline constexpr int kBrushCount = 12;
inline constexpr int kStickerCount = 10;  // per set

// Button tags.
inline constexpr int kCategoryTag = 100;   // + category 1-5
inline constexpr int kBrushTag = 1000;     // + brush 1-12
inline constexpr int kColourTag = 2000;    // + colour index 1-24
inline constexpr int kButtonsTag = 3000;   // + first sticker set 1-10
inline constexpr int kStickersTag = 4000;  // + second sticker set 1-10
/// The n-th sticker placed (from 0) has this tag plus n.
inline constexpr int kFirstStickerTag = 999999;

// Categories of the bar.
inline constexpr int kColoursCategory = 1;
inline constexpr int kBrushesCategory = 2;
inline constexpr int kButtonsCategory = 3;
inline constexpr int kStickersCategory = 4;
inline constexpr int kClearCategory = 5;

// Places.
inline constexpr gw::Vec2 kCentre{384, 512};
inline constexpr gw::Vec2 kMainPanel{384, 64};
inline constexpr gw::Vec2 kPanelDown{384, 189};
inline constexpr float kPanelScaleX = 1.2f, kPanelScaleY = 1.15f;  // times the stretch scale
inline constexpr gw::Vec2 kHome{680, 720};
inline constexpr gw::Vec2 kStripOrigin{100, 190};
inline constexpr int kStripGap = 10;
inline constexpr gw::Vec2 kCategoryBar{384, 65};
inline constexpr float kCategoryGap = 35;
/// Where a new sticker glides to, and how long it takes.
inline constexpr gw::Vec2 kStickerRest{370, 450};
inline constexpr float kStickerGlide = 0.5f;
/// Where "clear" sends every sticker (engine units, far outside the screen).
inline constexpr gw::Vec2 kStickerAway{54665464.0f, 6.465466e9f};
/// Stickers do not follow a finger below this line (over the panels).
inline constexpr float kDragFloor = 310;
/// Pinched stickers stay between these uniform scales.
inline constexpr float kMinStickerScale = 0.5f, kMaxStickerScale = 1.5f;

// The colour buttons' hop.
inline constexpr float kHopTime = 0.15f;
inline constexpr float kHopRise = 25, kHopHeight = 15;

// Files.
/// What a kept drawing's temporary is named after while it is written (its number comes after).
inline constexpr const char* kDrawingTemporary = "drawing.png";
/// How a kept drawing is packed: the fast packing encodes it in a quarter of the time for a file about 6 %
/// larger, so the encoding started when the child stops is done before a quick tap on home.
inline constexpr gw::PngPacking kDrawingPacking = gw::PngPacking::kFast;
inline constexpr const char* kDefaultPicture = "Background_Drawing.png";
inline constexpr const char* kFirstBrush = "Main_Brush_1.png";
inline constexpr const char* kBrushFormat = "Main_Brush_%d.png";
inline constexpr const char* kCategoryFormat = "Mainpanel_%d_paint.png";
inline constexpr const char* kButtonsFormat = "Category1_Clip_Art_%d.png";
inline constexpr const char* kStickersFormat = "Category2_Clip_Art_%d.png";
inline constexpr const char* kEraserImage = "eraser.png";
inline constexpr const char* kMulticolourImage = "multicolor.png";
inline constexpr const char* kTintedPencil = "pencil-icon01.png";
inline constexpr const char* kPencilButton = "pencil-icon02.png";
inline constexpr const char* kMainPanelImage = "Mainpanel.png";
inline constexpr const char* kPanelDownImage = "panel_down.png";
inline constexpr const char* kHomeImage = "Setting_Home.png";
inline constexpr const char* kPickSound = "S_Scissor.m4a";

/// The first brush's tint until a colour is chosen.
inline constexpr gw::Color3B kStartBrushColour{255, 0, 0};

}  // namespace studio

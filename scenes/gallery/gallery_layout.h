// The gallery's pictures and numbers in one place: design units (768 x 1024,
// y up) unless said otherwise.
#pragma once

#include "engine/base/geometry.h"

namespace gallery {

inline constexpr const char* kBackground = "bg_ipad.png";
inline constexpr const char* kSparkles = "sparklesBackgroundAlways.plist";  // as on the title
inline constexpr const char* kFrameImage = "Gallery_Frame.png";  // 216 x 288, each thumbnail sits in one
inline constexpr const char* kEmptyImage = "Gallery_Empty.png";  // no drawing kept yet
inline constexpr const char* kBackImage = "Character_Back_BTN.png";
/// The title's button that leads here.
inline constexpr const char* kTitleButtonImage = "Gallery_Button.png";
inline constexpr gw::Vec2 kTitleButtonAt{150, 193};

inline constexpr gw::Vec2 kBackAt{90, 940};
inline constexpr gw::Vec2 kEmptyAt{414, 500};
/// The strip of thumbnails: one row through this height, three frames a page (3 × (216 + 40) = 768).
inline constexpr float kStripY = 500;
inline constexpr int kStripGap = 40;
inline constexpr int kPerPage = 3;
/// A drag longer than this turns the page (in its direction).
inline constexpr float kPageTurn = 40;
inline constexpr float kPageMoveSeconds = 0.2f;

/// A thumbnail's pixels (3:4, as the drawings) and its centre in the frame's own coordinates.
inline constexpr int kThumbWidth = 174;
inline constexpr int kThumbHeight = 232;
inline constexpr gw::Vec2 kThumbCentre{106, 146};
/// Thumbnails are made for the pages this far on either side of the one shown, and dropped (with their
/// frames hidden) beyond kKeepPages.
inline constexpr int kMakePages = 1;
inline constexpr int kKeepPages = 2;
/// Threads making them: a page's worth at once.
inline constexpr int kThumbWorkers = 3;

/// The drawing opened whole covers this much of the screen's height, over a shade.
inline constexpr float kWholeHeight = 0.86f;
inline constexpr int kShadeOpacity = 200;
inline constexpr int kWholeZ = 50;
inline constexpr int kBackZ = 60;

}  // namespace gallery

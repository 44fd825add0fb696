// The window a player gets without --window: the game's 3:4 portrait at most
// 90 % of the usable height of the display (and never wider than it), centred
// with its title bar on screen; the icon and title come from the pack.
#pragma once

#include <SDL.h>

namespace grinwell {

struct WindowFit {
  int width = 0, height = 0;
};

/// The largest 3:4 window within 90 % of the usable height and within the usable width.
WindowFit fitPortrait(int usable_w, int usable_h);
/// Size for the display the window would open on (768 x 1024 when the display cannot be asked).
WindowFit defaultWindowSize();
/// Centres the window in its display's usable area, moved down far enough for its title bar.
void placeInUsableArea(SDL_Window* window);
/// Gives the window the pack's patient picture as its icon (an error line when it cannot be read).
void setPackIcon(SDL_Window* window);
/// Switches between a window and the whole screen (the game keeps its shape, with bars beside it).
void toggleFullscreen(SDL_Window* window);

}  // namespace grinwell

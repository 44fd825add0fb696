// The window a player gets without --window: the game's 3:4 portrait at most
// 90 % of the usable height of the display (and never wider than it), centred
// with its title bar on screen, with the application's icon.
#pragma once

#include <SDL.h>

#include <string>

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
/// Gives the window the application's icon from the data folder (host/data_dirs.h), or the pack's patient
/// picture when it has none or none was looked for (an error line when neither can be read).
void setWindowIcon(SDL_Window* window, const std::string& data_dir);
/// Switches between a window and the whole screen (the game keeps its shape, with bars beside it).
void toggleFullscreen(SDL_Window* window);

}  // namespace grinwell

// Input scripts: a run of touches, keys and captures placed on exact frames.
//
// Lines (design coordinates, y up; finger id optional, default 0; '#' starts a
// comment; blank lines are ignored):
//   wait N                        move the cursor N frames on
//   down X Y [ID] / move X Y [ID] / up X Y [ID]
//   tap X Y [ID]                  down at the cursor, up one frame later
//   drag X1 Y1 X2 Y2 K [ID]       down at (X1, Y1); K moves, one a frame, the k-th at k/K of the way;
//                                 up at (X2, Y2) one frame after the last move
//   back | background | foreground
//   screenshot PATH               PNG of the frame as shown
//   dump PATH                     JSON of the running scene
//
// Timing. Frames are numbered from 0; in frame 0 the first scene enters. The
// cursor starts at 0. Every command at cursor F runs after frame F has been
// drawn and before frame F+1's update, in file order; so input at F is first
// seen by frame F+1's update, a dump at F records the tree after frame F (and
// after any handler the earlier commands at F ran), and a screenshot at F is
// frame F's picture. `tap` moves the cursor 1 frame on (to its up), `drag`
// K+1 frames (to its up); every other command leaves it. With --frames N the
// run ends after frame N-1: commands at cursors >= N do not run. Without
// --frames a headless run ends after the frame the cursor ends on (after frame
// 0 when there is no script).
//
// A script is checked whole before the run: an unknown command, a bad number,
// a `down` for a finger already down, or a `move`/`up` for a finger that is not
// down is an error naming the line. So is a drag of more than 100000 moves or a
// script of more than a million commands (they are all held before the run).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace grinwell {

struct ScriptCommand {
  enum class Kind { kDown, kMove, kUp, kBack, kBackground, kForeground, kScreenshot, kDump };
  Kind kind;
  unsigned frame;    // runs after this frame is drawn
  gw::Vec2 point;    // design coordinates (touches)
  int finger = 0;    // touches
  std::string path;  // screenshot, dump
  int line;          // source line, for messages
};

struct Script {
  /// Commands in running order (by frame, then file order).
  std::vector<ScriptCommand> commands;
  /// Where the cursor ends: the frame of the last command, or later after a final wait.
  unsigned end_frame = 0;
  unsigned lastFrame() const { return end_frame; }
};

/// Parses script text; on error returns nothing and sets error to "NAME:LINE: reason: text".
std::optional<Script> parseScript(const std::string& text, const std::string& name, std::string& error);
/// The largest script file read (a longer one is refused unread).
constexpr size_t kMaxScriptBytes = size_t(16) << 20;

/// Reads and parses a script file: a regular file of at most kMaxScriptBytes (open never blocks). A missing,
/// unreadable, endless (a pipe, /dev/zero) or larger file is an error saying why.
std::optional<Script> loadScript(const std::string& path, std::string& error);

}  // namespace grinwell

// The desktop host: parses the command line, opens a window (or runs
// headless), pumps SDL events into the engine and runs the frame loop.
#pragma once

namespace grinwell {

/// Runs the game with the given command line; returns the process exit code.
int runHost(int argc, char** argv);

}  // namespace grinwell

// What the desktop host offers the game through the HostBridge: the host class
// "com/orvane/grinwell/Grinwell" (its activity object and web view) and the
// open-URL handler. Nothing the game passes is ever handed to a shell.
#pragma once

namespace grinwell {

inline constexpr const char* kHostClass = "com/orvane/grinwell/Grinwell";

/// Registers the host's methods and the open-URL handler. headless: log only, open nothing.
void registerDesktopHost(bool headless);
/// Withdraws them (and drops the host's activity object).
void unregisterDesktopHost();

}  // namespace grinwell

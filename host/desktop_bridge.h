// What the desktop host offers the game through the HostBridge: the host class
// "com/orvane/grinwell/Grinwell" (its activity object and web view) and the
// open-URL handler. Nothing the game passes is ever handed to a shell, and
// nothing is opened on the network: the web view is the host's grown-ups
// panel and the ad request is logged and dropped.
#pragma once

#include <functional>

namespace grinwell {

inline constexpr const char* kHostClass = "com/orvane/grinwell/Grinwell";

/// Registers the host's methods and the open-URL handler; the web view calls web_view (when set).
void registerDesktopHost(std::function<void()> web_view = {});
/// Withdraws them (and drops the host's activity object).
void unregisterDesktopHost();

}  // namespace grinwell

// The game's two calls out to the host: open its web view (title scene, back
// key) and the ad request (character selection, when built).
#pragma once

#include <string>

namespace host_calls {

/// Logs "Open Web View......", asks the host activity to open its web view when it offers that, logs "Back
/// Key Click".
void openWebView();
/// The ad request text: the ad network prefix followed by the publisher identifier (build settings).
std::string adRequestText();
/// Hands the ad request text to the application's open-URL hook.
void requestAd();

}  // namespace host_calls

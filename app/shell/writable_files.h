// Names of what the game keeps in the writable directory across runs, for
// every reader: the studio writes kept drawings, the gallery and the
// grown-ups' page list them, the host clears their stale temporaries.
#pragma once

namespace writable_files {

/// Where kept drawings go, in the writable directory.
inline constexpr const char* kDrawingsFolder = "drawings";

}  // namespace writable_files

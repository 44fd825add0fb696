// Keeps every shared library loaded so far in memory until the process ends.
// GL drivers (Mesa's among them) leave allocations behind when SDL unloads
// them at shutdown, which leak checkers then report as leaks of an unknown
// module; pinned, they stay reachable. Call after the first renderer exists.
#pragma once

namespace gw {

/// Marks every loaded shared library as never to be unloaded.
void pinLoadedLibraries();

}  // namespace gw

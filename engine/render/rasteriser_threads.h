// Rasteriser threads: the software GL driver (Mesa's llvmpipe, what a
// machine without a GPU draws with) fills each frame on threads of its own,
// one per core. Left to the kernel, two of them are at times queued on one
// core while another core idles, and a frame then takes twice its time (seen:
// 10 ms of one core idle inside a 17 ms frame). Given a core each, they never
// share; the tiles of a thread held up on a busy core are taken by the others.
#pragma once

#include <vector>

namespace gw {

/// The core the rasteriser thread of the given number gets, from the cores this process may use: thread N
/// the Nth of them, counting round again past the last; -1 when there are none.
int rasteriserCore(int thread_number, const std::vector<int>& usable_cores);

/// Gives each of this process's software-rasteriser threads (named "llvmpipe-N") its own core; nothing
/// where there are none (a GPU's driver) or no way to tell. Call once the GL context exists.
void spreadRasteriserThreads();

}  // namespace gw

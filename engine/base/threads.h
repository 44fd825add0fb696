// Whether this build can start threads of its own: a browser build without
// pthreads cannot, so the work meant for a worker runs on the calling thread.
#pragma once

namespace gw {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kCanStartThreads = false;
#else
inline constexpr bool kCanStartThreads = true;
#endif

}  // namespace gw

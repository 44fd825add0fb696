#include "engine/audio/ffmpeg_library.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <array>
#include <memory>
#endif

namespace gw::av {

namespace {

#ifndef __EMSCRIPTEN__

struct LibraryCloser {
  void operator()(void* handle) const { dlclose(handle); }
};
using LibraryPtr = std::unique_ptr<void, LibraryCloser>;

#define GW_STRINGIFY_INNER(x) #x
#define GW_STRINGIFY(x) GW_STRINGIFY_INNER(x)

// The sonames of the versions the headers describe: a library of another major version has other layouts.
constexpr const char* kAvutil = "libavutil.so." GW_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);
constexpr const char* kAvcodec = "libavcodec.so." GW_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
constexpr const char* kAvformat = "libavformat.so." GW_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);
constexpr const char* kSwresample = "libswresample.so." GW_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR);

// The opened libraries and the table; they stay open for the rest of the run.
struct Loaded {
  LibraryPtr avutil, avcodec, avformat, swresample;
  Functions functions;
  std::string error;

  Loaded() {
    for (auto [library, soname] :
         std::array<std::pair<LibraryPtr*, const char*>, 4>{{{&avutil, kAvutil},
                                                             {&avcodec, kAvcodec},
                                                             {&avformat, kAvformat},
                                                             {&swresample, kSwresample}}}) {
      // Kept mapped after the last close: FFmpeg's own globals point into its heap until the process ends.
      library->reset(dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
      if (!*library) {
        const char* why = dlerror();
        error = std::string("cannot load FFmpeg (") + (why ? why : soname) + ")";
        return;
      }
    }
#define GW_FFMPEG_RESOLVE(library, name)                                                    \
  functions.name = reinterpret_cast<decltype(&::name)>(dlsym(library.get(), #name));        \
  if (!functions.name) {                                                                    \
    error = "cannot load FFmpeg (" + std::string(#name) + " is missing from " #library ")"; \
    return;                                                                                 \
  }
    GW_FFMPEG_FUNCTIONS(GW_FFMPEG_RESOLVE)
#undef GW_FFMPEG_RESOLVE
  }
};

#else

struct Loaded {
  Functions functions{
#define GW_FFMPEG_DIRECT(library, name) &::name,
      GW_FFMPEG_FUNCTIONS(GW_FFMPEG_DIRECT)
#undef GW_FFMPEG_DIRECT
  };
  std::string error;
};

#endif

const Loaded& loaded() {
  static const Loaded once;  // thread-safe: decoders start on several threads
  return once;
}

}  // namespace

bool loadFfmpeg(std::string& error) {
  const Loaded& l = loaded();
  if (l.error.empty()) return true;
  error = l.error;
  return false;
}

const Functions& ffmpeg() {
  return loaded().functions;
}

}  // namespace gw::av

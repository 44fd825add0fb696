#include "engine/platform/library_pin.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

namespace gw {

#ifdef __EMSCRIPTEN__
// A wasm module loads no shared libraries: nothing can be unloaded under it.
void pinLoadedLibraries() {}
#else
namespace {
int pin(struct dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name && info->dlpi_name[0]) {
    // NOLOAD only touches libraries already in memory; NODELETE makes them stay.
    if (void* handle = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
  }
  return 0;
}
}  // namespace

void pinLoadedLibraries() {
  dl_iterate_phdr(pin, nullptr);
}
#endif

}  // namespace gw

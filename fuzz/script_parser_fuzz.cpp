// Feeds arbitrary text to the input-script parser: nothing may crash, leak or
// allocate without bound, and a parsed script keeps its promises (commands in
// frame order, within the frame and command limits).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "host/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<grinwell::Script> script = grinwell::parseScript(text, "fuzz", error);
  if (!script) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  unsigned frame = 0;
  for (const grinwell::ScriptCommand& c : script->commands) {
    if (c.frame < frame || c.frame > script->end_frame) std::abort();
    frame = c.frame;
  }
  if (script->commands.size() > 1'000'000 || script->end_frame > 10'000'000) std::abort();
  return 0;
}

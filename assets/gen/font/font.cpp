// The label font: the DejaVu Sans file copied under the game's font name.
#include <stdexcept>

#include "core/pack.h"
#include "families.h"

namespace gen {

void addFontJob(JobList& jobs, const std::string& fontPath) {
  addJob(jobs, "cartoon_regular.ttf", [fontPath] {
    Asset a;
    a.name = "cartoon_regular.ttf";
    a.kind = "font";
    a.bytes = readFile(fontPath);
    if (a.bytes.empty()) throw std::runtime_error("cannot read the font " + fontPath);
    return a;
  });
}

}  // namespace gen

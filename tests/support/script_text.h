// The scene tests build their scripts with the same pieces as the demo's tour.
#pragma once

#include "host/tour/script_text.h"

namespace gwtest {
namespace script_text = grinwell::script_text;
}  // namespace gwtest

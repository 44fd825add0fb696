// File and layer names with numbers in them ("Char%d_Hair.png").
#pragma once

#include <cstdio>
#include <string>

namespace gen {

/// The format with up to two numbers put in (names are short: at most 127 characters).
inline std::string numbered(const char* format, int a, int b = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

}  // namespace gen

// KelString: engine strings made and read in one call (numbered asset names).
#pragma once

#include "engine/base/ref_string.h"

struct KelString {
  /// A new autoreleased string holding the printf-style formatted text.
  static gw::String* stringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
  /// A new string holding a copy of the text; the caller owns its one reference (release it).
  static gw::String* string(const char* text);
  /// The string's characters, owned by the string.
  static const char* fetchstring(const gw::String* str);
  /// Replaces the string's contents.
  static void applystring(gw::String* str, const char* text);
};

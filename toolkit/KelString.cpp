/*
 * Makes, reads and rewrites engine strings; null text passed to string or applystring counts as
 * empty, and a null string reads as empty and ignores writes.
 */
#include "toolkit/KelString.h"

#include <cstdarg>

gw::String* KelString::stringWithFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = gw::formatString(format, args);
  va_end(args);
  return gw::String::create(text);
}

gw::String* KelString::string(const char* text) {
  return new gw::String(text ? text : "");
}

const char* KelString::fetchstring(const gw::String* str) {
  return str ? str->getCString() : "";
}

void KelString::applystring(gw::String* str, const char* text) {
  if (str) str->setString(text ? text : "");
}

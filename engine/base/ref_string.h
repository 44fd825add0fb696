// String: a reference-counted text, for engine lists of names (frame files, ...).
#pragma once

#include <cstdarg>
#include <string>

#include "engine/base/ref.h"

namespace gw {

class String : public Ref {
 public:
  explicit String(std::string text = {}) : text_(std::move(text)) {}
  /// A new string holding a copy of the text (autoreleased).
  static String* create(const std::string& text);
  /// A new string holding the printf-style formatted text (autoreleased).
  static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

  /// The characters, owned by the string (valid until it changes or dies).
  const char* getCString() const { return text_.c_str(); }
  const std::string& str() const { return text_; }
  /// Replaces the contents.
  void setString(std::string text) { text_ = std::move(text); }
  size_t length() const { return text_.size(); }

 protected:
  ~String() override = default;

 private:
  std::string text_;
};

/// printf-style formatting into a std::string.
std::string formatString(const char* format, va_list args);
/// printf-style formatting into a std::string.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace gw

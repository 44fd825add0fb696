// Pieces of play-script text (host/script.h): design points, one move a frame.
// The demo's tour and the end-to-end tests build their scripts from these.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

namespace grinwell::script_text {

/// printf-style text with two numbers.
inline std::string fmt(const char* f, double a, double b) {
  char text[64];
  std::snprintf(text, sizeof text, f, a, b);
  return text;
}

/// Moves one frame apart along the line, the start point excluded.
inline std::string moves(float x1, float y1, float x2, float y2, int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(n);
    s += fmt("move %.2f %.2f\nwait 1\n", x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
  }
  return s;
}

/// The finger goes down at the point; one frame on.
inline std::string down(float x, float y) {
  return fmt("down %.2f %.2f\nwait 1\n", x, y);
}

/// The finger lifts at the point; one frame on.
inline std::string up(float x, float y) {
  return fmt("up %.2f %.2f\nwait 1\n", x, y);
}

/// A dump of the scene into the run's folder under the name.
inline std::string dump(const std::string& name) {
  return "dump {out}/" + name + ".json\n";
}

/// A screenshot into the run's folder under the name.
inline std::string shot(const std::string& name) {
  return "screenshot {out}/" + name + ".png\n";
}

/// Builds a play script line by line (integer design points); a builder of its own derives from
/// ScriptLines<itself> so its steps chain with these.
template <class Self>
class ScriptLines {
 public:
  Self& line(const std::string& text) {
    text_ << text << "\n";
    return self();
  }
  Self& wait(int frames) { return line("wait " + std::to_string(frames)); }
  Self& down(int x, int y, int id = 0) { return line(cmd("down", x, y, id)); }
  Self& move(int x, int y, int id = 0) { return line(cmd("move", x, y, id)); }
  Self& up(int x, int y, int id = 0) { return line(cmd("up", x, y, id)); }
  Self& tap(int x, int y) { return line(cmd("tap", x, y, 0)); }
  Self& back() { return line("back"); }
  Self& drag(int x1, int y1, int x2, int y2, int frames) {
    return line("drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                std::to_string(y2) + " " + std::to_string(frames));
  }
  Self& dump(const std::string& name) { return line("dump {out}/" + name + ".json"); }
  Self& shot(const std::string& name) { return line("screenshot {out}/" + name + ".png"); }
  std::string str() const { return text_.str(); }

 protected:
  Self& self() { return static_cast<Self&>(*this); }

 private:
  static std::string cmd(const char* what, int x, int y, int id) {
    return std::string(what) + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(id);
  }
  std::ostringstream text_;
};

}  // namespace grinwell::script_text

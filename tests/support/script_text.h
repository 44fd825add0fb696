// Pieces of play-script text for the scene tests: design points, one move a frame.
#pragma once

#include <cstdio>
#include <string>

namespace gwtest::script_text {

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

}  // namespace gwtest::script_text

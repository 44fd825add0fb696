// The spoken lines of a room, one at a time: a line asked for while another
// is being spoken waits until that one has ended, then plays; lines asked for
// together play one after the other in the order asked. How long a line
// speaks comes from its file (decoded once per room), so the waits are exact
// to the frame in headless runs as in a window.
//
// The waits are keyed timers on the scene layer: they die with the scene, so
// a room left in the middle of its lines says nothing more.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>

namespace gw {
class Node;
}

namespace patient {

class Voice {
 public:
  /// The voice of the scene layer's room (timers on that node).
  explicit Voice(gw::Node* scene) : scene_(scene) {}

  /// Plays the voice line now when none is being spoken, else when the ones before it have ended.
  void say(const std::string& file);
  /// Whether a line is being spoken (or waits).
  bool speaking() const { return speaking_; }
  /// Seconds the line speaks (0 for a file that cannot be read).
  double length(const std::string& file);

 private:
  void start(const std::string& file);
  void ended();

  gw::Node* scene_;
  bool speaking_ = false;
  unsigned lines_ = 0;  // lines started: each one's end has a timer key of its own
  std::deque<std::string> waiting_;
  std::unordered_map<std::string, double> lengths_;
};

}  // namespace patient

// A seeded monkey: random play-script text of taps, drags, several fingers at
// once, back keys, trips to the background and points off the screen, for a
// bounded number of frames. The same seed always gives the same script (the
// generator and every draw from it are spelled out here, not left to the
// standard library's distributions). Every finger is up and the game is in the
// foreground when the text ends.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <set>
#include <string>

namespace gwtest {

class Monkey {
 public:
  explicit Monkey(uint32_t seed) : rng_(seed) {}

  /// Script text for about `frames` frames of play.
  std::string play(int frames) {
    text_.clear();
    frame_ = 0;
    while (frame_ < frames) step();
    finish();
    return text_;
  }

 private:
  // 0 .. n-1.
  int below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

  // Mostly on the design area, sometimes just off it, now and then very far off (a parking place).
  void point(float& x, float& y) {
    int kind = below(100);
    if (kind < 80) {
      x = static_cast<float>(below(769)), y = static_cast<float>(below(1025));
    } else if (kind < 95) {
      x = static_cast<float>(below(1600) - 400), y = static_cast<float>(below(2000) - 500);
    } else {
      static const float kFar[] = {456456.0f, 456456448.0f, -99999.0f, 3e38f, -3e38f, 787864.0f};
      x = kFar[below(6)], y = kFar[below(6)];
    }
  }

  void line(const char* format, float x, float y, int id) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, x, y, id);
    text_ += buffer;
    text_ += '\n';
  }
  void wait(int frames) {
    if (frames <= 0) return;
    text_ += "wait " + std::to_string(frames) + "\n";
    frame_ += frames;
  }

  void step() {
    int what = below(100);
    float x, y;
    if (what < 30) {  // a tap
      point(x, y);
      int id = freeFinger();
      line("tap %.1f %.1f %d", x, y, id);
      frame_ += 1;
    } else if (what < 55) {  // a drag, one move a frame
      float x2, y2;
      point(x, y);
      point(x2, y2);
      int id = freeFinger();
      char buffer[128];
      int moves = 1 + below(20);
      std::snprintf(buffer, sizeof buffer, "drag %.1f %.1f %.1f %.1f %d %d", x, y, x2, y2, moves, id);
      text_ += buffer;
      text_ += '\n';
      frame_ += moves + 1;
    } else if (what < 70) {  // another finger goes down
      if (down_.size() < 5) {
        point(x, y);
        int id = freeFinger();
        down_.insert(id);
        line("down %.1f %.1f %d", x, y, id);
      }
    } else if (what < 85) {  // the fingers that are down move
      for (int id : down_) {
        point(x, y);
        line("move %.1f %.1f %d", x, y, id);
      }
    } else if (what < 93) {  // one of them lifts
      if (!down_.empty()) {
        auto it = down_.begin();
        std::advance(it, below(static_cast<int>(down_.size())));
        point(x, y);
        line("up %.1f %.1f %d", x, y, *it);
        down_.erase(it);
      }
    } else if (what < 94) {  // rare: most scenes leave on it, and the monkey should stay a while
      text_ += "back\n";
    } else {  // off to the background for a moment
      text_ += "background\n";
      wait(1 + below(5));
      text_ += "foreground\n";
    }
    wait(below(4));
  }

  void finish() {
    for (int id : down_) line("up %.1f %.1f %d", 384, 512, id);
    down_.clear();
  }

  int freeFinger() {
    int id = 0;
    while (down_.count(id)) ++id;
    return id;
  }

  std::mt19937 rng_;
  std::string text_;
  int frame_ = 0;
  std::set<int> down_;
};

}  // namespace gwtest

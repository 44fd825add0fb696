// The tour: the natural way through every room of the game as play-script
// text (host/script.h), step by step. The demo plays the whole of it; the
// end-to-end tests play the same steps room by room and check what they did,
// so the demo walks a path the tests keep working.
//
// Script points are screen points in design units. Every step leaves the
// finger up and the room settled for the next one.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace grinwell::tour {

struct Step {
  std::string name;
  std::string script;
};

/// One room: its scene's class name and its steps from the frame it shows; the last step leaves it.
struct Room {
  std::string scene;
  std::vector<Step> steps;
  /// The script of the named step (empty for an unknown name).
  const std::string& step(const std::string& name) const;
  /// Every step from the first up to (not including) the named one; all of them for an unknown name.
  std::string until(const std::string& name) const;
  /// Every step.
  std::string all() const { return until(""); }
};

Room title();
/// The patient choice; picks the second patient.
Room patientChoice();
Room examination();  // Phase_1
Room socketCare();   // Phase_2
Room rinse();        // Phase_3
Room brushing();     // Phase_4
Room tongue();       // LingoraPhase5
Room studio();       // Design: a stroke, a sticker, home
/// Every room in the order the game goes.
std::vector<Room> wholeGame();

/// How far a play of the whole game came: the rooms it reached, in the tour's order.
class Progress {
 public:
  Progress();
  /// The running scene is now `scene` (repeats and rooms out of turn change nothing).
  void reached(const std::string& scene);
  /// Whether every room of the tour was reached, in order.
  bool complete() const { return next_ == rooms_.size(); }
  /// The last room reached in turn ("" before the first).
  const std::string& lastReached() const;
  /// The room the tour was waiting for ("" when complete).
  const std::string& nextRoom() const;

 private:
  std::vector<std::string> rooms_;
  size_t next_ = 0;
};

/// The whole game as one script; with shot_dir, a screenshot after every step into it, named
/// "NN_<scene>_<step>.png".
std::string wholeGameScript(const std::string& shot_dir);

// Pieces the rooms are made of, for tests that try a step in another way.
namespace phase1 {
/// Picks tool button k of the open bag and drags it to (x, y) in n moves (held there).
std::string pickAndDrag(int k, float x, float y, int n = 30);
/// The rubbing tool over the blood, `strokes` strokes, held there.
std::string rubbing(int strokes);
}  // namespace phase1
namespace phase3 {
/// n small strokes left and right around the point, the last one back on it.
std::string rub(float x, float y, int n);
std::string pickAndDrag(int k, float x, float y, int n = 30);
/// The shower held over the mouth until it is full; `midway` runs while it works.
std::string fill(const std::string& midway = "");
/// The remover held in the mouth until it is empty.
std::string drain(const std::string& midway = "");
/// The syringe carried onto the swelling at x, then the plunger pulled down to full.
std::string swelling(float x, const std::string& midway = "");
/// The cotton rubbed on dirt spot k (1-6) until it is wiped.
std::string wipe(int spot, const std::string& midway = "");
}  // namespace phase3
namespace phase4 {
/// Back and forth between two points, `times` times, n moves each way.
std::string scrub(float x1, float y1, float x2, float y2, int n, int times);
std::string pickAndDrag(int k, float x, float y, int n = 25);
/// A tool picked and worked while held, then let go (the bag is out again after).
struct ToolUse {
  std::string held, release;
};
ToolUse tongueCleaner();
ToolUse toothBrush();
ToolUse shower();
ToolUse waterRemover();
ToolUse freshener();
/// The four places the germs can stand in (scene units) and a seed that draws each in a room of its own.
struct GermLayout {
  int seed;
  std::array<std::array<float, 2>, 5> germs;
};
extern const std::array<GermLayout, 4> kGermLayouts;
/// Taps the germ at its scene place, then waits (half a second by default: no double tap).
std::string tapGerm(const std::array<float, 2>& at, int wait = 30);
/// Taps every place a germ can stand in, whichever layout the random source drew.
std::string tapEveryGerm();
}  // namespace phase4

}  // namespace grinwell::tour

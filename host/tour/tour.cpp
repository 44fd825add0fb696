#include "host/tour/tour.h"

#include <cstdio>
#include <functional>
#include <sstream>

#include "app/shell/navigation.h"
#include "host/tour/script_text.h"

namespace grinwell::tour {

using namespace script_text;
using navigation::SceneId;

namespace {

// Plain arrays, not strings: tests build their scripts from these rooms while their own globals start.
constexpr char kSettle[] = "wait 90\n";   // a room's bag opens by itself
constexpr char kWaitBag[] = "wait 90\n";  // the bag is out again after a tool
// The settings bag's next button, where each room draws it.
std::string next(float x, float y) {
  return fmt("tap %.0f %.0f\nwait 2\n", x, y);
}

}  // namespace

const std::string& Room::step(const std::string& name) const {
  static const std::string kNone;
  for (const Step& s : steps)
    if (s.name == name) return s.script;
  return kNone;
}

std::string Room::until(const std::string& name) const {
  std::string out;
  for (const Step& s : steps) {
    if (s.name == name) break;
    out += s.script;
  }
  return out;
}

Room title() {
  // The play button has dropped in by 0.9 s.
  return {navigation::name(SceneId::kStartupScene),
          {{"settle", "wait 60\n"}, {"play", "tap 384 268\nwait 10\n"}}};
}

Room patientChoice() {
  // One swipe to the right brings the second patient to the front; lifting on it picks it.
  return {navigation::name(SceneId::kCharacterScene),
          {{"settle", "wait 5\n"},
           {"turn", "drag 384 500 520 500 4\nwait 25\n"},
           {"pick", "tap 384 500\nwait 40\n"}}};
}

// --- examination: the scene's layer sits 80 lower, so a script y of Y reaches the scene's Y + 80.
namespace phase1 {
namespace {
constexpr float kButtonX = 109;
constexpr float kButtonY[6] = {0, 237, 372, 507, 647, 787};
}  // namespace

std::string pickAndDrag(int k, float x, float y, int n) {
  return down(kButtonX, kButtonY[k]) + moves(kButtonX, kButtonY[k], x, y, n);
}

// The tip 80 left of and 50 above the finger: over the blood while the finger is around (355, 140).
std::string rubbing(int strokes) {
  std::string s = down(kButtonX, kButtonY[2]) + moves(kButtonX, kButtonY[2], 355, 140, 20) +
                  moves(355, 140, 320, 120, 10);
  for (int i = 0; i < strokes; ++i) s += moves(320, 120, 390, 160, 10) + moves(390, 160, 320, 120, 10);
  return s;
}
}  // namespace phase1

Room examination() {
  using namespace phase1;
  return {navigation::name(SceneId::kPhase1),
          {{"settle", kSettle},
           {"film holder", pickAndDrag(5, 251, 268) + up(251, 268) + kWaitBag},
           {"x-ray", pickAndDrag(4, 100, 300) + up(100, 300) + "wait 270\n" + kWaitBag},
           {"wrapper laid", pickAndDrag(3, 200, 130) + up(200, 130) + "wait 30\n"},
           // Left-down strokes over the laid wrapper until the seven frames and the finish.
           {"wrapping", down(320, 240) + moves(320, 240, 100, 20, 100) + up(100, 20) + kWaitBag},
           {"rubbing", rubbing(4) + up(320, 120) + kWaitBag},
           {"injection placed", pickAndDrag(1, 362, 311) + up(362, 311) + "wait 30\n"},
           // 48 left-down moves on the placed syringe: 47 pushes, then it is empty.
           // Then the room's praise and its thank-you, one after the other, before moving on.
           {"pushing", down(430, 420) + moves(430, 420, 334, 228, 48) + up(334, 228) + "wait 60\n"},
           {"next", next(684, 682)}}};
}

// --- socket care: tool buttons at x 109, button k at y; the bag's last button is in place after 1.3 s.
namespace {
class Phase2Lines : public ScriptLines<Phase2Lines> {
 public:
  /// n moves jittering a few units around (x, y) (every move lands inside the same small area).
  Phase2Lines& rub(int x, int y, int n) {
    for (int i = 0; i < n; ++i) move(x + i % 5, y + i % 3);
    return *this;
  }
};
constexpr int kP2ButtonX = 109;
constexpr int kP2ButtonY[6] = {0, 237, 372, 507, 647, 787};
constexpr int kP2BagFrames = 90;

std::string p2(const std::function<void(Phase2Lines&)>& build) {
  Phase2Lines s;
  build(s);
  return s.str();
}
}  // namespace

Room socketCare() {
  return {
      navigation::name(SceneId::kPhase2),
      {{"settle", p2([](Phase2Lines& s) { s.wait(kP2BagFrames); })},
       {"mover", p2([](Phase2Lines& s) { s.drag(kP2ButtonX, kP2ButtonY[5], 270, 600, 30).wait(10); })},
       {"loosen", p2([](Phase2Lines& s) { s.tap(270, 500).wait(30).tap(270, 500).wait(kP2BagFrames); })},
       {"grip", p2([](Phase2Lines& s) { s.drag(kP2ButtonX, kP2ButtonY[4], 300, 525, 30).wait(10); })},
       {"pull", p2([](Phase2Lines& s) { s.drag(323, 610, 323, 720, 20).wait(kP2BagFrames); })},
       {"suction", p2([](Phase2Lines& s) {
          s.down(kP2ButtonX, kP2ButtonY[3]).move(150, 480).rub(250, 430, 60).up(250, 430).wait(kP2BagFrames);
        })},
       {"gel", p2([](Phase2Lines& s) {
          s.down(kP2ButtonX, kP2ButtonY[2]).move(300, 390).rub(460, 400, 60).up(460, 400).wait(kP2BagFrames);
        })},
       {"band", p2([](Phase2Lines& s) { s.drag(kP2ButtonX, kP2ButtonY[1], 310, 345, 30).wait(10); })},
       {"next", "wait 30\n" + next(684, 762)}}};
}

// --- rinse: the layer sits 80 lower too.
namespace phase3 {
namespace {
constexpr float kButtonX = 109;
constexpr float kButtonY[5] = {0, 237, 372, 507, 647};
constexpr int kShower = 4, kRemover = 3, kSyringe = 2, kCotton = 1;
constexpr float kSpots[7][2] = {{0, 0},     {235, 324}, {255, 375}, {316, 275},
                                {454, 285}, {505, 308}, {449, 365}};
}  // namespace

std::string rub(float x, float y, int n) {
  std::string s;
  for (int k = 0; k < n; ++k) {
    const float dx = k == n - 1 ? 0 : (k % 2 ? 6 : -6);
    s += fmt("move %.2f %.2f\nwait 1\n", x + dx, y);
  }
  return s;
}

std::string pickAndDrag(int k, float x, float y, int n) {
  return down(kButtonX, kButtonY[k]) + moves(kButtonX, kButtonY[k], x, y, n);
}

// The shower held over the mouth until it is full (about 125 frames), then let go.
std::string fill(const std::string& midway) {
  return pickAndDrag(kShower, 330, 320) + rub(330, 320, 70) + midway + rub(330, 320, 70) + up(330, 320) +
         kWaitBag;
}

std::string drain(const std::string& midway) {
  return pickAndDrag(kRemover, 230, 290) + rub(230, 290, 70) + midway + rub(230, 290, 70) + up(230, 290) +
         kWaitBag;
}

// The syringe seats on the swelling on its way there.
std::string swelling(float x, const std::string& midway) {
  return pickAndDrag(kSyringe, x, 230, 40) + moves(x, 230, x, 180, 30) + midway + moves(x, 180, x, 130, 30) +
         up(x, 130) + kWaitBag;
}

std::string wipe(int spot, const std::string& midway) {
  const float x = kSpots[spot][0], y = kSpots[spot][1];
  return pickAndDrag(kCotton, x, y) + rub(x, y, 30) + midway + rub(x, y, 40) + up(x, y) + kWaitBag;
}
}  // namespace phase3

Room rinse() {
  using namespace phase3;
  Room room{navigation::name(SceneId::kPhase3),
            {{"settle", kSettle},
             {"fill", fill()},
             {"drain", drain()},
             {"left swelling", swelling(266)},
             {"right swelling", swelling(524)}}};
  for (int k = 1; k <= 6; ++k) room.steps.push_back({"wipe " + std::to_string(k), wipe(k)});
  room.steps.push_back({"next", next(684, 672)});
  return room;
}

// --- brushing: the layer sits 80 lower; tool buttons at x 109, button k at y.
namespace phase4 {
namespace {
constexpr float kButtonX = 109;
constexpr float kButtonY[6] = {0, 237, 372, 507, 647, 787};

ToolUse use(int button, float x, float y, int n, const std::string& work, float end_x, float end_y) {
  return {pickAndDrag(button, x, y, n) + work, up(end_x, end_y) + kWaitBag};
}
}  // namespace

const std::array<GermLayout, 4> kGermLayouts = {{
    {2,
     {{{267.24f, 476.99f}, {244.33f, 405.23f}, {364.06f, 359.2f}, {490.82f, 386.22f}, {463.91f, 463.16f}}}},
    {1,
     {{{502.81f, 403.29f}, {406.96f, 364.17f}, {294.25f, 379.3f}, {240.33f, 456.02f}, {327.11f, 449.11f}}}},
    {3, {{{310.14f, 462.08f}, {455.92f, 464.02f}, {451.92f, 376.27f}, {304.2f, 376.27f}, {386, 403.29f}}}},
    {5,
     {{{336.18f, 422.09f}, {362.12f, 366.33f}, {506.81f, 395.29f}, {482.82f, 465.1f}, {233.31f, 460.99f}}}},
}};

std::string scrub(float x1, float y1, float x2, float y2, int n, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += moves(x1, y1, x2, y2, n) + moves(x2, y2, x1, y1, n);
  return s;
}

std::string pickAndDrag(int k, float x, float y, int n) {
  return down(kButtonX, kButtonY[k]) + moves(kButtonX, kButtonY[k], x, y, n);
}

std::string tapGerm(const std::array<float, 2>& at, int wait) {
  return fmt("tap %.2f %.2f\nwait ", at[0], at[1] - 80) + std::to_string(wait) + "\n";
}

std::string tapEveryGerm() {
  std::string s;
  for (const GermLayout& layout : kGermLayouts)
    for (const auto& at : layout.germs) s += tapGerm(at);
  return s + "wait 60\n";
}

// Strokes down the tongue with the cleaner's end (200 left of the finger, 60 up), back up between them.
ToolUse tongueCleaner() {
  return use(2, 600, 330, 25, scrub(600, 330, 590, 130, 25, 3), 600, 330);
}
// The brush head (200 left of the finger) along the lower teeth, then the upper ones.
ToolUse toothBrush() {
  return use(
      5, 430, 260, 25,
      scrub(430, 260, 750, 260, 18, 6) + moves(430, 260, 430, 400, 10) + scrub(430, 400, 750, 400, 18, 6),
      430, 400);
}
// The shower's end (90 right of the finger) across the whole mouth; the corner bubbles need the extra
// strokes.
ToolUse shower() {
  return use(4, 170, 305, 30, scrub(170, 305, 510, 305, 24, 7), 170, 305);
}
// Held in the left corner of the mouth until it is dry.
ToolUse waterRemover() {
  return use(3, 220, 290, 25, scrub(220, 290, 300, 280, 10, 8), 220, 290);
}
ToolUse freshener() {
  return use(1, 380, 300, 30, moves(380, 300, 420, 330, 15), 420, 330);
}
}  // namespace phase4

Room brushing() {
  using namespace phase4;
  auto both = [](const ToolUse& t) { return t.held + t.release; };
  return {navigation::name(SceneId::kPhase4),
          {{"settle", kSettle},
           {"germs", tapEveryGerm()},
           {"tongue cleaner", both(tongueCleaner())},
           {"tooth brush", both(toothBrush())},
           {"shower", both(shower())},
           {"water remover", both(waterRemover())},
           {"freshener", both(freshener())},
           {"next", next(684, 682)}}};
}

// --- the tongue: four tool buttons in a row at the bottom, the joystick at the top right.
namespace {
class TongueLines : public ScriptLines<TongueLines> {
 public:
  /// The finger slides from where it is to (x, y) in `frames` moves, one a frame.
  TongueLines& slide(int x, int y, int frames) {
    const int fx = x_, fy = y_;
    for (int i = 1; i <= frames; ++i) move(fx + (x - fx) * i / frames, fy + (y - fy) * i / frames).wait(1);
    x_ = x, y_ = y;
    return *this;
  }
  /// n moves scrubbing a few units back and forth around (x, y).
  TongueLines& rub(int x, int y, int n) {
    constexpr int kSwing[8] = {-6, -3, 0, 3, 6, 3, 0, -3};
    for (int i = 0; i < n; ++i) move(x + kSwing[i % 8], y + i % 3).wait(1);
    x_ = x, y_ = y;
    return *this;
  }
  TongueLines& press(int x, int y) {
    x_ = x, y_ = y;
    return down(x, y);
  }
  TongueLines& lift() { return up(x_, y_); }
  TongueLines& takeTool(int tool) { return press(kButtonX[tool], kButtonY); }
  TongueLines& stick() { return press(kStickX, kStickY); }

 private:
  static constexpr int kButtonY = 85;
  static constexpr int kButtonX[4] = {135, 285, 435, 585};
  static constexpr int kStickX = 690, kStickY = 870;
  int x_ = 0, y_ = 0;
};

std::string tongueStep(const std::function<void(TongueLines&)>& build) {
  TongueLines s;
  build(s);
  return s.str();
}
}  // namespace

Room tongue() {
  return {navigation::name(SceneId::kLingoraPhase5),
          {{"settle", "wait 100\n"},
           // The spotlight to the left, over the pimples.
           {"steer left", tongueStep([](TongueLines& s) { s.stick().slide(640, 870, 4).wait(30).lift(); })},
           // Laser: the beam over pimples 1 and 2, then over pimple 3.
           {"laser", tongueStep([](TongueLines& s) {
              s.takeTool(0).slide(170, 380, 15).rub(170, 380, 90).slide(450, 200, 15).rub(450, 200, 90);
              s.lift().wait(20);
            })},
           // The spotlight up and to the right for the bugs.
           {"steer right", tongueStep([](TongueLines& s) {
              s.stick().slide(730, 910, 4).wait(25).slide(740, 870, 3).wait(30).lift();
            })},
           // Drill: bugs 2 and 3 together, then 1, then 4.
           {"drill", tongueStep([](TongueLines& s) {
              s.takeTool(1).slide(545, 625, 20).rub(545, 625, 90).slide(150, 750, 20).rub(150, 750, 90);
              s.slide(110, 520, 12).rub(110, 520, 90).lift().wait(20);
            })},
           // Cotton stick: the three dust spots one after the other.
           {"cotton", tongueStep([](TongueLines& s) {
              s.takeTool(2).slide(364, 720, 20).rub(364, 720, 90).slide(690, 520, 20).rub(690, 520, 90);
              s.slide(333, 260, 20).rub(333, 260, 90).lift().wait(20);
            })},
           // Tube: both wounds; the tongue is clean, and the praise, the thank-you and the smile are said
           // before moving on.
           {"tube", tongueStep([](TongueLines& s) {
              s.takeTool(3).slide(140, 540, 20).rub(140, 540, 90).slide(660, 340, 20).rub(660, 340, 90);
              s.lift().wait(100);
            })},
           {"next", "tap 70 850\nwait 2\n"}}};
}

Room studio() {
  // The colours strip is out first; category 4 brings the stickers; home sits at (680, 720).
  return {navigation::name(SceneId::kDesign),
          {{"settle", "wait 2\n"},
           {"stamp", "tap 150 900\nwait 2\n"},
           {"stroke", "drag 80 500 680 500 30\nwait 2\n"},
           {"stickers", "tap 519 65\nwait 3\n"},
           {"sticker", "tap 210 190\nwait 40\n"},
           {"home", "tap 680 720\nwait 3\n"}}};
}

std::vector<Room> wholeGame() {
  Room home = title();
  home.steps = {{"home", "wait 60\n"}};
  return {title(),    patientChoice(), examination(), socketCare(), rinse(),
          brushing(), tongue(),        studio(),      home};
}

Progress::Progress() {
  for (const Room& room : wholeGame()) rooms_.push_back(room.scene);
}

void Progress::reached(const std::string& scene) {
  if (next_ < rooms_.size() && scene == rooms_[next_]) ++next_;
}

const std::string& Progress::lastReached() const {
  static const std::string kNone;
  return next_ == 0 ? kNone : rooms_[next_ - 1];
}

const std::string& Progress::nextRoom() const {
  static const std::string kNone;
  return complete() ? kNone : rooms_[next_];
}

std::string wholeGameScript(const std::string& shot_dir) {
  std::ostringstream out;
  out << "# The whole game, room by room (the demo's tour).\n";
  int n = 0;
  for (const Room& room : wholeGame()) {
    out << "# " << room.scene << "\n";
    for (const Step& step : room.steps) {
      out << step.script;
      if (shot_dir.empty()) continue;
      std::string name = step.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      char number[16];
      std::snprintf(number, sizeof number, "%02d", ++n);
      out << "screenshot " << shot_dir << "/" << number << "_" << room.scene << "_" << name << ".png\n";
    }
  }
  return out.str();
}

}  // namespace grinwell::tour

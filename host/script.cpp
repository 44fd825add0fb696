/*
 * Turns input script text into a list of commands, each stamped with the frame it runs after. Text
 * is taken line by line by one Parser, which carries the frame cursor and the set of fingers that
 * are down from each line to the next, so lines must be fed in file order. Small helpers split the
 * words and check the numbers. The first line that fails stops the parse; its message is kept in
 * the parser and handed out, and the commands gathered so far are dropped.
 */
#include "host/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <set>
#include <sstream>

#include "engine/platform/file_utils.h"

namespace grinwell {

namespace {

using Kind = ScriptCommand::Kind;

// The same blanks words() splits on (isspace in the C locale), so a line of only \v or \f is blank too.
constexpr const char* kBlanks = " \t\r\n\v\f";

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Plain decimal numbers only ("-1.5", ".5", "2e3"): no sign '+', no hex, no inf or nan.
bool isDecimal(const std::string& s) {
  // The index i is shared with the lambda, so each digits() call carries on where the last check
  // stopped. "5." and ".5" pass because one digit on either side of the point is enough; "." and
  // "1e" fail.
  size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  auto digits = [&] {
    size_t start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    return i - start;
  };
  size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == s.size();
}

// Float from_chars is missing from some standard libraries (emscripten's libc++):
// a classic-locale stream reads the same numbers everywhere.
bool toFloat(const std::string& s, float& out) {
  if (!isDecimal(s)) return false;
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  // The range is tested while the value is still a double, since converting one too large for a
  // float is undefined behaviour. On failure out keeps its old value.
  if (in.fail() || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
    return false;
  out = static_cast<float>(value);
  return true;
}

// Accepts a whole word of digits from 0 to max. "12x" fails because reading stops before the end,
// "-1" because an unsigned read takes no sign. A number above max has already been written to out
// when this returns false, so callers must not use out then.
bool toCount(const std::string& s, unsigned& out, unsigned max) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && out <= max;
}

// Bounds both a single wait and the cursor itself, so cursor_ + frames stays near 20 million at
// most and cannot wrap an unsigned.
constexpr unsigned kMaxFrames = 10'000'000;
constexpr unsigned kMaxFinger = 1000;
// Every command costs memory before the run starts: a few bytes of script must not ask for gigabytes.
constexpr unsigned kMaxDragMoves = 100'000;
constexpr size_t kMaxCommands = 1'000'000;

class Parser {
 public:
  explicit Parser(const std::string& name) : name_(name) {}

  // Handles one source line, appending zero or more commands to the script. After a false return
  // the script may hold part of the line's commands, such as a tap's down without its up, so the
  // caller has to discard it.
  bool line(int number, const std::string& raw, Script& script) {
    number_ = number;
    raw_ = trim(raw);
    std::string text = raw_;
    // The cut is made at the first '#' wherever it stands, so a capture path cannot contain one.
    // raw_ keeps the comment for error messages.
    if (size_t hash = text.find('#'); hash != std::string::npos) text = trim(text.substr(0, hash));
    std::vector<std::string> w = words(text);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    size_t n = w.size() - 1;
    if (cmd == "wait") {
      unsigned frames;
      if (n != 1) return fail("wait takes one frame count");
      if (!toCount(w[1], frames, kMaxFrames)) return fail("bad frame count");
      return advance(frames);
    }
    if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
      if (n != 2 && n != 3) return fail(cmd + " takes X Y and an optional finger id");
      gw::Vec2 p;
      int finger;
      if (!point(w[1], w[2], p) || !fingerId(w, 3, finger)) return false;
      if (cmd == "down") return touch(script, Kind::kDown, p, finger);
      if (cmd == "move") return touch(script, Kind::kMove, p, finger);
      if (cmd == "up") return touch(script, Kind::kUp, p, finger);
      return touch(script, Kind::kDown, p, finger) && advance(1) && touch(script, Kind::kUp, p, finger);
    }
    if (cmd == "drag") {
      if (n != 5 && n != 6) return fail("drag takes X1 Y1 X2 Y2 FRAMES and an optional finger id");
      gw::Vec2 a, b;
      unsigned frames;
      int finger;
      if (!point(w[1], w[2], a) || !point(w[3], w[4], b)) return false;
      // Zero frames must be refused here because the loop below divides by the count.
      if (!toCount(w[5], frames, kMaxDragMoves) || frames == 0)
        return fail("bad frame count (1 to " + std::to_string(kMaxDragMoves) + ")");
      if (!fingerId(w, 6, finger)) return false;
      // Room for the down, the moves and the up is checked before anything is added, as is the
      // final frame below. With the finger put down just before, the loop's advance and touch
      // calls cannot fail, which is why their results are ignored.
      if (!room(script, size_t(frames) + 2)) return false;
      if (cursor_ + frames + 1 > kMaxFrames)
        return fail("script runs past frame " + std::to_string(kMaxFrames));
      if (!touch(script, Kind::kDown, a, finger)) return false;
      for (unsigned k = 1; k <= frames; ++k) {
        // With the cursor at 10, a drag from (100, 0) to (200, 0) in 4 frames goes down at frame
        // 10, moves to x 125, 150, 175 and 200 at frames 11 to 14, and lifts at frame 15.
        float t = static_cast<float>(k) / static_cast<float>(frames);
        advance(1);
        touch(script, Kind::kMove, a + (b - a) * t, finger);
      }
      return advance(1) && touch(script, Kind::kUp, b, finger);
    }
    if (cmd == "back" || cmd == "background" || cmd == "foreground") {
      if (n != 0) return fail(cmd + " takes no arguments");
      Kind kind = cmd == "back" ? Kind::kBack : cmd == "background" ? Kind::kBackground : Kind::kForeground;
      if (!room(script, 1)) return false;
      script.commands.push_back({kind, cursor_, {}, 0, {}, number_});
      return true;
    }
    if (cmd == "screenshot" || cmd == "dump") {
      // The path is taken from the text rather than from the split words, so blanks inside it
      // survive.
      std::string path = trim(text.substr(cmd.size()));
      if (path.empty()) return fail(cmd + " takes a file path");
      if (!room(script, 1)) return false;
      script.commands.push_back(
          {cmd == "dump" ? Kind::kDump : Kind::kScreenshot, cursor_, {}, 0, path, number_});
      return true;
    }
    return fail("unknown command");
  }

  const std::string& error() const { return error_; }
  unsigned cursor() const { return cursor_; }

 private:
  bool fail(const std::string& reason) {
    error_ = name_ + ":" + std::to_string(number_) + ": " + reason + ": " + raw_;
    return false;
  }
  bool point(const std::string& x, const std::string& y, gw::Vec2& p) {
    if (!toFloat(x, p.x) || !toFloat(y, p.y)) return fail("bad coordinate");
    return true;
  }
  bool fingerId(const std::vector<std::string>& w, size_t at, int& finger) {
    // Index at counts the command word too: 3 for touches, 6 for a drag. A line that stops short
    // of it gets finger 0.
    finger = 0;
    if (w.size() <= at) return true;
    unsigned id;
    if (!toCount(w[at], id, kMaxFinger)) return fail("bad finger id");
    finger = static_cast<int>(id);
    return true;
  }
  bool advance(unsigned frames) {
    if (cursor_ + frames > kMaxFrames) return fail("script runs past frame " + std::to_string(kMaxFrames));
    cursor_ += frames;
    return true;
  }
  bool room(const Script& script, size_t more) {
    if (script.commands.size() + more <= kMaxCommands) return true;
    return fail("script has more than " + std::to_string(kMaxCommands) + " commands");
  }
  // Every touch command is added through here, which keeps fingers_down_ in step with the list.
  // The set changes only after the checks have passed. A finger still down when the script ends is
  // not an error.
  bool touch(Script& script, Kind kind, gw::Vec2 p, int finger) {
    if (!room(script, 1)) return false;
    bool down = fingers_down_.count(finger) > 0;
    if (kind == Kind::kDown && down) return fail("finger " + std::to_string(finger) + " is already down");
    if (kind != Kind::kDown && !down) return fail("finger " + std::to_string(finger) + " is not down");
    if (kind == Kind::kDown) fingers_down_.insert(finger);
    if (kind == Kind::kUp) fingers_down_.erase(finger);
    script.commands.push_back({kind, cursor_, p, finger, {}, number_});
    return true;
  }

  std::string name_;
  std::string error_;
  std::string raw_;
  int number_ = 0;
  unsigned cursor_ = 0;
  std::set<int> fingers_down_;
};

}  // namespace

std::optional<Script> parseScript(const std::string& text, const std::string& name, std::string& error) {
  Script script;
  Parser parser(name);
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // The number goes up for blank and comment lines as well, so messages match the line seen in
    // an editor.
    if (!parser.line(++number, line, script)) {
      error = parser.error();
      return std::nullopt;
    }
  }
  // Commands were appended with a cursor that never goes back, so they are in frame order already.
  script.end_frame = parser.cursor();
  return script;
}

std::optional<Script> loadScript(const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (!gw::FileUtils::readFile(path, kMaxScriptBytes, bytes, why)) {
    error = path + ": cannot read the script: " + why;
    return std::nullopt;
  }
  return parseScript(std::string(bytes.begin(), bytes.end()), path, error);
}

}  // namespace grinwell

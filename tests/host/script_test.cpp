/*
 * Feeds script text to parseScript and compares the commands, their frames and the error messages
 * with what is expected. Parsing keeps a frame cursor that starts at 0: wait moves it on, tap and
 * drag leave it on the frame of their up, and other commands share the current frame. Tests of
 * valid scripts mostly go through parseOk, while tests of bad input call parseScript directly,
 * because there the error text is the result. The last test covers loading from a file.
 */
#include "host/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using grinwell::parseScript;
using grinwell::Script;
using Kind = grinwell::ScriptCommand::Kind;

// A parse failure is recorded with its message but does not stop the caller, which gets an empty
// Script. Callers therefore assert the number of commands before they index into them.
Script parseOk(const std::string& text) {
  std::string error;
  std::optional<Script> script = parseScript(text, "s", error);
  EXPECT_TRUE(script) << error;
  return script.value_or(Script{});
}

TEST(ScriptTest, CommandsLandOnTheirFrames) {
  Script s = parseOk(
      "# a comment line\n"
      "\n"
      "wait 10\n"
      "tap 100 200\n"
      "down 5 6 2   # trailing comment\n"
      "wait 2\n"
      "move 7 8 2\n"
      "up 7 8 2\n"
      "back\n"
      "background\n"
      "foreground\n"
      "screenshot out dir/shot 1.png\n"
      "dump d.json\n");
  struct Expect {
    Kind kind;
    unsigned frame;
    float x, y;
    int finger;
  };
  // The cursor reaches 10 with the first wait. The tap goes down on 10 and up on 11, so the next
  // down is also on 11. The second wait brings it to 13, where everything after it lands, in the
  // order written. Commands without a point or finger hold zeros.
  const std::vector<Expect> expected = {
      {Kind::kDown, 10, 100, 200, 0},   {Kind::kUp, 11, 100, 200, 0},     {Kind::kDown, 11, 5, 6, 2},
      {Kind::kMove, 13, 7, 8, 2},       {Kind::kUp, 13, 7, 8, 2},         {Kind::kBack, 13, 0, 0, 0},
      {Kind::kBackground, 13, 0, 0, 0}, {Kind::kForeground, 13, 0, 0, 0}, {Kind::kScreenshot, 13, 0, 0, 0},
      {Kind::kDump, 13, 0, 0, 0},
  };
  ASSERT_EQ(s.commands.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.commands[i].kind, expected[i].kind);
    EXPECT_EQ(s.commands[i].frame, expected[i].frame);
    EXPECT_FLOAT_EQ(s.commands[i].point.x, expected[i].x);
    EXPECT_FLOAT_EQ(s.commands[i].point.y, expected[i].y);
    EXPECT_EQ(s.commands[i].finger, expected[i].finger);
  }
  // The path keeps its inner blanks, so a file name with a space needs no quotes.
  EXPECT_EQ(s.commands[8].path, "out dir/shot 1.png");
  EXPECT_EQ(s.commands[9].path, "d.json");
  EXPECT_EQ(s.commands[0].line, 4);
  EXPECT_EQ(s.lastFrame(), 13u);
}

TEST(ScriptTest, DragMovesOnceAFrameAlongTheLineThenLifts) {
  Script s = parseOk("wait 1\ndrag 0 0 100 -50 4 3\nback\n");
  // One down, four moves, one up and the back make seven commands.
  ASSERT_EQ(s.commands.size(), 7u);
  EXPECT_EQ(s.commands[0].kind, Kind::kDown);
  EXPECT_EQ(s.commands[0].frame, 1u);
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const auto& c = s.commands[k];
    EXPECT_EQ(c.kind, Kind::kMove);
    EXPECT_EQ(c.frame, 1u + k);
    // The line is cut into equal parts: 100 / 4 = 25 across and -50 / 4 = -12.5 down a frame. The
    // fourth move, on frame 5, is already at the end point, and the up repeats that point on frame
    // 6.
    EXPECT_FLOAT_EQ(c.point.x, 25.0f * k);
    EXPECT_FLOAT_EQ(c.point.y, -12.5f * k);
    EXPECT_EQ(c.finger, 3);
  }
  EXPECT_EQ(s.commands[5].kind, Kind::kUp);
  EXPECT_EQ(s.commands[5].frame, 6u);
  EXPECT_FLOAT_EQ(s.commands[5].point.x, 100);
  EXPECT_EQ(s.commands[6].frame, 6u);  // the cursor sits on the up
  // The last frame counts a trailing wait too: the tap ends on frame 1, and 30 more make 31.
  EXPECT_EQ(parseOk("tap 1 1\nwait 30\n").lastFrame(), 31u);
  EXPECT_EQ(parseOk("# nothing\n").lastFrame(), 0u);
}

TEST(ScriptTest, BadLinesNameTheLineAndItsText) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each message is the script's name, the line number, the reason and the line as written, with
  // its comment kept. Fingers are tracked by id, so holding finger 1 does not allow an up of
  // finger 0. The frame limit counts the whole script: 9999990 plus a drag of 20 passes 10000000.
  const Case cases[] = {
      {"wait 1\njump 3 4\n", "s:2: unknown command: jump 3 4"},
      {"wait x\n", "s:1: bad frame count: wait x"},
      {"wait -1\n", "s:1: bad frame count: wait -1"},
      {"wait\n", "s:1: wait takes one frame count: wait"},
      {"tap 1\n", "s:1: tap takes X Y and an optional finger id: tap 1"},
      {"tap 1 2 3 4\n", "s:1: tap takes X Y and an optional finger id: tap 1 2 3 4"},
      {"down 1 y\n", "s:1: bad coordinate: down 1 y"},
      {"down 1 nan\n", "s:1: bad coordinate: down 1 nan"},
      {"down 1 2 -1\n", "s:1: bad finger id: down 1 2 -1"},
      {"down 1 2\ndown 3 4\n", "s:2: finger 0 is already down: down 3 4"},
      {"move 1 2\n", "s:1: finger 0 is not down: move 1 2"},
      {"down 1 2 1\nup 1 2\n", "s:2: finger 0 is not down: up 1 2"},
      {"down 1 2\ntap 1 2\n", "s:2: finger 0 is already down: tap 1 2"},
      {"drag 0 0 1 1 0\n", "s:1: bad frame count (1 to 100000): drag 0 0 1 1 0"},
      // 22 bytes must not ask for ten million commands.
      {"drag 0 0 1 1 9999998\n", "s:1: bad frame count (1 to 100000): drag 0 0 1 1 9999998"},
      {"wait 9999990\ndrag 0 0 1 1 20\n", "s:2: script runs past frame 10000000: drag 0 0 1 1 20"},
      {"drag 0 0 1 1\n", "s:1: drag takes X1 Y1 X2 Y2 FRAMES and an optional finger id: drag 0 0 1 1"},
      {"back now\n", "s:1: back takes no arguments: back now"},
      {"screenshot\n", "s:1: screenshot takes a file path: screenshot"},
      {"dump   # nothing\n", "s:1: dump takes a file path: dump   # nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(parseScript(c.text, "s", error));
    EXPECT_EQ(error, c.message);
  }
}

// Every blank words() knows is a blank line, alone or around a command.
TEST(ScriptTest, LinesOfOnlyVerticalTabOrFormFeedAreBlank) {
  for (const char* text : {"\v\n", "\f\n", "\v\f \t\r\n", "\f# note\v\n", "\vwait 2\f\n\v"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    Script s = parseOk(text);
    // This holds for the text with a wait in it as well, since a wait moves the cursor and adds no
    // command.
    EXPECT_TRUE(s.commands.empty());
  }
  Script s = parseOk("\vtap 1 2\f\n");
  ASSERT_EQ(s.commands.size(), 2u);
  // The second command is the tap's up. Its y shows that the form feed after the 2 was taken as a
  // blank and not as part of the number.
  EXPECT_FLOAT_EQ(s.commands[1].point.y, 2);
}

TEST(ScriptTest, AScriptHoldsAtMostAMillionCommands) {
  std::string text;
  // Each drag makes 100002 commands: a down, 100000 moves and an up. Nine of them give 900018, and
  // the tenth would give 1000020. The frames stay near one million, far below the frame limit, so
  // it is the command limit that stops the script.
  for (int i = 0; i < 10; ++i) text += "drag 0 0 1 1 100000\n";
  std::string error;
  EXPECT_FALSE(parseScript(text, "s", error));
  EXPECT_EQ(error, "s:10: script has more than 1000000 commands: drag 0 0 1 1 100000");
}

TEST(ScriptTest, CoordinatesArePlainDecimalNumbers) {
  struct Case {
    const char* number;
    bool ok;
    float value;
  };
  // The range is that of a float: 1e39 would fit a double but is refused, as is 1e999. A leading
  // plus, hexadecimal, a decimal comma and an exponent without digits are refused too.
  const Case cases[] = {
      {"384", true, 384},  {"-1.5", true, -1.5f}, {".5", true, 0.5f}, {"5.", true, 5},
      {"2e3", true, 2000}, {"1E-2", true, 0.01f}, {"-0", true, 0},    {"+1", false, 0},
      {"1e999", false, 0}, {"1e39", false, 0},    {"0x10", false, 0}, {"inf", false, 0},
      {"-nan", false, 0},  {"1.2.3", false, 0},   {"1e", false, 0},   {"-", false, 0},
      {".", false, 0},     {"1,5", false, 0},     {"e5", false, 0},   {"1e+", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    std::string error;
    std::optional<Script> s = parseScript(std::string("down ") + c.number + " 0\n", "s", error);
    // Stops the test on a mismatch, because the branch below dereferences the script.
    ASSERT_EQ(s.has_value(), c.ok) << error;
    if (c.ok) {
      EXPECT_FLOAT_EQ(s->commands[0].point.x, c.value);
    } else {
      EXPECT_EQ(error, std::string("s:1: bad coordinate: down ") + c.number + " 0");
    }
  }
}

TEST(ScriptTest, MissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(grinwell::loadScript("/nonexistent/dir/x.script", error));
  EXPECT_NE(error.find("/nonexistent/dir/x.script"), std::string::npos);
}

}  // namespace

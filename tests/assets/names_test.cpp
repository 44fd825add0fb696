// Every asset the game names exists in the generated pack: the full list of the
// game's asset names, and every name the project's code spells out (string
// literals, and printf formats expanded over their ranges).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/asset_pack.h"

namespace {

namespace fs = std::filesystem;

// Gathers asset names from two sources, a checked-in list and the project's own C++ code, and
// looks each one up in the pack directory. For the code, scanCode reads the string literals, keeps
// those shaped like asset names and separates plain names from printf formats. Each format then
// passes through sideVariants for left and right and expandKnown for its numbers, whose ranges
// come from the knownFormats table or the patient rule. A format with no known range fails the
// test, so a new numbered asset needs a table entry. The last test checks the scanner and the
// expansion on fixed text and needs no pack.
bool inPack(const std::string& name) {
  return fs::is_regular_file(gwtest::packDir() + "/" + name);
}

// Files the code names that are not part of the pack: the pictures it writes (the saved patient, kept
// drawings).
const std::set<std::string> kNotInPack = {"Image_Save.png", "%04d.png", "drawing.png"};

// The numbered names the game builds, with the values each %d takes.
using Values = std::vector<int>;
// Both ends are included: range(1, 4) gives 1, 2, 3, 4. With from above to the list is empty, and
// expand would then produce no names at all.
Values range(int from, int to) {
  Values v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// The pattern is compared as an exact string after scanCode has turned integer conversions into
// %d, so it must be written with %d here, and with L or R already in place of a side conversion.
struct Format {
  std::string pattern;
  std::vector<Values> values;               // one list per %d, all combinations are expanded
  std::vector<std::vector<int>> only = {};  // when set: exactly these combinations
};

// Phase 3's bag holds four tools, the other phases five.
std::vector<std::vector<int>> bagButtons() {
  std::vector<std::vector<int>> out;
  for (int phase = 1; phase <= 4; ++phase) {
    // Each pair follows the order of the conversions in the pattern, phase first and button
    // second; together they make 5 + 5 + 4 + 5 = 19 names.
    for (int k = 1; k <= (phase == 3 ? 4 : 5); ++k) out.push_back({phase, k});
  }
  return out;
}

const std::vector<Format>& knownFormats() {
  // Built once on the first call; later calls return the same table.
  static const std::vector<Format> formats = {
      {"Char%d_EyeClose%d_L.png", {range(1, 4), range(1, 15)}},
      {"Char%d_EyeClose%d_R.png", {range(1, 4), range(1, 15)}},
      {"Char%d_Eyebrow%d_L.png", {range(1, 4), {3, 5, 6}}},
      {"Char%d_Eyebrow%d_R.png", {range(1, 4), {3, 5, 6}}},
      {"Char%d_Crown_%d.png", {range(1, 4), range(1, 2)}},
      {"Character%d_Top_Skin_Wrappin_%d.png", {range(1, 4), range(1, 7)}},
      {"Small_Character_%d_%d.png", {range(1, 4), range(1, 2)}},
      {"Category%d_Clip_Art_%d.png", {range(1, 2), range(1, 10)}},
      {"Character_Dirt_%d.png", {range(1, 6)}},
      {"Character_Swelling_%d.png", {range(1, 3)}},
      {"Main_Germs_%d.png", {range(1, 5)}},
      {"playarea_gems_blast_%d.png", {range(1, 5)}},
      {"Mainpanel_%d_paint.png", {range(1, 5)}},
      {"Main_Brush_%d.png", {range(1, 12)}},
      {"Category1_Clip_Art_%d.png", {range(1, 10)}},
      {"Category2_Clip_Art_%d.png", {range(1, 10)}},
      {"Phase1_Bag_Button%d.png", {range(1, 5)}},
      {"Phase2_Bag_Button%d.png", {range(1, 5)}},
      {"Phase3_Bag_Button%d.png", {range(1, 4)}},
      {"Phase4_Bag_Button%d.png", {range(1, 5)}},
      {"Indication_Arrow_%d.png", {range(1, 2)}},
      {"Injection_Part_%d.png", {range(1, 4)}},
      {"Swell_Remover_%d.png", {range(1, 4)}},
      {"Move_BugDrill%d.png", {range(1, 4)}},
      {"Bug%d_Drill.png", {range(1, 4)}},
      {"Pimple%d.png", {range(1, 3)}},
      {"Dust%d.png", {range(1, 3)}},
      {"Laser_Injury%d.png", {range(1, 2)}},
      {"Move_Laser_Light%d.png", {range(1, 2)}},
      {"Dent_Remover%d.png", {range(1, 2)}},
      {"blood_effect%d.png", {range(1, 2)}},
      {"alert_button%d.png", {range(1, 2)}},
      {"alert_button%d_down.png", {range(1, 2)}},
      {"character_c%d.png", {range(1, 4)}},
      {"Phase%d_Bag_Button%d.png", {}, bagButtons()},
  };
  return formats;
}

// Formats with one %d that starts with the patient's number take 1 to 4.
bool isPatientFormat(const std::string& f) {
  // rfind with position 0 can only match at the very start, so this is a prefix test.
  return f.rfind("Char%d_", 0) == 0 || f.rfind("Character%d_", 0) == 0 ||
         f.rfind("Small_Character_%d_", 0) == 0;
}

// Builds the names from left to right, multiplying the list by each set of values. For
// "Char%d_EyeClose%d_L.png" with {1, 2} and {3} it goes from one empty string to Char1, Char2,
// then Char1_EyeClose3, Char2_EyeClose3, and finally adds "_L.png". The pattern must have at least
// one %d for every list in values.
std::vector<std::string> expand(const std::string& pattern, const std::vector<Values>& values) {
  // Starts with one empty prefix, not with an empty list, or there would be nothing to multiply.
  std::vector<std::string> out = {""};
  size_t at = 0;
  for (const Values& v : values) {
    size_t pos = pattern.find("%d", at);
    std::vector<std::string> next;
    for (const std::string& prefix : out) {
      for (int n : v) next.push_back(prefix + pattern.substr(at, pos - at) + std::to_string(n));
    }
    out = next;
    at = pos + 2;
  }
  for (std::string& s : out) s += pattern.substr(at);
  return out;
}

// A %c or %s stands for the side of a left/right pair: "_L" and "_R" names.
std::vector<std::string> sideVariants(const std::string& format) {
  std::vector<std::string> out = {format};
  // Each pass replaces one conversion per name, so a format with two of them ends as four names.
  // The inserted letters contain no %, so the passes run out, and a format without %c or %s comes
  // back unchanged.
  for (;;) {
    std::vector<std::string> next;
    bool changed = false;
    for (const std::string& f : out) {
      size_t p = f.find("%c");
      if (p == std::string::npos) p = f.find("%s");
      if (p == std::string::npos) {
        next.push_back(f);
        continue;
      }
      changed = true;
      for (const char* side : {"L", "R"}) next.push_back(f.substr(0, p) + side + f.substr(p + 2));
    }
    out = next;
    if (!changed) return out;
  }
}

// Every name a %d pattern stands for, from the table; empty when the pattern is unknown.
std::vector<std::string> expandKnown(const std::string& pattern) {
  // Counted so that a table entry is expanded only when it has one value list for each %d.
  size_t conversions = 0;
  for (size_t p = pattern.find("%d"); p != std::string::npos; p = pattern.find("%d", p + 2)) ++conversions;
  for (const Format& f : knownFormats()) {
    if (f.pattern != pattern) continue;
    if (!f.only.empty()) {
      std::vector<std::string> out;
      for (const std::vector<int>& combo : f.only) {
        // Wraps each number in a list of its own, so expand yields exactly one name per
        // combination: {3, 4} becomes {{3}, {4}} and gives "Phase3_Bag_Button4.png".
        std::vector<Values> single;
        for (int n : combo) single.push_back({n});
        for (const std::string& e : expand(pattern, single)) out.push_back(e);
      }
      return out;
    }
    if (f.values.size() == conversions) return expand(pattern, f.values);
  }
  // Spares one-number patient pictures a table entry: "Char%d_Hair.png" becomes the names for
  // patients 1 to 4.
  if (conversions == 1 && isPatientFormat(pattern)) return expand(pattern, {range(1, 4)});
  return {};
}

// The string literals of one C++ source, comments skipped.
std::vector<std::string> literals(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "//") == 0) {
      // Leaves i on the line break, which the loop's own increment then steps over. The check for
      // npos must come first, as incrementing npos would wrap to 0 and start the scan again.
      i = text.find('\n', i);
      if (i == std::string::npos) break;
    } else if (text.compare(i, 2, "/*") == 0) {
      // Searching from i + 2 keeps the star of the opening mark from also counting as part of the
      // closing one.
      i = text.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (text[i] == '\'') {
      // Character literals are skipped because a quoted '"' would otherwise open a string and swap
      // inside and outside for the code after it.
      for (++i; i < text.size() && text[i] != '\''; ++i) {
        if (text[i] == '\\') ++i;
      }
    } else if (text[i] == '"') {
      std::string s;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // Drops the backslash and keeps the character after it, so an escaped quote becomes part
        // of the text and does not end the literal.
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        s += text[i];
      }
      out.push_back(s);
    }
  }
  return out;
}

// Needs at least one character before the extension and admits no slash or quote, so paths and
// ordinary messages are passed over. The percent sign is allowed so that formats get through too.
bool isAssetName(const std::string& s) {
  static const std::regex kName(R"(^[A-Za-z0-9_ &%.\-]+\.(png|m4a|mp3|plist|ttf)$)");
  return std::regex_match(s, kName);
}

struct CodeNames {
  std::map<std::string, std::string> plain;    // name -> first file naming it
  std::map<std::string, std::string> formats;  // format -> first file naming it
};

CodeNames scanCode() {
  CodeNames names;
  // Only these three trees are read, so the made-up names in this test's own source are not
  // collected. A tree that does not exist is skipped.
  for (const char* top : {"app", "scenes", "toolkit"}) {
    fs::path dir = fs::path(gwtest::sourceDir()) / top;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      for (const std::string& lit : literals(gwtest::readAll(entry.path().string()))) {
        // The exclusion is tested on the literal as written, before conversions are rewritten, so
        // kNotInPack has to hold the exact spelling, such as "%04d.png".
        if (!isAssetName(lit) || kNotInPack.count(lit)) continue;
        std::string where = fs::relative(entry.path(), gwtest::sourceDir()).string();
        if (lit.find('%') == std::string::npos) {
          // emplace leaves an existing key alone, so the first file met is the one reported.
          // Directory order is unspecified, so that need not be the first by name.
          names.plain.emplace(lit, where);
        } else {
          // Every integer conversion (%u, %zu, %i ...) builds the same names as %d.
          static const std::regex kConversion("%(hh|h|ll|l|z|j|t)?[diu]");
          names.formats.emplace(std::regex_replace(lit, kConversion, "%d"), where);
        }
      }
    }
  }
  return names;
}

TEST(AssetNames, PackHoldsEveryNameOfTheGame) {
  GW_REQUIRE_PACK();
  std::string list = gwtest::readAll(gwtest::sourceDir() + "/tests/assets/expected_assets.txt");
  ASSERT_FALSE(list.empty()) << "cannot read tests/assets/expected_assets.txt";
  std::istringstream lines(list);
  int count = 0;
  for (std::string name; std::getline(lines, name);) {
    // Blank lines and lines starting with # are not counted as names.
    if (name.empty() || name[0] == '#') continue;
    ++count;
    EXPECT_TRUE(inPack(name)) << name << " is missing from the pack";
  }
  EXPECT_GT(count, 450);
}

TEST(AssetNames, PackHoldsEveryNameTheCodeSpellsOut) {
  GW_REQUIRE_PACK();
  CodeNames names = scanCode();
  for (const auto& [name, where] : names.plain) {
    EXPECT_TRUE(inPack(name)) << name << " (named in " << where << ") is missing from the pack";
  }
  for (const auto& [format, where] : names.formats) {
    // A format such as "Char%d_EyeClose%d_%s.png" becomes an L and an R pattern, each expanded to
    // 4 x 15 = 60 names, so 120 files are looked up.
    for (const std::string& pattern : sideVariants(format)) {
      std::vector<std::string> expanded = expandKnown(pattern);
      // Fatal, unlike the lookups: the first format without a range ends the test, while missing
      // files are all reported.
      ASSERT_FALSE(expanded.empty()) << "numbered name " << format << " (in " << where
                                     << ") has no known range: add it to the table in " << __FILE__;
      for (const std::string& name : expanded) {
        EXPECT_TRUE(inPack(name)) << name << " (from " << format << " in " << where << ") is missing";
      }
    }
  }
}

TEST(AssetNames, LiteralScannerFindsNamesAndFormatsButNotComments) {
  // Covers one trap per line: a name in a line comment, a name with a space, a block comment
  // followed by a quoted '"', and escaped quotes inside a literal.
  std::string code =
      "// \"Commented.png\"\n"
      "auto a = \"Play_btn.png\"; auto b = \"S_Bag Open.m4a\";\n"
      "/* \"Block.png\" */ auto c = fmt(\"Char%d_EyeClose%d_L.png\", 1, 2); char q = '\"';\n"
      "auto d = \"not an asset\"; auto e = \"say \\\"hi\\\".png\";\n";
  std::vector<std::string> found;
  for (const std::string& s : literals(code)) {
    if (isAssetName(s)) found.push_back(s);
  }
  // The literal with the escaped quotes is read as one string ending in ".png", and isAssetName
  // then rejects it for the quotes it contains.
  EXPECT_EQ(found, (std::vector<std::string>{"Play_btn.png", "S_Bag Open.m4a", "Char%d_EyeClose%d_L.png"}));
  EXPECT_EQ(expand("Char%d_EyeClose%d_L.png", {{1, 2}, {3}}),
            (std::vector<std::string>{"Char1_EyeClose3_L.png", "Char2_EyeClose3_L.png"}));
}

}  // namespace

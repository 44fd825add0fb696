// Numbering of the kept drawings.
#include "scenes/studio/drawing_numbers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/run_grinwell.h"

namespace {

TEST(DrawingNumbers, TheNextNumberFollowsTheHighestAndOnlyCountsNumberedPictures) {
  struct Case {
    const char* name;
    std::vector<const char*> files;
    int next;
  };
  // In "strays", counting 0004.png.tmp or 0002.jpg by their digits would give 5 or 3; the expected
  // 1 needs both the digits and the exact ending to match.
  const Case cases[] = {
      {"empty", {}, 1},
      {"one", {"0001.png"}, 2},
      {"a_gap", {"0001.png", "0007.png", "0003.png"}, 8},  // a deleted one is not filled in again
      {"strays", {"0004.png.tmp", "notes.png", "12ab.png", "0002.jpg", ".png", "-5.png"}, 1},
      {"past_four_digits", {"12345.png"}, 12346},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gwtest::TempDir dir(std::string("drawing_numbers_") + c.name);
    // The temporary stream closes at the end of the statement, so the files exist before the
    // folder is scanned.
    for (const char* f : c.files) std::ofstream(dir / f) << "x";
    EXPECT_EQ(studio::nextDrawingNumber(dir.path().string()), c.next);
  }
  // A missing folder counts as an empty one.
  EXPECT_EQ(studio::nextDrawingNumber("/no/such/folder"), 1);
  EXPECT_EQ(studio::drawingName(7), "0007.png");
  // Four digits is a minimum width, so longer numbers are not cut.
  EXPECT_EQ(studio::drawingName(12346), "12346.png");
}

}  // namespace

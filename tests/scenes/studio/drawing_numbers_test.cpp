// Numbering of the kept drawings.
#include "scenes/studio/drawing_numbers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/run_grinwell.h"

namespace {

namespace fs = std::filesystem;

// The rows pin a round trip: a name counts only if writing its number again gives the same name.
// "00001.png" reads as 1, but 1 is written "0001.png", so it is refused, as "7.png" is for too few
// digits. Eighteen nines is the highest number accepted; one more is refused rather than cut down.
TEST(DrawingNumbers, ANameIsADrawingOnlyWhenTheStudioGivesItToItsNumber) {
  struct Case {
    const char* name;
    studio::DrawingNumber number;  // 0: no drawing
  };
  const Case cases[] = {
      {"0001.png", 1},
      {"0042.png", 42},
      {"9999.png", 9999},
      {"10000.png", 10000},
      {"123456789.png", 123456789},
      {"1234567890.png", 1234567890},
      {"999999999999999999.png", studio::kLastDrawingNumber},
      {"1000000000000000000.png", 0},
      {"99999999999999999999999.png", 0},
      {"0000.png", 0},
      {"001.png", 0},
      {"7.png", 0},
      {"12.png", 0},
      {"00001.png", 0},
      {"0001.PNG", 0},
      {"0001.png.tmp", 0},
      {"0001.jpg", 0},
      {"a001.png", 0},
      {"00-1.png", 0},
      {".png", 0},
      {"", 0},
      {"0001png", 0},
      {" 001.png", 0},
      {"+001.png", 0},
  };
  // An empty optional turns into 0, the table's mark for no drawing.
  for (const Case& c : cases)
    EXPECT_EQ(studio::drawingNumberOf(c.name).value_or(0), c.number) << '"' << c.name << '"';
}

TEST(DrawingNumbers, TheNextNumberFollowsTheHighestAndOnlyCountsNumberedPictures) {
  struct Case {
    const char* name;
    std::vector<const char*> files;
    // Sixty-four bits wide, since one row expects 2147483648, which a 32-bit int cannot hold.
    int64_t next;
  };
  const Case cases[] = {
      {"empty", {}, 1},
      {"one", {"0001.png"}, 2},
      {"a_gap", {"0001.png", "0007.png", "0003.png"}, 8},  // a deleted one is not filled in again
      {"strays", {"0004.png.tmp", "notes.png", "12ab.png", "0002.jpg", ".png", "-5.png"}, 1},
      {"past_four_digits", {"12345.png"}, 12346},
      {"top_of_int", {"2147483647.png", "0001.png"}, 2147483648},  // counted wide, never wrapped
      {"past_the_last_number", {"0002.png", "99999999999999999999.png", "1000000000000000000.png"}, 3},
      {"signs_and_blanks", {"+7.png", " 8.png", "0.png", "0000.png"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gwtest::TempDir dir(std::string("drawing_numbers_") + c.name);
    // Only names matter here, so one byte will do. The unnamed stream closes at the end of the
    // statement, so the file is there before the folder is read.
    for (const char* f : c.files) std::ofstream(dir / f) << "x";
    EXPECT_EQ(studio::nextDrawingNumber(dir.path().string()), c.next);
  }
  // A folder that does not exist counts as an empty one, unlike a path that is no folder, which
  // gives no number at all.
  EXPECT_EQ(studio::nextDrawingNumber("/no/such/folder"), 1);
  // Four digits is the least width, not a limit: 7 is padded and 12346 keeps all five.
  EXPECT_EQ(studio::drawingName(7), "0007.png");
  EXPECT_EQ(studio::drawingName(12346), "12346.png");
}

TEST(DrawingNumbers, AFolderThatCannotBeListedOrIsFullGivesNoNumber) {
  gwtest::TempDir dir("drawing_numbers_none");
  std::ofstream(dir / "file") << "a file where the folder should be";
  std::string why;
  EXPECT_FALSE(studio::nextDrawingNumber((dir / "file").string(), &why));
  EXPECT_FALSE(why.empty());
  fs::create_directory(dir / "full");
  std::ofstream(dir / "full" / "999999999999999999.png") << "x";  // the last number there is
  // Emptied so that the text compared below can only come from this call.
  why.clear();
  EXPECT_FALSE(studio::nextDrawingNumber((dir / "full").string(), &why));
  EXPECT_EQ(why, "every drawing number is taken");
  // Writable but not listable: only a game that is not root meets it, so the check runs as nobody.
  fs::create_directory(dir / "hidden");
  // Written while the folder is still open. Mode 0303 then leaves owner and others write and
  // search but no read, so listing fails with EACCES.
  std::ofstream(dir / "hidden" / "0001.png") << "x";
  ::chmod((dir / "hidden").c_str(), 0303);
  ::chmod(dir.path().c_str(), 0755);
  // Giving up root cannot be undone, so a child does it and the parent keeps the rights to restore
  // the mode afterwards.
  pid_t child = ::fork();
  if (child == 0) {
    // The group goes first: once the user is changed, the process may no longer change its group.
    // Exit code 3 tells this failure from a wrong result, which is 1.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    std::string reason;
    bool none = !studio::nextDrawingNumber((dir / "hidden").string(), &reason);
    ::_exit(none && reason == std::strerror(EACCES) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code means something only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ::chmod((dir / "hidden").c_str(), 0755);
}

TEST(DrawingNumbers, AClaimTakesTheFirstFreeNumberAndReplacesNothing) {
  gwtest::TempDir dir("drawing_numbers_claim");
  // Each file holds its own name, so an overwritten one shows when read back.
  for (const char* taken : {"0003.png", "0004.png"}) std::ofstream(dir / taken) << taken;
  std::ofstream(dir / "picture.tmp") << "the new drawing";
  std::string why;
  // The search starts at 3, finds 3 and 4 taken and settles on 5.
  EXPECT_EQ(studio::claimDrawing(dir.path().string(), (dir / "picture.tmp").string(), 3, why),
            (dir / "0005.png").string());
  for (const char* taken : {"0003.png", "0004.png"}) EXPECT_EQ(gwtest::readText(dir / taken), taken);
  EXPECT_EQ(gwtest::readText(dir / "0005.png"), "the new drawing");
  // The picture is moved, not copied, so its temporary name is gone.
  EXPECT_FALSE(fs::exists(dir / "picture.tmp"));
  // At the last number there is none to take: the picture is left where it was.
  std::ofstream(dir / "picture.tmp") << "another";
  std::ofstream(dir / studio::drawingName(studio::kLastDrawingNumber)) << "x";
  EXPECT_EQ(studio::claimDrawing(dir.path().string(), (dir / "picture.tmp").string(),
                                 studio::kLastDrawingNumber, why),
            "");
  EXPECT_EQ(why, "every drawing number is taken");
  EXPECT_TRUE(fs::exists(dir / "picture.tmp"));
  EXPECT_EQ(studio::drawingName(2147483648), "2147483648.png");
}

}  // namespace

// The decoder's prefetches: pixels held within their budget, given back when
// they go, and none at all where there are no workers.
#include "engine/render/picture_decoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/render_fixture.h"

namespace {

using gw::PictureDecoder;

class PictureDecoderTest : public ::testing::Test {
 protected:
  // Writes an opaque picture and returns its path. The check is a non-fatal one because a fatal
  // gtest assertion cannot be used in a function that returns a value.
  std::string picture(const std::string& name, int w, int h) {
    std::string path = dir_.file(name);
    EXPECT_TRUE(gwtest::writeTestPng(path, gwtest::solidPixels(w, h, 1, 2, 3, 255)));
    return path;
  }
  gwtest::PictureDir dir_;
};

TEST_F(PictureDecoderTest, PrefetchesStayWithinTheirBudgetAndGiveItBack) {
  constexpr size_t kPicture = 16 * 16 * 4;
  // A picture takes 1024 bytes and the budget is 2560, so two fit and a third would need 3072.
  constexpr size_t kBudget = kPicture * 5 / 2;  // room for two
  PictureDecoder decoder(4, kBudget);
  std::vector<std::shared_ptr<PictureDecoder::Job>> jobs;
  for (int i = 0; i < 3; ++i) jobs.push_back(decoder.prefetch(picture(std::to_string(i) + ".png", 16, 16)));
  decoder.waitForPrefetches();
  int usable = 0;
  // Which of the three jobs misses out is left open, as that may depend on the workers' timing;
  // only the count is fixed. The refused job can still be claimed and still knows its width, but
  // holds no pixels. The loop takes references, so no extra owner keeps a job alive past the clear
  // below.
  for (const auto& job : jobs) {
    ASSERT_TRUE(job);
    ASSERT_TRUE(decoder.claim(*job));
    decoder.wait(*job);
    EXPECT_EQ(job->width, 16);
    EXPECT_EQ(job->pixels.empty(), !job->usable);
    usable += job->usable;
  }
  EXPECT_EQ(usable, 2);
  EXPECT_EQ(decoder.decodeCount(), 2u);
  EXPECT_EQ(decoder.prefetchBytesLeft(), kBudget - 2 * kPicture);
  jobs.clear();  // the pixels go, and their share with them
  EXPECT_EQ(decoder.prefetchBytesLeft(), kBudget);
}

TEST_F(PictureDecoderTest, AFileThatIsNoWholePictureIsReadButNotDecoded) {
  PictureDecoder decoder(2, 1 << 20);
  gwtest::writeFileBytes(dir_.file("text.png"), {'n', 'o', 'p', 'e'});
  for (const std::string& path : {dir_.file("missing.png"), dir_.file("text.png")}) {
    SCOPED_TRACE(path);
    // Even a missing file gives a job that can be claimed. It ends up unusable with no lines kept,
    // and its budget share is untouched.
    std::shared_ptr<PictureDecoder::Job> job = decoder.prefetch(path);
    decoder.waitForPrefetches();
    ASSERT_TRUE(decoder.claim(*job));
    decoder.wait(*job);
    EXPECT_FALSE(job->usable);
    EXPECT_TRUE(job->lines.empty());
  }
  EXPECT_EQ(decoder.decodeCount(), 0u);
  EXPECT_EQ(decoder.prefetchBytesLeft(), size_t(1) << 20);
}

TEST_F(PictureDecoderTest, WithoutWorkersNothingIsPrefetched) {
  PictureDecoder none(0, 1 << 20);
  EXPECT_FALSE(none.hasWorkers());
  // The file is a good picture, so the null comes from having no workers. Callers must test for it
  // before they claim a job.
  EXPECT_EQ(none.prefetch(picture("a.png", 4, 4)), nullptr);
}

}  // namespace

/*
 * Checks how gw::Label turns text, font and layout into a texture and a size, and what it does
 * when the font cannot be used. The fixture points the asset directory at the system fonts so that
 * bare font names resolve. Texture pointers show whether a label rendered again, and captured log
 * lines show how often a font failure is reported.
 */
#include "engine/nodes/label.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "support/engine_fixture.h"
#include "support/render_fixture.h"

namespace {

using gw::Label;
using gw::LogCapture;

// Fonts come from the system's DejaVu folder for these tests.
class LabelTest : public gwtest::EngineTest {
 protected:
  // The asset directory is static state shared with other tests, so it is saved here and put back
  // in TearDown(), before the base class cleans up.
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = gw::FileUtils::assetDirectory();
    gw::FileUtils::setAssetDirectory("/usr/share/fonts/truetype/dejavu");
  }
  void TearDown() override {
    gw::FileUtils::setAssetDirectory(saved_);
    EngineTest::TearDown();
  }
  std::string saved_;
};

TEST_F(LabelTest, FontNamesWorkWithOrWithoutTheExtension) {
  for (const char* font : {"DejaVuSans", "DejaVuSans.ttf"}) {
    SCOPED_TRACE(font);
    // Made anew for each font, so the error count covers this one label.
    LogCapture log;
    Label* label = Label::create("Hello", font, 30);
    EXPECT_EQ(log.count("ERROR"), 0);
    ASSERT_TRUE(label->hasFont());
    ASSERT_TRUE(label->texture());
    EXPECT_GT(label->contentSize().width, 40);
    EXPECT_GT(label->contentSize().height, 25);
    EXPECT_LT(label->contentSize().height, 60);
    EXPECT_EQ(label->anchorPoint(), (gw::Vec2{0.5f, 0.5f}));
  }
}

TEST_F(LabelTest, WrapsToTheWidthGiven) {
  const std::string text = "a long message that cannot fit on one short line";
  Label* one_line = Label::create(text, "DejaVuSans", 30);
  Label* wrapped = Label::create(text, "DejaVuSans", 30, 200, gw::TextAlignment::kCenter);
  EXPECT_GT(one_line->contentSize().width, 200);
  EXPECT_LE(wrapped->contentSize().width, 200);
  // More than 2.5 times the height of one line means the text broke into at least three.
  EXPECT_GT(wrapped->contentSize().height, 2.5f * one_line->contentSize().height);
}

TEST_F(LabelTest, RendersAgainOnlyWhenTheTextOrLayoutChanges) {
  Label* label = Label::create("Score", "DejaVuSans", 20, 300, gw::TextAlignment::kLeft);
  // Held, so a new texture cannot land at the freed address and compare equal.
  gw::RefPtr<gw::Texture2D> first(label->texture());
  // These five calls either repeat the current value or change just colour and opacity, so the
  // texture must stay the same object.
  label->setString("Score");
  label->setColor({255, 0, 0});
  label->setOpacity(100);
  label->setWrapWidth(300);
  label->setAlignment(gw::TextAlignment::kLeft);
  EXPECT_EQ(label->texture(), first.get());
  label->setString("Score!");
  EXPECT_NE(label->texture(), first.get());
  // Held for the same reason as the first one.
  gw::RefPtr<gw::Texture2D> second(label->texture());
  label->setAlignment(gw::TextAlignment::kRight);
  EXPECT_NE(label->texture(), second.get());
  label->setString("");
  EXPECT_FALSE(label->texture());
  EXPECT_EQ(label->contentSize(), (gw::Size{0, 0}));
}

TEST_F(LabelTest, MissingFontLogsAndDrawsNothing) {
  LogCapture log;
  Label* label = Label::create("Hi", "no_such_font", 30);
  EXPECT_EQ(log.count("ERROR: "), 1);
  EXPECT_EQ(log.count("no_such_font"), 1);
  // create() still returns a usable label: it has no font or texture but keeps its text, as the
  // dump shows.
  EXPECT_FALSE(label->hasFont());
  EXPECT_FALSE(label->texture());
  nlohmann::json dump;
  label->dump(dump);
  EXPECT_EQ(dump["kind"], "Label");
  EXPECT_EQ(dump["text"], "Hi");
}

// An alert makes a title, a message and two button labels of one font: a broken font file is one line.
TEST_F(LabelTest, ABrokenFontIsReportedOnceHoweverManyLabelsUseIt) {
  gwtest::PictureDir dir;
  std::string broken = dir.file("cartoon_regular.ttf");
  // The temporary stream closes at the end of this statement, so the text is on disk before a
  // label opens the file.
  std::ofstream(broken) << "not a font, only a few words";
  LogCapture log;
  for (const char* text : {"Title", "Message", "Yes", "No"}) {
    Label* label = Label::create(text, broken, 30);
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->string(), text);
  }
  // Four labels, one line.
  EXPECT_EQ(log.count("ERROR: "), 1);
  EXPECT_EQ(log.count("ERROR: Label: cannot open font \"" + broken + "\""), 1);
  // Another broken file is news: it gets its own line.
  std::string other = dir.file("other.ttf");
  std::ofstream(other) << "neither";
  Label::create("Hi", other, 30);
  Label::create("Hi", other, 30);
  // Two more labels add one line, so the once-only rule goes by font file: 1 + 1 = 2.
  EXPECT_EQ(log.count("ERROR: "), 2);
}

}  // namespace

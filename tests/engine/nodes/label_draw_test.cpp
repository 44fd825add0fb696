// Labels drawn for real on a headless GL window.
#include <gtest/gtest.h>

#include "engine/nodes/label.h"
#include "engine/nodes/scene.h"
#include "support/render_fixture.h"

namespace {

// A full path, so the test does not depend on the asset directory; the font has to be installed
// there.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class LabelDrawTest : public gwtest::GlRenderTest {
 protected:
  // Counts pixels whose channels pass the test, after drawing the scene.
  template <class Pred>
  int countPixels(gw::Scene* scene, Pred pred) {
    // The pixels are read after flush() and before endFrame(), while the frame is still open.
    renderer_->beginFrame();
    scene->visit(*renderer_, gw::AffineTransform::identity());
    renderer_->flush();
    gwtest::Pixels p = windowPixels();
    renderer_->endFrame();
    int n = 0;
    for (int y = 0; y < p.height; ++y) {
      // The predicate's bool adds 0 or 1.
      for (int x = 0; x < p.width; ++x) n += pred(p.at(x, y));
    }
    return n;
  }
};

TEST_F(LabelDrawTest, TextShowsInTheNodesColour) {
  gw::Scene* scene = runScene();
  gw::Label* label = gw::Label::create("HI", kFont, 30);
  ASSERT_TRUE(label->hasFont());
  label->setPosition(kView / 2, kView / 2);
  scene->addChild(label);
  // Blended edge pixels may miss these limits, so the tests ask for more than 30 matches and no
  // exact count.
  auto white = [](const uint8_t* c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
  auto red = [](const uint8_t* c) { return c[0] > 200 && c[1] < 40 && c[2] < 40; };
  EXPECT_GT(countPixels(scene, white), 30);
  label->setColor({255, 0, 0});
  EXPECT_GT(countPixels(scene, red), 30);
  // Zero white pixels shows that the colour replaced the white text and was not drawn beside it.
  EXPECT_EQ(countPixels(scene, white), 0);
  label->setVisible(false);
  EXPECT_EQ(countPixels(scene, red), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/nodes/render_texture.h"
#include "host/event_router.h"
#include "host/touch_input.h"
#include "support/render_fixture.h"

namespace {

// A lost render target comes back from its kept copy when the window's event reaches the router.
class EventRouterRenderTest : public gwtest::GlRenderTest {};

TEST_F(EventRouterRenderTest, TargetResetEventPutsRenderTargetsBack) {
  gw::RenderTexture* rt = gw::RenderTexture::create(4, 4);
  ASSERT_NE(rt, nullptr);
  rt->clear(1, 0, 0, 1);
  renderer_->refreshTargetCopies();  // the copy is taken here, as when the game goes to the background
  // The device picture is overwritten, as after a lost target.
  {
    gw::Renderer::TargetScope into(*renderer_, {rt->texture()->sdl(), 4, 4});
    renderer_->clear({0, 1, 0, 1});
  }

  grinwell::TouchInput input;
  grinwell::EventRouter router(input, {}, 4, 4);
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  router.handle(reset);

  ASSERT_TRUE(rt->saveToFile("back.png"));
  gwtest::Pixels p = gwtest::readTestPng(dir_.file("back.png"));
  ASSERT_EQ(p.width, 4);
  EXPECT_EQ(p.at(1, 1)[0], 255);
  EXPECT_EQ(p.at(1, 1)[1], 0);
}

}  // namespace

/*
 * Checks what the desktop host offers the game through the engine's bridge: methods looked up by
 * class, name and signature, then called like those of a mobile activity. Registration goes into
 * the bridge that HostBridge::get() hands out, so each test registers first and the fixture
 * withdraws the class afterwards.
 */
#include "host/desktop_bridge.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/host_bridge.h"
#include "support/engine_fixture.h"

namespace {

// Exists only so that openURL() can be called on an application; it starts no scene.
class NoScenes : public gw::Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
};

class DesktopBridgeTest : public gwtest::EngineTest {
 protected:
  // Runs after the test that has already unregistered too, so unregistering twice has to be
  // harmless.
  void TearDown() override {
    grinwell::unregisterDesktopHost();
    EngineTest::TearDown();
  }
};

TEST_F(DesktopBridgeTest, TheHostClassOffersItsActivityAndWebView) {
  int web_views = 0;
  grinwell::registerDesktopHost([&web_views] { ++web_views; });
  gw::HostBridge& bridge = gw::HostBridge::get();
  gw::StaticMethodInfo get;
  ASSERT_TRUE(bridge.getStaticMethodInfo(get, "com/orvane/grinwell/Grinwell", "getInstance",
                                         "()Lcom/orvane/grinwell/Grinwell;"));
  gw::RefPtr<gw::Ref> activity = get.call();
  ASSERT_TRUE(activity);
  EXPECT_EQ(get.call().get(), activity.get());  // always the same activity
  gw::MethodInfo open;
  ASSERT_TRUE(bridge.getMethodInfo(open, "com/orvane/grinwell/Grinwell", "openWebview", "()V"));
  gw::LogCapture log;
  open.call(activity.get());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("web view"), std::string::npos);
  EXPECT_EQ(web_views, 1);  // the host's panel, never a page on the network
  // The name matches but the signature asks for an int argument, so the lookup must fail.
  EXPECT_FALSE(bridge.getMethodInfo(open, "com/orvane/grinwell/Grinwell", "openWebview", "(I)V"));
}

TEST_F(DesktopBridgeTest, OpenUrlRequestsAreOnlyLogged) {
  grinwell::registerDesktopHost();
  NoScenes app;
  gw::LogCapture log;
  // The shell-style $(...) part must reach the log unchanged, as plain text.
  app.openURL("market://details?id=$(touch /tmp/never)");
  EXPECT_TRUE(log.contains("Host: open-URL request: market://details?id=$(touch /tmp/never)"));
}

TEST_F(DesktopBridgeTest, UnregisteringWithdrawsTheClass) {
  grinwell::registerDesktopHost();
  grinwell::unregisterDesktopHost();
  gw::StaticMethodInfo get;
  // The same lookup succeeds while the class is registered, so a false here comes from the
  // withdrawal.
  EXPECT_FALSE(gw::HostBridge::get().getStaticMethodInfo(get, "com/orvane/grinwell/Grinwell", "getInstance",
                                                         "()Lcom/orvane/grinwell/Grinwell;"));
}

}  // namespace

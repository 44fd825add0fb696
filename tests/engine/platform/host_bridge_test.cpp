/*
 * Registers handlers with the host bridge under a class name, method name and JNI-style signature,
 * then looks them up and calls them through the info objects that the lookup fills in. Static and
 * instance methods are found by separate lookups, and an instance call takes the object as its
 * first argument. The bridge is one shared object, so what a test registers stays until it is
 * cleared.
 */
#include "engine/platform/host_bridge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gw::HostBridge;

class HostObject : public gw::Ref {
 public:
  int calls = 0;
};

class HostBridgeTest : public ::testing::Test {
 protected:
  // The handlers capture test locals by reference; clearing the bridge keeps them from being
  // called in a later test.
  void TearDown() override { HostBridge::get().clear(); }
  gw::AutoreleasePool pool_;
};

TEST_F(HostBridgeTest, MethodsAreFoundByClassNameAndSignature) {
  HostBridge& bridge = HostBridge::get();
  gw::RefPtr<HostObject> activity = gw::makeAutoreleased<HostObject>();
  bridge.registerStaticMethod("com/x/Main", "getInstance", "()Lcom/x/Main;",
                              [&](const gw::HostArgs&) { return gw::RefPtr<gw::Ref>(activity.get()); });
  bridge.registerMethod("com/x/Main", "open", "()V", [](gw::Ref* self, const gw::HostArgs&) {
    static_cast<HostObject*>(self)->calls++;
    return gw::RefPtr<gw::Ref>();
  });
  std::string text;
  bridge.registerStaticMethod("com/x/Main", "say", "(Ljava/lang/String;)V", [&](const gw::HostArgs& args) {
    text = args.empty() ? "" : args[0];
    return gw::RefPtr<gw::Ref>();
  });

  gw::StaticMethodInfo get;
  ASSERT_TRUE(bridge.getStaticMethodInfo(get, "com/x/Main", "getInstance", "()Lcom/x/Main;"));
  gw::RefPtr<gw::Ref> self = get.call();
  EXPECT_EQ(self.get(), activity.get());
  gw::MethodInfo open;
  ASSERT_TRUE(bridge.getMethodInfo(open, "com/x/Main", "open", "()V"));
  // The handler returns an empty RefPtr, which tests as false; the call itself is proved by the
  // counter below.
  EXPECT_FALSE(open.call(self.get()));
  EXPECT_EQ(activity->calls, 1);
  gw::StaticMethodInfo say;
  ASSERT_TRUE(bridge.getStaticMethodInfo(say, "com/x/Main", "say", "(Ljava/lang/String;)V"));
  say.call({"hello"});
  EXPECT_EQ(text, "hello");
}

TEST_F(HostBridgeTest, AnythingElseIsNotFound) {
  HostBridge& bridge = HostBridge::get();
  bridge.registerStaticMethod("com/x/Main", "getInstance", "()Lcom/x/Main;",
                              [](const gw::HostArgs&) { return gw::RefPtr<gw::Ref>(); });
  bridge.registerMethod("com/x/Main", "open", "()V",
                        [](gw::Ref*, const gw::HostArgs&) { return gw::RefPtr<gw::Ref>(); });
  struct Lookup {
    const char *cls, *name, *sig;
  };
  // The first three rows each change one part of the registered key: the class, the case of one
  // letter in the name, the signature.
  const Lookup misses[] = {
      {"com/x/Other", "getInstance", "()Lcom/x/Main;"},
      {"com/x/Main", "getinstance", "()Lcom/x/Main;"},
      {"com/x/Main", "getInstance", "()V"},
      {"com/x/Main", "open", "()V"},  // an instance method is not a static one
  };
  for (const Lookup& m : misses) {
    SCOPED_TRACE(std::string(m.cls) + " " + m.name + " " + m.sig);
    gw::StaticMethodInfo info;
    EXPECT_FALSE(bridge.getStaticMethodInfo(info, m.cls, m.name, m.sig));
  }
  gw::MethodInfo info;
  // The other way round: a static method is not found as an instance one.
  EXPECT_FALSE(bridge.getMethodInfo(info, "com/x/Main", "getInstance", "()Lcom/x/Main;"));
  EXPECT_FALSE(bridge.getMethodInfo(info, "com/x/Main", "open", "(I)V"));
  bridge.removeClass("com/x/Main");
  // This key was registered above, so only the removal of its class explains the miss.
  EXPECT_FALSE(bridge.getMethodInfo(info, "com/x/Main", "open", "()V"));
}

}  // namespace

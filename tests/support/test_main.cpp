// The main of every test program: fills in the environment the suites read
// (paths of the binaries and data under test, the headless SDL drivers, the
// sanitizer settings that spawned game binaries inherit) unless the caller set
// it, so a test program runs the same from ctest, from a shell or from another
// folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "test_environment.h"

extern "C" {
// Read by the sanitizer runtimes at start-up, before main.
// intercept_tls_get_addr=0: GCC 12's runtime can take a dynamic TLS block of
// the GL driver for an old glibc header and the leak checker's tracer then
// crashes at exit ("Tracer caught signal 11"), failing a run with no leak.
const char* __asan_default_options() {
  return gwtest::kAsanOptions;
}
const char* __ubsan_default_options() {
  return gwtest::kUbsanOptions;
}
}

int main(int argc, char** argv) {
  for (const gwtest::EnvironmentDefault& e : gwtest::kEnvironmentDefaults) setenv(e.name, e.value, 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

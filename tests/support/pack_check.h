// What a test that needs the generated asset pack does without one: skips on a
// developer's machine, fails under CI (CI=true), where the pack is always built
// and a skip would let a broken pack pass unseen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/run_grinwell.h"

namespace gwtest {

/// Whether the tests run under CI (the environment sets CI=true).
inline bool underCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

/// Whether the pack next to the game binary holds the file.
inline bool packBesideBinaryHas(const std::string& file) {
  return std::filesystem::exists(std::filesystem::path(grinwellBinary()).parent_path() / "assets" / file);
}

}  // namespace gwtest

/// Leaves the calling test for a missing pack: a skip, or a failure under CI.
#define GW_MISSING_PACK(why)                                          \
  do {                                                                \
    if (gwtest::underCi()) FAIL() << (why) << " (CI needs the pack)"; \
    GTEST_SKIP() << (why);                                            \
  } while (0)

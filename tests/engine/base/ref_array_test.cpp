#include "engine/base/ref_array.h"

#include <gtest/gtest.h>

#include "engine/base/ref_string.h"

namespace {

TEST(ArrayTest, RetainsUntilRemovedOrDestroyed) {
  gw::AutoreleasePool pool;
  gw::String* a = gw::String::create("a");
  gw::String* b = gw::String::createWithFormat("%s-%d", "b", 2);
  EXPECT_STREQ(b->getCString(), "b-2");
  gw::Array* array = gw::Array::createWithObjects({a, nullptr, b});
  EXPECT_EQ(array->count(), 2u);
  EXPECT_TRUE(array->containsObject(b));
  EXPECT_EQ(a->referenceCount(), 2u);
  array->removeObject(a);
  EXPECT_EQ(a->referenceCount(), 1u);
  EXPECT_FALSE(array->containsObject(a));
  EXPECT_EQ(array->lastObject(), b);
  array->retain();
  pool.drain();  // a is gone; b lives on in the array
  EXPECT_EQ(b->referenceCount(), 1u);
  array->release();  // and dies with it (the sanitizer run checks)
}

}  // namespace

#include "engine/base/ref.h"

#include <algorithm>
#include <cassert>

#include "engine/base/log.h"

namespace gw {

namespace {
// Live pools, oldest first; pools may die out of order.
std::vector<AutoreleasePool*>& pools() {
  static std::vector<AutoreleasePool*> stack;
  return stack;
}
}  // namespace

Ref::~Ref() = default;

void Ref::retain() {
  assert(refs_ > 0 && "retain of a released object");
  ++refs_;
}

void Ref::release() {
  assert(refs_ > 0 && "release of a released object");
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
  if (AutoreleasePool* pool = AutoreleasePool::current()) {
    pool->add(this);
  } else {
    logError("autorelease with no pool: object kept alive");
  }
  return this;
}

AutoreleasePool::AutoreleasePool() { pools().push_back(this); }

AutoreleasePool::~AutoreleasePool() {
  drain();
  std::erase(pools(), this);
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
  std::vector<Ref*> batch;
  batch.swap(objects_);
  for (Ref* object : batch) object->release();
  // Keep the vector's storage for the next frame when nothing was added meanwhile.
  if (objects_.empty()) {
    batch.clear();
    objects_.swap(batch);
  }
}

AutoreleasePool* AutoreleasePool::current() { return pools().empty() ? nullptr : pools().back(); }

}  // namespace gw

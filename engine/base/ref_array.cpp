/*
 * Holds one reference per stored entry, so an object added twice is retained twice and takes two
 * removals to let go; null never gets in.
 */
#include "engine/base/ref_array.h"

#include <algorithm>

namespace gw {

Array* Array::create() {
  return makeAutoreleased<Array>();
}

Array* Array::createWithObjects(std::initializer_list<Ref*> objects) {
  Array* array = create();
  for (Ref* object : objects) array->addObject(object);
  return array;
}

Array::~Array() {
  removeAllObjects();
}

void Array::addObject(Ref* object) {
  if (!object) return;
  object->retain();
  objects_.push_back(object);
}

void Array::removeObject(Ref* object) {
  auto it = std::find(objects_.begin(), objects_.end(), object);
  if (it == objects_.end()) return;
  // Erase before the release: that may delete the object, and its destructor could reach back into
  // this array.
  objects_.erase(it);
  object->release();
}

void Array::removeAllObjects() {
  // Releasing may destroy objects whose destructors touch this array: empty it first.
  std::vector<Ref*> old;
  old.swap(objects_);
  for (Ref* object : old) object->release();
}

bool Array::containsObject(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace gw

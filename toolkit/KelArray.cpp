/*
 * Collects object pointers into an autoreleased engine array, stopping at the first null.
 */
#include "toolkit/KelArray.h"

KelArray* KelArray::create() {
  return gw::makeAutoreleased<KelArray>();
}

gw::Array* KelArray::fromList(std::initializer_list<gw::Ref*> objects) {
  // Size is tested first because an empty list has no first element to read.
  if (objects.size() == 0 || !*objects.begin()) return nullptr;
  gw::Array* array = gw::Array::create();
  for (gw::Ref* object : objects) {
    if (!object) break;
    array->addObject(object);
  }
  return array;
}

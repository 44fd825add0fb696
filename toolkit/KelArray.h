// KelArray: the toolkit's own object array (a type of its own over the
// engine's Array). Plain construction makes an empty array whose one reference
// the creator holds; setObjects builds an autoreleased engine array.
#pragma once

#include "engine/base/ref_array.h"

class KelArray : public gw::Array {
 public:
  KelArray() = default;
  /// A new empty KelArray (autoreleased).
  static KelArray* create();
  /// Appends the object (retained).
  void setObject(gw::Ref* object) { addObject(object); }
  /// Number of objects.
  unsigned fetchObjectCount() const { return static_cast<unsigned>(count()); }
  /// The object at the index (null out of range).
  gw::Ref* fetchObject(unsigned index) const { return objectAtIndex(index); }
  /// A new autoreleased engine array of the objects up to the first null; null when the first is null.
  template <class... Objects>
  static gw::Array* setObjects(gw::Ref* first, Objects... rest) {
    return fromList({first, static_cast<gw::Ref*>(rest)...});
  }
  /// The same from a list (the first null ends it).
  static gw::Array* fromList(std::initializer_list<gw::Ref*> objects);

 protected:
  ~KelArray() override = default;
};

// Array: a reference-counted list of engine objects. The array retains what it
// holds and releases it when the object is removed or the array dies.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/base/ref.h"

namespace gw {

class Array : public Ref {
 public:
  Array() = default;
  /// A new empty array (autoreleased).
  static Array* create();
  /// A new array holding the objects in order (autoreleased); null objects are skipped.
  static Array* createWithObjects(std::initializer_list<Ref*> objects);

  /// Appends (and retains) the object; null is ignored.
  void addObject(Ref* object);
  /// Removes (and releases) the first occurrence of the object.
  void removeObject(Ref* object);
  /// Removes and releases every object.
  void removeAllObjects();
  /// Number of objects.
  size_t count() const { return objects_.size(); }
  /// Object at the index, or null when out of range.
  Ref* objectAtIndex(size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }
  /// Last object, or null when empty.
  Ref* lastObject() const { return objects_.empty() ? nullptr : objects_.back(); }
  /// Whether the object is in the array.
  bool containsObject(const Ref* object) const;

  auto begin() const { return objects_.begin(); }
  auto end() const { return objects_.end(); }

 protected:
  ~Array() override;

 private:
  std::vector<Ref*> objects_;
};

}  // namespace gw

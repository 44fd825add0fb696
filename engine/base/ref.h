// Intrusive reference counting and the autorelease pool.
//
// Every engine object derives from Ref. A new object has one reference owned by
// its creator; create functions hand that reference to the current autorelease
// pool, which releases it when the pool drains (at the end of every frame).
// Parents retain children; actions and timers retain what they need.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace gw {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  /// Adds a reference.
  void retain();
  /// Drops a reference; deletes the object when none is left.
  void release();
  /// Hands one reference to the current autorelease pool; returns this.
  Ref* autorelease();
  /// Number of references held now.
  unsigned referenceCount() const { return refs_; }

 protected:
  Ref() = default;

 private:
  unsigned refs_ = 1;
};

/// Collects autoreleased objects and releases them on drain(). Pools nest: the
/// newest live pool is the current one. The Director owns the frame's pool;
/// tests make their own.
class AutoreleasePool {
 public:
  AutoreleasePool();
  ~AutoreleasePool();  // drains
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;

  /// Queues one release of the object.
  void add(Ref* object);
  /// Releases everything queued (objects autoreleased during the drain wait for the next one).
  void drain();
  /// Number of queued releases.
  size_t size() const { return objects_.size(); }
  /// The innermost live pool, or null when there is none.
  static AutoreleasePool* current();

 private:
  std::vector<Ref*> objects_;
};

/// Creates an object with `new T(args...)`, runs its `init()` (when T has a
/// bool init()), and autoreleases it; null when init fails.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  if constexpr (requires(T& t) {
                  { t.init() } -> std::convertible_to<bool>;
                }) {
    if (!object->init()) {
      object->release();
      return nullptr;
    }
  }
  object->autorelease();
  return object;
}

/// Owning smart pointer over a Ref: retains on copy/assign, releases on reset.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* object) : ptr_(object) {  // NOLINT: implicit on purpose
    if (ptr_) ptr_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
  RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }
  ~RefPtr() { reset(); }

  void reset() {
    if (ptr_) std::exchange(ptr_, nullptr)->release();
  }
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  bool operator==(const RefPtr& other) const { return ptr_ == other.ptr_; }
  bool operator==(const T* other) const { return ptr_ == other; }

 private:
  T* ptr_ = nullptr;
};

}  // namespace gw

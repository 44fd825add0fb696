// HostBridge: calls from the game out to the host, looked up the way a JNI
// bridge does: by class path ("com/example/Main"), method name and signature
// ("()V", "(Ljava/lang/String;)V"). The host registers what it offers; a lookup
// of anything else fails and the caller skips the call.
//
// Objects crossing the bridge are engine Refs (a host activity object, say);
// string arguments travel as a list of texts. Methods of signature "...V"
// return null.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/ref.h"

namespace gw {

using HostArgs = std::vector<std::string>;
using HostStaticMethod = std::function<RefPtr<Ref>(const HostArgs&)>;
using HostInstanceMethod = std::function<RefPtr<Ref>(Ref* self, const HostArgs&)>;

/// A found static method.
struct StaticMethodInfo {
  HostStaticMethod method;
  /// Calls it (no arguments by default).
  RefPtr<Ref> call(const HostArgs& args = {}) const { return method ? method(args) : RefPtr<Ref>(); }
};

/// A found instance method.
struct MethodInfo {
  HostInstanceMethod method;
  /// Calls it on the host object self.
  RefPtr<Ref> call(Ref* self, const HostArgs& args = {}) const {
    return method ? method(self, args) : RefPtr<Ref>();
  }
};

class HostBridge {
 public:
  /// The process-wide bridge.
  static HostBridge& get();

  /// Offers a static method of a host class (again: replaces it).
  void registerStaticMethod(const std::string& class_path, const std::string& name,
                            const std::string& signature, HostStaticMethod method);
  /// Offers an instance method of a host class (again: replaces it).
  void registerMethod(const std::string& class_path, const std::string& name, const std::string& signature,
                      HostInstanceMethod method);
  /// Finds a static method; false when the class, name or signature is unknown.
  bool getStaticMethodInfo(StaticMethodInfo& info, const std::string& class_path, const std::string& name,
                           const std::string& signature) const;
  /// Finds an instance method; false when the class, name or signature is unknown.
  bool getMethodInfo(MethodInfo& info, const std::string& class_path, const std::string& name,
                     const std::string& signature) const;
  /// Withdraws everything a class offers.
  void removeClass(const std::string& class_path);
  /// Withdraws everything.
  void clear();

 private:
  using Key = std::tuple<std::string, std::string, std::string>;
  std::map<Key, HostStaticMethod> static_methods_;
  std::map<Key, HostInstanceMethod> methods_;
};

}  // namespace gw

/*
 * Keeps two maps of host callbacks, one for static and one for instance methods, keyed by class
 * path, name and signature together. The host fills them through the register calls; game code
 * looks a method up, gets a copy of the callback in an info struct and calls it from there. The
 * three key parts must match exactly, so overloads with different signatures live side by side.
 */
#include "engine/platform/host_bridge.h"

namespace gw {

HostBridge& HostBridge::get() {
  static HostBridge bridge;
  return bridge;
}

void HostBridge::registerStaticMethod(const std::string& class_path, const std::string& name,
                                      const std::string& signature, HostStaticMethod method) {
  static_methods_[{class_path, name, signature}] = std::move(method);
}

void HostBridge::registerMethod(const std::string& class_path, const std::string& name,
                                const std::string& signature, HostInstanceMethod method) {
  methods_[{class_path, name, signature}] = std::move(method);
}

bool HostBridge::getStaticMethodInfo(StaticMethodInfo& info, const std::string& class_path,
                                     const std::string& name, const std::string& signature) const {
  auto it = static_methods_.find({class_path, name, signature});
  if (it == static_methods_.end()) return false;
  // The callback is copied out, so an info already filled still works after removeClass or clear.
  info.method = it->second;
  return true;
}

bool HostBridge::getMethodInfo(MethodInfo& info, const std::string& class_path, const std::string& name,
                               const std::string& signature) const {
  auto it = methods_.find({class_path, name, signature});
  if (it == methods_.end()) return false;
  info.method = it->second;
  return true;
}

void HostBridge::removeClass(const std::string& class_path) {
  std::erase_if(static_methods_, [&](const auto& entry) { return std::get<0>(entry.first) == class_path; });
  std::erase_if(methods_, [&](const auto& entry) { return std::get<0>(entry.first) == class_path; });
}

void HostBridge::clear() {
  static_methods_.clear();
  methods_.clear();
}

}  // namespace gw

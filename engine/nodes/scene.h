// Scene: the root of a running tree. Its origin stays at its position, its
// anchor is (0.5, 0.5) and its content size is the window size.
#pragma once

#include "engine/nodes/node.h"

namespace gw {

class Scene : public Node {
 public:
  Scene() = default;
  /// A new empty scene (autoreleased).
  static Scene* create();
  bool init() override;
  const char* kindName() const override { return "Scene"; }

  /// The class name of the scene's game layer shown in dumps (default "Scene").
  const std::string& dumpName() const { return dump_name_; }
  void setDumpName(std::string name) { dump_name_ = std::move(name); }

 protected:

 private:
  std::string dump_name_ = "Scene";
};

}  // namespace gw

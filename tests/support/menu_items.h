// Menu items of a given size for touch tests (no image files needed), and a
// target that records which items fired.
#pragma once

#include <string>
#include <vector>

#include "engine/nodes/menu_item.h"

namespace gwtest {

class FireLog : public gw::Node {
 public:
  static FireLog* create() { return gw::makeAutoreleased<FireLog>(); }
  /// Menu handler: records the item's tag.
  void fired(gw::Ref* sender) { tags.push_back(static_cast<gw::Node*>(sender)->tag()); }
  std::vector<int> tags;
};

/// An item of w × h at (x, y) in its menu, tagged, firing into the log.
inline gw::MenuItem* makeItem(float x, float y, float w, float h, int tag, FireLog* log) {
  gw::MenuItem* item = gw::MenuItem::create(log, menu_selector(FireLog::fired));
  item->setContentSize({w, h});
  item->setPosition(x, y);
  item->setTag(tag);
  return item;
}

}  // namespace gwtest

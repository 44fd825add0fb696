// ToolkitShowcase (`--scene ToolkitShowcase`): the toolkit at work, to try by
// hand or from a script. A scroller strip of brushes along the bottom, a
// touch-down menu along the top (next entry effect, shake, open the alert,
// come back through the next transition), a
// sprite the effects play on, and every gesture the layer receives written to
// the log as "ToolkitShowcase: <gesture> ...".
#pragma once

#include <string>

#include "app/shell/navigation.h"
#include "engine/platform/dump_source.h"
#include "toolkit/XTLayer.h"

namespace gw {
class Scene;
class Sprite;
}  // namespace gw
class KelScroll;

class ToolkitShowcase : public XTLayer, public gw::DumpSource {
 public:
  /// A new scene holding the showcase layer.
  static gw::Scene* scene();
  /// The same, its transition button set to play `transition` next.
  static gw::Scene* sceneWith(int transition);
  static ToolkitShowcase* create(int transition = 0);
  bool init() override;
  const char* kindName() const override { return "ToolkitShowcase"; }

  const char* sceneName() const override { return navigation::name(navigation::SceneId::kToolkitShowcase); }
  void dumpState(nlohmann::json& state) const override;

  void xtTapGesture(gw::Vec2 p) override;
  void xtDoubleTapGesture(gw::Vec2 p) override;
  void xtLongTapGesture(gw::Vec2 p) override;
  void xtSwipeGesture(XTTouchDirection direction, float distance, float speed) override;

 protected:
  ~ToolkitShowcase() override = default;

 private:
  void stripPressed(gw::Ref* sender);
  void nextEffect(gw::Ref* sender);
  void shake(gw::Ref* sender);
  void openAlert(gw::Ref* sender);
  void nextTransition(gw::Ref* sender);
  void answeredYes(gw::Ref* sender);
  void answeredNo(gw::Ref* sender);
  void note(const std::string& gesture);

  gw::Sprite* actor_ = nullptr;
  KelScroll* strip_ = nullptr;
  int effect_ = -1;
  int transition_ = 0;  // the one the next showcase arrives through
  int gestures_ = 0;
  int strip_fired_ = 0;
  int touch_down_fired_ = 0;
  std::string last_gesture_;
  std::string alert_answer_;
};

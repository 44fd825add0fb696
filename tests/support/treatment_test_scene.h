// A treatment scene for tests: the real chair room (ChairScene builds it in
// the rooms' order) with the tables the test picks, no tools of its own and
// hooks that record what the bags asked for.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/shell/design.h"
#include "engine/input/touch.h"
#include "engine/nodes/scene.h"
#include "engine/platform/director.h"
#include "engine/platform/dump_source.h"
#include "scenes/patient/patient.h"
#include "scenes/shared/buttons.h"
#include "scenes/treatment/chair_scene.h"
#include "scenes/treatment/frame_state.h"

namespace gwtest {

struct FrameConfig {
  const treatment::ToolBagLayout* toolBag = &treatment::kPhase1ToolBag;
  const treatment::SettingsLayout* settings = &treatment::kPhase1Settings;
  const patient::MouthLayout* mouth = &patient::kExaminationMouth;  // null: no mouth and a face at rest
  bool smallCharacter = false;
  std::function<bool()> ignoreDoubleTap;
};

class FrameScene : public treatment::Chair<FrameScene> {
 public:
  explicit FrameScene(FrameConfig config)
      : Chair({.settings = *config.settings,
               .toolBag = *config.toolBag,
               .patient = {config.smallCharacter, config.ignoreDoubleTap}}),
        config_(std::move(config)) {}

  static FrameScene* create(FrameConfig config) {
    return gw::makeAutoreleased<FrameScene>(std::move(config));
  }
  /// A new scene holding a new FrameScene.
  static gw::Scene* scene(FrameConfig config, FrameScene** layer_out = nullptr) {
    gw::Scene* scene = gw::Scene::create();
    FrameScene* layer = create(std::move(config));
    scene->addChild(layer);
    if (layer_out) *layer_out = layer;
    return scene;
  }

  // --- PhaseHooks: any tool, tool number = button number, unless told otherwise
  int accepts(int tag, int step) override {
    events.push_back("accepts " + std::to_string(tag) + " " + std::to_string(step));
    return refuseAll ? 0 : tag - treatment::kBagTag;
  }
  void prepare(int tool) override {
    events.push_back("prepare " + std::to_string(tool) + " bag " + std::to_string(bagState) + " settings " +
                     (buttons::isEnabled(settings.settingsButton) ? "on" : "off"));
  }
  void beforeNextScene() override { events.push_back("beforeNext"); }

  // --- dump
  const char* sceneName() const override { return "FrameScene"; }
  void dumpState(nlohmann::json& state) const override { treatment::dumpFrameState(state, *this, &patient); }

  bool refuseAll = false;
  std::vector<std::string> events;

 protected:
  void Create_Mouth_Layer() override {
    if (config_.mouth) patient.mouth.Create_Mouth_Layer(patient.rig.headLayer, *config_.mouth);
  }
  void addTreatment() override {
    if (!config_.mouth) return;
    patient.scheduleRandomExpression();
    if (config_.smallCharacter) patient.scheduleSmallCharacterAnimation();
  }
  void roomTouchMoved(const gw::Touch&) override {}
  // The tool in hand goes back and the bag opens again.
  void roomTouchEnded() override {
    if (selectedTool != 0) {
      bag.sendHintBack();
      bag.Open_Buttons();
    }
    patient.eyesTouchEnded();
    selectedTool = 0;
  }

 private:
  FrameConfig config_;
};

/// Sends one touch event at an engine point (finger id 0) through the dispatcher.
class Finger {
 public:
  explicit Finger(int id = 0) : id_(id) {}
  ~Finger() { reset(); }
  void down(gw::Vec2 at) {
    reset();
    touch_ = new gw::Touch(id_, at);
    gw::Director::get().touchDispatcher().dispatch(gw::TouchPhase::kBegan, {touch_});
  }
  void move(gw::Vec2 to) {
    if (!touch_) return;
    touch_->moveTo(to);
    gw::Director::get().touchDispatcher().dispatch(gw::TouchPhase::kMoved, {touch_});
  }
  void up() {
    if (!touch_) return;
    gw::Director::get().touchDispatcher().dispatch(gw::TouchPhase::kEnded, {touch_});
    reset();
  }

 private:
  void reset() {
    if (touch_) touch_->release();
    touch_ = nullptr;
  }
  int id_;
  gw::Touch* touch_ = nullptr;
};

/// Name of the running scene's dump source ("" without one).
inline std::string runningSceneName() {
  const gw::DumpSource* source = gw::findDumpSource(gw::Director::get().runningScene());
  return source ? source->sceneName() : "";
}

}  // namespace gwtest

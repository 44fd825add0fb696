// A treatment scene for tests: it owns the shared components (settings bag,
// patient, tool bag) the way the phase scenes do, builds them in the phases'
// order and forwards its touches, gestures and back key to them. The hooks
// record what the bags asked for.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/design.h"
#include "engine/input/touch.h"
#include "engine/nodes/scene.h"
#include "engine/platform/director.h"
#include "engine/platform/dump_source.h"
#include "scenes/patient/patient.h"
#include "scenes/shared/buttons.h"
#include "scenes/treatment/frame_state.h"
#include "scenes/treatment/settings_bag.h"
#include "scenes/treatment/tool_bag.h"
#include "toolkit/XTLayer.h"

namespace gwtest {

struct FrameConfig {
  const treatment::ToolBagLayout* toolBag = &treatment::kPhase1ToolBag;
  const treatment::SettingsLayout* settings = &treatment::kPhase1Settings;
  const patient::MouthLayout* mouth = &patient::kExaminationMouth;  // null: no patient
  bool smallCharacter = false;
  bool shifted = true;  // the layer moves 80 down after building
  std::function<bool()> ignoreDoubleTap;
};

class FrameScene : public XTLayer,
                   public treatment::TreatmentState,
                   public treatment::PhaseHooks,
                   public gw::DumpSource {
 public:
  explicit FrameScene(FrameConfig config)
      : config_(std::move(config)),
        settings(this, *config_.settings, *this, *this),
        bag(this, *config_.toolBag, *this, *this, settings) {
    if (config_.mouth) {
      patient::PatientOptions options;
      options.smallCharacter = config_.smallCharacter;
      options.ignoreDoubleTap = config_.ignoreDoubleTap;
      patient_ = std::make_unique<patient::Patient>(this, std::move(options));
    }
  }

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

  bool init() override {
    if (!XTLayer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    bag.addHintImage();
    settings.build();
    settings.applySoundState();
    if (patient_) {
      patient_->rig.createLayers();
      patient_->rig.createCharacterMethod();
      patient_->rig.setCharacterMethod();
      patient_->mouth.Create_Mouth_Layer(patient_->rig.headLayer, *config_.mouth);
    }
    bag.build();
    bag.addArrow();
    if (patient_) {
      patient_->scheduleRandomExpression();
      if (config_.smallCharacter) patient_->scheduleSmallCharacterAnimation();
    }
    bag.Open_Buttons();
    if (config_.shifted) setPositionY(position().y - design::position(0, 80).y);
    return true;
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

  // --- touches, the way the phases store them
  void xtTouchesBegan(const gw::TouchSet& touches) override {
    store(touches);
    if (patient_) patient_->eyesTouchBegan(touchPoint);
  }
  void xtTouchesMoved(const gw::TouchSet& touches) override {
    store(touches);
    bag.Hint_Method();
    if (patient_) patient_->eyesTouchMoved(touchPoint);
  }
  void xtTouchesEnded(const gw::TouchSet& touches) override {
    store(touches);
    if (selectedTool != 0) {
      bag.sendHintBack();
      bag.Open_Buttons();
    }
    if (patient_) patient_->eyesTouchEnded();
    selectedTool = 0;
  }
  using XTLayer::xtTouchesBegan;
  using XTLayer::xtTouchesEnded;
  using XTLayer::xtTouchesMoved;
  void xtDoubleTapGesture(gw::Vec2) override {
    if (patient_) patient_->xtDoubleTapGesture(touchPoint);
  }
  void keyBackClicked() override { settings.keyBackClicked(); }

  // --- dump
  const char* sceneName() const override { return "FrameScene"; }
  void dumpState(nlohmann::json& state) const override {
    treatment::dumpFrameState(state, *this, patient_.get());
  }

  patient::Patient& patient() { return *patient_; }

  gw::Vec2 touchPoint;
  bool refuseAll = false;
  std::vector<std::string> events;

 private:
  void store(const gw::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = touches.front()->location();
    if (config_.shifted) touchPoint.y += design::position(0, 80).y;
  }

  FrameConfig config_;
  std::unique_ptr<patient::Patient> patient_;

 public:
  treatment::SettingsBag settings;
  treatment::ToolBag bag;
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

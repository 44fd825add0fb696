// Phase_2 (`--scene Phase_2`): close-up of the open mouth under a face cloth;
// one lower tooth comes out with five tools used in a fixed order (mover,
// remover, suction, gel sprayer, dressing band). Built on the plain layer: the
// scene reads the raw all-at-once touches itself and is not shifted.
#pragma once

#include "engine/base/ref.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/layer.h"
#include "engine/platform/dump_source.h"
#include "scenes/treatment/frame_state.h"
#include "scenes/treatment/settings_bag.h"
#include "scenes/treatment/tool_bag.h"

namespace gw {
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace gw

class Phase_2 : public gw::Layer,
                public treatment::TreatmentState,
                public treatment::PhaseHooks,
                public gw::DumpSource {
 public:
  Phase_2();
  /// A new scene holding a new Phase_2 layer.
  static gw::Scene* scene();
  /// A built layer (autoreleased), or null when building fails.
  static Phase_2* create();
  bool init() override;
  const char* kindName() const override { return "Phase_2"; }

  /// Moves the picked tool, carries out its job when it reaches its target.
  void touchesMoved(const gw::TouchSet& touches) override;
  /// Taps on the placed mover loosen the tooth.
  void touchesBegan(const gw::TouchSet& touches) override;
  /// Lifting the finger puts the tool away (or lets the pull start after the grip).
  void touchesEnded(const gw::TouchSet& touches) override;
  /// The title scene.
  void keyBackClicked() override;

  /// Opens the tool bag.
  void Open_Buttons() { bag.Open_Buttons(); }
  /// Closes the tool bag.
  void Close_Buttons() { bag.Close_Buttons(); }
  /// The tool bag's menu handler.
  void method_ToolsButtons(gw::MenuItemImage* button) { bag.method_ToolsButtons(button); }
  /// Shows the hint of the tool in use.
  void Hint_Method() { bag.Hint_Method(); }
  /// Draws the bag closed.
  void method_CloseBag() { bag.method_CloseBag(); }
  /// The settings bag's menu handler.
  void Settings(gw::MenuItemImage* button) { settings.Settings(button); }
  /// Hides the settings bag picture.
  void Close_Setting_Bag() { settings.Close_Setting_Bag(); }

  /// Tool number a pick of the tag gives at the step (0: not now).
  int accepts(int tag, int step) override;
  /// Points the arrow where the picked tool has to go.
  void prepare(int tool) override;

  const char* sceneName() const override { return "Phase_2"; }
  void dumpState(nlohmann::json& state) const override;

  gw::Vec2 touchPoint;
  int moverTapStage = 1;

  gw::Sprite* background = nullptr;
  gw::Sprite* hintHand = nullptr;
  gw::Sprite* mouthArea = nullptr;
  gw::Sprite* tongueImage = nullptr;
  gw::Sprite* lowerTeeth = nullptr;
  gw::Sprite* gelEffect = nullptr;
  gw::Sprite* lowerBlood = nullptr;
  gw::Sprite* toothToRemove = nullptr;
  gw::Sprite* upperTeethAndSkin = nullptr;
  gw::Sprite* faceCloth = nullptr;
  gw::Sprite* socketBlood = nullptr;
  gw::Sprite* moverTool = nullptr;
  gw::Sprite* moverTip = nullptr;
  gw::Sprite* removerBack = nullptr;
  gw::Sprite* removerFront = nullptr;
  gw::Sprite* removerTip = nullptr;
  gw::Sprite* suctionTool = nullptr;
  gw::Sprite* suctionTip = nullptr;
  gw::Sprite* gelSprayer = nullptr;
  gw::Node* sprayParticles = nullptr;
  gw::Sprite* dressingBand = nullptr;
  gw::Sprite* bandBlood = nullptr;

  treatment::SettingsBag settings;
  treatment::ToolBag bag;

 protected:
  ~Phase_2() override = default;

 private:
  void addMouth();
  void addTools();
  bool storeTouch(const gw::TouchSet& touches);
  void successBurst();
  void demonstrate(gw::Vec2 start, gw::Vec2 from, gw::Vec2 to);
  void pulseTooth();

  void moveMover();
  void moveRemover();
  void pullTooth();
  void moveSuction();
  void moveSprayer();
  void moveBand();
  void finishPhase();
  void putToolAway();
};

// Phase_2 (`--scene Phase_2`): close-up of the open mouth under a face cloth;
// one lower tooth comes out with five tools used in a fixed order (mover,
// remover, suction, gel sprayer, dressing band). Built on the plain layer: the
// scene reads the raw all-at-once touches itself and is not shifted.
//
// Done (the celebration, celebration.h) in the frame the band snaps onto the
// socket (treatmentStep becomes kStepDone).
#pragma once

#include "app/shell/navigation.h"
#include "engine/base/ref.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/layer.h"
#include "engine/platform/dump_source.h"
#include "scenes/patient/voice.h"
#include "scenes/shared/scene_of.h"
#include "scenes/shared/sound.h"
#include "scenes/treatment/bag_operations.h"
#include "scenes/treatment/celebration.h"
#include "scenes/treatment/frame_state.h"
#include "scenes/treatment/phase2_layout.h"
#include "scenes/treatment/settings_bag.h"
#include "scenes/treatment/tool_bag.h"

namespace gw {
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace gw

class Phase_2 : public stage::SceneOf<Phase_2, gw::Layer>,
                public treatment::TreatmentState,
                public treatment::PhaseHooks,
                public gw::DumpSource,
                public treatment::BagOperations<Phase_2> {
 public:
  Phase_2();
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
  /// Leaving the scene (back key or a settings choice in mid-stroke) silences the tool loops it started.
  void onExit() override;

  /// Tool number a pick of the tag gives at the step (0: not now).
  int accepts(int tag, int step) override;
  /// Points the arrow where the picked tool has to go.
  void prepare(int tool) override;

  const char* sceneName() const override { return navigation::name(navigation::SceneId::kPhase2); }
  void dumpState(nlohmann::json& state) const override;

  gw::Vec2 touchPoint;
  phase2::MoverTap moverTapStage = phase2::MoverTap::kFirst;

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
  /// The room's spoken lines, one at a time.
  patient::Voice voice;
  treatment::Celebration celebration;

 protected:
  ~Phase_2() override = default;

 private:
  /// Every tool loop the scene started, silenced when it is left.
  sound::Loops loops;
  /// Adds the mouth close-up sprites, from the mouth area to the socket blood.
  void addMouth();
  /// Adds the tools and their hit markers at the parking point.
  void addTools();
  /// Stores one touch of the set in touchPoint; false for an empty set.
  bool storeTouch(const gw::TouchSet& touches);
  /// A "clean" particle burst over the mouth (kept for the scene's life).
  void sparkle();
  /// The hand shows the gesture three times from `back` to `to`, starting at `start`, then leaves.
  void demonstrate(gw::Vec2 start, gw::Vec2 back, gw::Vec2 to);
  /// The hand stops showing and leaves at once (its step is done).
  void stopDemonstrating();
  /// The tooth swells a little and back.
  void pulseTooth();

  /// The mover follows the finger; its tip on the tooth places it.
  void moveMover();
  /// The remover follows the finger; its tip on the tooth grips it.
  void moveRemover();
  /// The gripped tooth follows the rear jaw out of the mouth.
  void pullTooth();
  /// The suction tool shrinks the blood while its tip is on it.
  void moveSuction();
  /// The sprayer fills the socket with gel inside its window.
  void moveSprayer();
  /// The band snaps onto the socket inside its window.
  void moveBand();
  /// The phase is done: settings bag back, tool bag shut, the celebration.
  void finishPhase();
  /// The dragged tool slides away on release.
  void putToolAway();
};

// What the treatment rooms with the whole patient in the chair have in common:
// the settings bag, the tool bag and the patient built from the room's tables,
// the room around them (background, seat, bottom panels), the operations the
// rooms name, the loops they start and stop when left, and the back key to the
// title. A room derives from Chair<itself> and keeps its own tools and state.
//
// init builds in this order: input and the frame state; background, seat and
// hint picture (then addBesideHint); the settings bag with the sound state; the
// patient on its breathing layers; the two bottom panels; the room's mouth
// (Create_Mouth_Layer); the tool bag and, where the room has one, its arrow;
// the room's own nodes and timers (addTreatment). Then the bag opens by itself
// and the whole layer goes 80 lower. Every touch point is lifted by 80 again
// before the room sees the touch, so touches compare with the positions of the
// room's tables.
#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "engine/platform/dump_source.h"
#include "scenes/patient/patient.h"
#include "scenes/shared/scene_of.h"
#include "scenes/shared/sound.h"
#include "scenes/treatment/bag_operations.h"
#include "scenes/treatment/celebration.h"
#include "scenes/treatment/frame_state.h"
#include "scenes/treatment/settings_bag.h"
#include "scenes/treatment/tool_bag.h"
#include "toolkit/XTLayer.h"

namespace gw {
class MenuItemImage;
class Sprite;
}  // namespace gw

namespace treatment {

/// How far the chair rooms' layer is moved down after building; touch points are lifted by as much.
inline constexpr float kLayerShift = 80;
/// z of the bottom panels in the scene layer.
inline constexpr int kPanelZ = 10;

/// What one chair room takes from its own tables.
struct ChairRoom {
  const SettingsLayout& settings;
  const ToolBagLayout& toolBag;
  const CelebrationLayout& celebration = kQuietCelebration;  // none given: confetti and no praise
  patient::PatientOptions patient = {};                      // none by default
  float backgroundY = 592;                                   // design y of the background
};

class ChairScene : public XTLayer,
                   public TreatmentState,
                   public PhaseHooks,
                   public gw::DumpSource,
                   public BagOperations<ChairScene> {
 public:
  /// Builds the room in the order above, the room's own parts through its hooks, and opens the tool bag.
  bool init() override;

  // --- touches (XTLayer): the same frame in every room, the room's own part inside it ---------
  /// Stores the touch point; roomTouchBegan; the eyes glance at the point.
  void xtTouchesBegan(const gw::TouchSet& touches) final;
  /// Stores the touch point; the hint; roomTouchMoved for the first touch; the eyes follow.
  void xtTouchesMoved(const gw::TouchSet& touches) final;
  /// Stores the touch point and logs it; roomTouchEnded.
  void xtTouchesEnded(const gw::TouchSet& touches) final;
  using XTLayer::xtTouchesBegan;
  using XTLayer::xtTouchesEnded;
  using XTLayer::xtTouchesMoved;
  /// The patient winces at the last touch point.
  void xtDoubleTapGesture(gw::Vec2 point) override;
  /// The title scene.
  void keyBackClicked() override;
  /// Leaving the scene (back key or a settings choice in mid-stroke) silences the tool loops it started.
  void onExit() override;

  // --- patient ---------------------------------------------------------------------------------
  /// Creates the rig's sprites for the chosen patient.
  void createCharacterMethod() { patient.rig.createCharacterMethod(); }
  /// Puts the rig in place and records its rest points.
  void setCharacterMethod() { patient.rig.setCharacterMethod(); }
  /// Builds the room's mouth stack in the head layer.
  virtual void Create_Mouth_Layer() = 0;
  /// A random expression (every 4 s while nobody touches).
  void RandomExpression() { patient.RandomExpression(); }
  /// Marks the face as at rest.
  void checkNormalExpression() { patient.checkNormalExpression(); }

  /// The latest touch location in the scene layer, lifted by the layer's shift.
  gw::Vec2 touchPoint;

  // --- nodes, in order of creation -------------------------------------------------------------
  gw::Sprite* background = nullptr;
  gw::Sprite* seatImage = nullptr;
  std::array<gw::Sprite*, 2> bottomPanels{};

  SettingsBag settings;
  ToolBag bag;
  patient::Patient patient;
  Celebration celebration;

 protected:
  explicit ChairScene(ChairRoom room);
  ~ChairScene() override = default;

  /// Nodes of the room that stand right after the hint picture (none unless the room adds some).
  virtual void addBesideHint() {}
  /// The room's own starting state, nodes and timers, once the tool bag is built.
  virtual void addTreatment() = 0;

  /// The room's step when a touch begins, before the eyes glance (none unless the room has one).
  virtual void roomTouchBegan() {}
  /// The room's step of the tool in hand (or the tool already placed) for a moving touch.
  virtual void roomTouchMoved(const gw::Touch& touch) = 0;
  /// The room's release: the tool in hand put away, the bag and the face back.
  virtual void roomTouchEnded() = 0;

  /// Every tool loop the scene started, silenced when it is left.
  sound::Loops loops;

  /// The room is done: the celebration with the patient and the settings bag's next button.
  void celebrate();

 private:
  /// touchPoint = the first touch's location lifted by the layer's shift (no touch: unchanged).
  void storeTouch(const gw::TouchSet& touches);

  float backgroundY_;
};

/// The class of a chair room derives from Chair<itself>, which gives it scene() and create().
template <class Room>
class Chair : public stage::SceneOf<Room, ChairScene> {
 protected:
  using stage::SceneOf<Room, ChairScene>::SceneOf;
  ~Chair() override = default;
};

}  // namespace treatment

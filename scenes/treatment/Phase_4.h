// Phase_4: brushing and germs. The chosen patient sits in the chair with five
// germs in the mouth (one of four layouts) and a dirty tongue. Any of five
// tools, in any order and as often as the child likes: the mouth freshener
// sprays, the tongue cleaner scrapes the dirt off with downward strokes, the
// tooth brush covers the teeth with foam, the shower rinses the foam away and
// fills the mouth, the water remover drains it. Germs burst when tapped. Each
// completed step sparkles; the settings bag's next leads on (saving a picture
// of the patient for the studio), the back key to the title.
//
// Done (the celebration, celebration.h) in the frame the last of these has
// happened, in whatever order: every germ burst (tapped once), and each of the
// five tools has done its job once: the freshener sprayed and let go, the
// tongue scraped clean, the mouth drained dry, the foam rinsed off and the
// teeth covered with foam (the moments each tool's sparkles burst).
//
// One of the chair rooms (chair_scene.h): the layer sits 80 units lower and
// every touch point is lifted by 80 again.
#pragma once

#include <array>
#include <cstdint>

#include "app/shell/navigation.h"
#include "engine/base/geometry.h"
#include "engine/input/touch.h"
#include "scenes/treatment/chair_scene.h"
#include "scenes/treatment/phase4_layout.h"

namespace gw {
class Node;
class Sprite;
}  // namespace gw

class Phase_4 : public treatment::Chair<Phase_4> {
 public:
  // --- patient ---------------------------------------------------------------------------------
  /// Builds the mouth stack with the germs in the head layer.
  void Create_Mouth_Layer() override;

  // --- water -----------------------------------------------------------------------------------
  /// Every frame while the shower works: the water rises until the mouth is full.
  void Water_In(float dt);
  /// Every frame while the water remover works: the water sinks until it is gone.
  void Water_Out(float dt);

  // --- PhaseHooks -----------------------------------------------------------------------------
  /// Any of the five tools, at any time.
  int accepts(int tag, int step) override;
  /// The water remover and the shower come to hand; the looping sounds start paused.
  void prepare(int tool) override;
  /// Saves the picture of the patient for the studio.
  void beforeNextScene() override;

  // --- dump -----------------------------------------------------------------------------------
  const char* sceneName() const override { return navigation::name(navigation::SceneId::kPhase4); }
  /// The state members by their names.
  void dumpState(nlohmann::json& state) const override;

  // --- state members --------------------------------------------------------------------------
  /// Counts germ hits from 1, so it passes 5 at the fifth hit.
  int germHits = 1;
  /// Germ k has burst.
  std::array<bool, phase4::kGermCount> germsBurst{};
  /// Tool k (1 freshener ... 5 tooth brush) has done its job once.
  std::array<bool, 5> toolsUsed{};
  bool foamRewardReady = true;
  bool rinseRewardReady = true;
  bool drainRewardReady = true;
  uint32_t cleanerSoundId = 0;
  uint32_t vacuumSoundId = 0;
  uint32_t showerSoundId = 0;
  uint32_t brushSoundId = 0;

  // --- nodes, in order of creation -------------------------------------------------------------
  /// This room's name for the seat.
  gw::Sprite*& seat = seatImage;
  std::array<gw::Sprite*, phase4::kGermCount> germs{};
  gw::Sprite* freshener = nullptr;
  gw::Node* freshenerSpray = nullptr;
  gw::Sprite* tongueCleaner = nullptr;
  gw::Sprite* cleanerTip = nullptr;
  gw::Sprite* waterRemover = nullptr;
  gw::Sprite* shower = nullptr;
  gw::Sprite* showerTip = nullptr;
  gw::Node* showerSpray = nullptr;
  gw::Node* brushSuds = nullptr;
  gw::Sprite* toothBrush = nullptr;
  gw::Sprite* brushTip = nullptr;
  std::array<gw::Sprite*, phase4::kBubbleCount> foamBubbles{};

  /// Use create(); public for the engine's allocator.
  Phase_4();

 protected:
  ~Phase_4() override = default;

 private:
  /// Germs under the finger burst (then the random expressions stop and the eyes glance at it).
  void roomTouchBegan() override;
  /// The tool in hand does its work.
  void roomTouchMoved(const gw::Touch& touch) override;
  /// The tool slides away and its sound stops; the bag opens again.
  void roomTouchEnded() override;
  /// The rewards' starting state; the tools, then the foam; the random expressions.
  void addTreatment() override;

  // Germs and foam (Phase_4_germs.cpp).
  /// The five germs at the start point, twitching, then moved to a random layout.
  void addGerms(gw::Node* head);
  /// The 18 foam bubbles in the head, invisible and pulsing, at their places.
  void addFoam();
  /// Every germ whose box holds the touch point bursts.
  void hitGerms();
  /// One germ bursts: reaction, sound, tinted blast, then off the screen.
  void burstGerm(int index);

  // Tools (Phase_4_tools.cpp).
  /// Adds the tools, their hit markers and particle systems, all waiting far away.
  void addTools();
  /// The spray follows the finger; its sound starts with the first move.
  void moveFreshener();
  /// Downward strokes of the cleaner's end over the tongue fade the dirt.
  void moveTongueCleaner(const gw::Touch& touch);
  /// Inside its box the water remover drains the mouth.
  void moveWaterRemover();
  /// Inside its box the shower washes the foam off and fills the mouth.
  void moveShower();
  /// The brush head lays foam on the bubbles it touches.
  void moveToothBrush();
  /// The tool in hand slides away and its sounds stop (release).
  void putAwayTool();
  /// Moves the node to the far left at the finger's height plus dy, in 0.5 s.
  void sendAway(gw::Node* node, float dy = 0);
  /// The tool has done its job: maybe the room is done.
  void toolUsed(phase4::Tool tool);
  /// Every germ burst and every tool used: the celebration (once).
  void celebrateWhenDone();
  /// A lasting burst of sparkles at the engine point, scaled (sx, sy) of the stretch.
  void sparkle(gw::Vec2 at, float sx, float sy);
  /// Whether every bubble's opacity satisfies the test.
  template <typename Test>
  bool allBubbles(Test test) const;

  // The picture for the studio (Phase_4_picture.cpp).
  /// Draws the room and the patient into a window-sized picture and saves it; false on failure.
  bool savePicture();
};

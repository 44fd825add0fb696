// CharacterScene: the turntable of four patients. A swipe that starts on a
// patient turns it by one place; lifting the finger on the front patient picks
// it and opens the first treatment scene half a second later. The back button
// and the back key return to the title.
#pragma once

#include <array>
#include <cstdint>

#include "app/shell/navigation.h"
#include "engine/base/geometry.h"
#include "engine/nodes/layer.h"
#include "engine/platform/dump_source.h"
#include "scenes/shared/scene_of.h"

namespace gw {
class Scene;
class Sprite;
}  // namespace gw

class CharacterScene : public stage::SceneOf<CharacterScene, gw::Layer>, public gw::DumpSource {
 public:
  bool init() override;

  void touchesBegan(const gw::TouchSet& touches) override;
  void touchesMoved(const gw::TouchSet& touches) override;
  void touchesEnded(const gw::TouchSet& touches) override;
  void keyBackClicked() override;
  /// Notes when the scene came on screen (picks wait a moment after it).
  void onEnter() override;

  /// Starts the heading's slow breathing.
  void Name_Animation();
  /// End of a turn: turns are accepted again.
  void stopMove();
  /// Opens the first treatment scene (0.5 s after a pick).
  void Open_Level();

  const char* sceneName() const override { return navigation::name(navigation::SceneId::kCharacterScene); }
  void dumpState(nlohmann::json& state) const override;

 private:
  enum Place { kFront, kLeft, kBack, kRight };
  enum class Turn { kLeft, kRight };
  void turn(Turn direction);

  std::array<gw::Sprite*, 4> patients{};  // patient 1 to 4
  std::array<Place, 4> placeOf{kFront, kLeft, kBack, kRight};
  gw::Sprite* backButton = nullptr;
  gw::Sprite* heading = nullptr;
  gw::Sprite* background = nullptr;
  gw::Vec2 touchPoint;
  float startX = 0;
  bool startFlag = false;
  bool turnFlag = false;
  int busy = 0;
  int leftTurnState = 1;
  int frontPatient = 1;
  float scaleW = 1, scaleH = 1;
  int64_t shownAt = 0;     // engine clock (ms) when the scene came on screen
  bool pickArmed = false;  // the current touch began late enough to pick
};

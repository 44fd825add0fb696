// StartupScene: the title. The title pops in and breathes, the play button
// drops in, sparkles run, the sound switch bounces in and pulses every 3 s.
// Play opens the character selection, the gallery button (bouncing in beside
// the sound switch) the kept drawings; the sound switch flips the app-wide
// sound; the back key asks the host to open its web view.
#pragma once

#include "app/shell/navigation.h"
#include "engine/base/geometry.h"
#include "engine/nodes/layer.h"
#include "engine/platform/dump_source.h"
#include "scenes/shared/scene_of.h"

namespace gw {
class Scene;
class Sprite;
}  // namespace gw

class StartupScene : public stage::SceneOf<StartupScene, gw::Layer>, public gw::DumpSource {
 public:
  bool init() override;

  void touchesBegan(const gw::TouchSet& touches) override;
  void touchesMoved(const gw::TouchSet& touches) override;
  void touchesEnded(const gw::TouchSet& touches) override;
  void keyBackClicked() override;

  /// Starts the title's slow breathing (1 s after the start).
  void Name_Animation();
  /// Pulses the sound button (every 3 s).
  void Button_Scalling();

  const char* sceneName() const override { return navigation::name(navigation::SceneId::kStartupScene); }
  void dumpState(nlohmann::json& state) const override;

 private:
  void showSound(bool on);

  gw::Vec2 touchPoint;
  gw::Vec2 soundLanding;  // where the sound button comes to rest after its bounce-in
  gw::Sprite* background = nullptr;
  gw::Sprite* title = nullptr;
  gw::Sprite* playButton = nullptr;
  gw::Sprite* moreButton = nullptr;
  gw::Sprite* soundButton = nullptr;
  gw::Sprite* galleryButton = nullptr;
};

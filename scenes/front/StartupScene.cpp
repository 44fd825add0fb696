#include "scenes/front/StartupScene.h"

#include <nlohmann/json.hpp>

#include "app/shell/design.h"
#include "app/shell/globals.h"
#include "app/shell/host_calls.h"
#include "app/shell/navigation.h"
#include "app/shell/sound_switch.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/touch.h"
#include "engine/nodes/scene.h"
#include "engine/platform/director.h"
#include "scenes/gallery/gallery_layout.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "toolkit/KelActionEffects.h"
#include "toolkit/KelImage.h"
#include "toolkit/KelParticle.h"

namespace {
constexpr float kOnVolume = 10;

// Places a sprite at a design position with the stretch scale.
void placeStretched(gw::Node* node, float x, float y) {
  gw::Vec2 p = design::position(x, y);
  KelImage::applyPosition(static_cast<gw::Sprite*>(node), p.x, p.y);
  if (node) node->setScale(design::stretchX(), design::stretchY());
}
}  // namespace

bool StartupScene::init() {
  if (!gw::Layer::init()) return false;
  float u = design::uniform();

  // Touches (one of the set is used) and the back key.
  setTouchEnabled(true);
  setKeypadEnabled(true);

  // Background, title, play button and sparkles.
  background = KelImage::imageAdd(this, "bg_ipad.png");
  placeStretched(background, 384, 512);
  title = KelImage::imageAdd(this, "Title_Image.png");
  placeStretched(title, 384, 705);
  KelImage::applyScale(title, 0);
  gw::Vec2 title_at = design::position(382, 507);
  KelImage::applyPosition(title, title_at.x, title_at.y);
  playButton = KelImage::imageAdd(this, "Play_btn.png");
  placeStretched(playButton, 391, 564);
  gw::Vec2 play_above = design::position(391, 1200);
  KelImage::applyPosition(playButton, play_above.x, play_above.y);
  gw::Vec2 centre = design::position(384, 512);
  gw::ParticleSystem* sparkles =
      KelParticle::particleAdd(this, "sparklesBackgroundAlways.plist", centre.x, centre.y);
  KelParticle::applyScaleX(sparkles, design::stretchX());
  KelParticle::applyScaleY(sparkles, design::stretchY());

  // Title entrance: rise with overshoot to 1.2, settle to 1.0 between 0.5 and 0.7 s.
  gw::Vec2 title_up = design::position(388, 647);
  moves::run(title, moves::spawn(
                        {moves::easeBackOut(moves::moveTo(0.5f, title_up)), moves::scaleTo(0.5f, 1.2f * u)}));
  moves::run(title, moves::sequence({moves::delay(0.5f), moves::scaleTo(0.2f, 1.0f * u)}));

  // The play button drops in.
  gw::Vec2 play_at = design::position(384, 268);
  moves::run(playButton, moves::sequence({moves::delay(0.7f), moves::moveTo(0.2f, play_at)}));

  // The title's breathing starts after a second.
  moves::run(this, moves::sequence({moves::delay(1.0f), moves::call([this] { Name_Animation(); })}));

  // The more button (never on screen) and the sound button.
  moreButton = KelImage::imageAdd(this, "More.png");
  placeStretched(moreButton, 17200, 193);
  soundButton = KelImage::imageAdd(this, "Sound_on.png");
  placeStretched(soundButton, 618, 193);
  soundLanding = design::position(618, 193);
  galleryButton = KelImage::imageAdd(this, gallery::kTitleButtonImage);
  placeStretched(galleryButton, gallery::kTitleButtonAt.x, gallery::kTitleButtonAt.y);

  // The shared sound state.
  sound_switch::applyAtBuild(kOnVolume, [this](bool on) { showSound(on); });

  // The sound button, and the gallery button beside it, bounce in from 1500 units above.
  float lift = 1500 * design::stretchY();
  for (gw::Sprite* button : {soundButton, galleryButton}) {
    if (!button) continue;
    button->setPositionY(button->position().y + lift);
    moves::run(button,
               moves::sequence({moves::delay(1.4f), moves::easeBounceOut(moves::moveBy(0.5f, {0, -lift}))}));
  }

  stage::every(this, "Button_Scalling", 3.0f, [this] { Button_Scalling(); });

  setTouchEnabled(true);
  return true;
}

void StartupScene::showSound(bool on) {
  KelImage::imageChange(soundButton, on ? "Sound_on.png" : "Sound_off.png");
}

void StartupScene::Name_Animation() {
  float u = design::uniform();
  moves::run(title,
             moves::forever(moves::sequence({moves::scaleTo(2, 1.05f * u), moves::scaleTo(2, 1.0f * u)})));
}

void StartupScene::Button_Scalling() {
  float u = design::uniform();
  uint32_t r = gw::random32() % 3;
  moves::run(soundButton, moves::sequence({moves::delay(r == 0 ? 0.5f : 0.1f),
                                           moves::scaleTo(0.1f, 1.15f * u), moves::scaleTo(0.1f, 1.0f * u)}));
}

void StartupScene::touchesBegan(const gw::TouchSet& touches) {
  if (touches.empty()) return;
  touchPoint = touches.front()->location();
  // Both tests run; a hit does not stop the next one.
  // A second finger on play in the same frame finds the change already asked for: no second
  // selection scene, no second ad request.
  if (playButton && playButton->boundingBox().containsPoint(touchPoint) &&
      !gw::Director::get().sceneChangePending()) {
    sound::effect(names::kSelectSound);
    moves::run(playButton, moves::sequence({moves::fadeIn(0.1f), moves::fadeOut(0.1f)}));
    navigation::go(navigation::SceneId::kCharacterScene);
  }
  if (galleryButton && galleryButton->boundingBox().containsPoint(touchPoint) &&
      !gw::Director::get().sceneChangePending()) {
    sound::effect(names::kSelectSound);
    navigation::go(navigation::SceneId::kGallery);
  }
  if (soundButton && soundButton->boundingBox().containsPoint(touchPoint)) {
    sound::effect(names::kSelectSound);
    soundButton->stopAllActions();
    // Stopping its bounce-in would leave it in mid-air: it lands at once, then wobbles.
    soundButton->setPosition(soundLanding);
    moves::effect(soundButton, Jelly, 0.1f);
    sound_switch::toggle(kOnVolume, [this](bool on) { showSound(on); });
  }
}

void StartupScene::touchesMoved(const gw::TouchSet& touches) {
  if (!touches.empty()) touchPoint = touches.front()->location();
}

void StartupScene::touchesEnded(const gw::TouchSet& touches) {
  if (touches.empty()) return;
  touchPoint = touches.front()->location();
  gw::log("X==%f ,%f", touchPoint.x, touchPoint.y);
}

void StartupScene::keyBackClicked() {
  gw::Layer::keyBackClicked();
  host_calls::openWebView();
}

void StartupScene::dumpState(nlohmann::json& state) const {
  state["Which_Character"] = Which_Character;
  state["music"] = music;
}

#include "scenes/front/CharacterScene.h"

#include <nlohmann/json.hpp>

#include "app/shell/design.h"
#include "app/shell/globals.h"
#include "app/shell/host_calls.h"
#include "app/shell/navigation.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/nodes/scene.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "toolkit/KelImage.h"
#include "toolkit/KelParticle.h"

namespace {

constexpr int kBusy = 100;
constexpr int kFrontZ = 10;
// A touch that begins this soon after the scene appears is the end of a double tap on the
// title's play button (the front patient covers it), not a choice: it picks nothing.
constexpr int64_t kPickAfterMs = 500;

struct PlaceSpec {
  float x, y, scale;
};
// Front, left, back, right (scales in uniform design units).
constexpr PlaceSpec kPlaces[] = {{384, 500, 1.0f}, {150, 500, 0.7f}, {384, 500, 0.7f}, {618, 500, 0.7f}};

// Left-turn state and front patient once a patient has arrived in front.
constexpr int kLeftTurnStateFor[] = {1, 4, 3, 2};

}  // namespace

bool CharacterScene::init() {
  if (!gw::Layer::init()) return false;

  // The ad request.
  host_calls::requestAd();

  // State, back key, window factors.
  leftTurnState = 1;
  frontPatient = 1;
  busy = 0;
  startFlag = turnFlag = false;
  setKeypadEnabled(true);
  scaleW = design::stretchX();
  scaleH = design::stretchY();
  float u = design::uniform();

  // Background, sparkles, back button.
  gw::Vec2 p = design::position(385, 510);
  background = KelImage::imageAdd(this, "Character_bg_ipad.png", p.x, p.y);
  if (background) background->setScale(scaleW, scaleH);
  p = design::position(384, 512);
  gw::ParticleSystem* sparkles = KelParticle::particleAdd(this, "sparklesBackgroundAlways.plist", p.x, p.y);
  KelParticle::applyScaleX(sparkles, scaleW);
  KelParticle::applyScaleY(sparkles, scaleH);
  p = design::position(660, 830);
  backButton = KelImage::imageAdd(this, "Character_Back_BTN.png", p.x, p.y);
  KelImage::applyScale(backButton, u);

  // The patients on their first places: 1 in front, 2 left, 3 back, 4 right.
  for (int i = 0; i < 4; ++i) {
    const PlaceSpec& place = kPlaces[i];
    p = design::position(place.x, place.y);
    std::string file = "character_c" + std::to_string(i + 1) + ".png";
    gw::Sprite* patient = KelImage::imageAdd(file);
    patients[i] = patient;
    if (!patient) continue;
    patient->setPosition(p);
    patient->setScale(place.scale * scaleW, place.scale * scaleH);
    addChild(patient, i == 0 ? kFrontZ : 0);
  }

  // The heading grows in with an overshoot.
  p = design::position(500, 100);
  heading = KelImage::imageAdd(this, "CHOOSE-CHARACTER.png", p.x, p.y);
  KelImage::applyScale(heading, 0);
  gw::Vec2 up = design::position(384, 200);
  moves::run(heading,
             moves::spawn({moves::easeBackOut(moves::moveTo(0.5f, up)), moves::scaleTo(0.5f, 1.2f * u)}));
  moves::run(heading, moves::sequence({moves::delay(0.5f), moves::scaleTo(0.2f, u)}));

  // Breathing after a second.
  moves::run(this, moves::sequence({moves::delay(1.0f), moves::call([this] { Name_Animation(); })}));

  // Touches, one of the set is used.
  setTouchEnabled(true);
  return true;
}

void CharacterScene::onEnter() {
  gw::Layer::onEnter();
  shownAt = gw::clockMillis();
}

void CharacterScene::Name_Animation() {
  float u = design::uniform();
  moves::run(heading, moves::forever(moves::sequence({moves::scaleTo(2, 1.05f * u), moves::scaleTo(2, u)})));
}

void CharacterScene::stopMove() {
  busy = 0;
}

void CharacterScene::turn(Turn direction) {
  if (busy == kBusy) return;
  busy = kBusy;
  float u = design::uniform();
  for (int i = 0; i < 4; ++i) {
    Place to = kFront;
    int z = kFrontZ;
    switch (placeOf[i]) {
      case kFront:
        to = direction == Turn::kLeft ? kLeft : kRight;
        break;
      case kLeft:
        to = direction == Turn::kLeft ? kBack : kFront;
        break;
      case kBack:
        to = direction == Turn::kLeft ? kRight : kLeft;
        break;
      case kRight:
        to = direction == Turn::kLeft ? kFront : kBack;
        break;
    }
    switch (to) {
      case kFront:
        z = kFrontZ;
        break;
      case kBack:
        z = 8;
        break;
      case kLeft:
        z = direction == Turn::kLeft ? 7 : 9;
        break;
      case kRight:
        z = direction == Turn::kLeft ? 9 : 7;
        break;
    }
    placeOf[i] = to;
    if (to == kFront) {
      frontPatient = i + 1;
      leftTurnState = kLeftTurnStateFor[i];
    }
    gw::Sprite* patient = patients[i];
    if (!patient) {
      if (i == 3) stopMove();
      continue;
    }
    // The arriving place's scale and z-order apply at once; only the position moves.
    const PlaceSpec& place = kPlaces[to];
    patient->setScale(place.scale * u);
    reorderChild(patient, z);
    gw::Vec2 target = design::position(place.x, place.y);
    moves::Act move = moves::moveTo(0.3f, target);
    if (i == 3) move = moves::sequence({move, moves::call([this] { stopMove(); })});
    moves::run(patient, move);
  }
}

void CharacterScene::touchesBegan(const gw::TouchSet& touches) {
  if (touches.empty()) return;
  touchPoint = touches.front()->location();
  startX = touchPoint.x;
  pickArmed = gw::clockMillis() - shownAt >= kPickAfterMs;
  for (gw::Sprite* patient : patients)
    if (patient && patient->boundingBox().containsPoint(touchPoint)) startFlag = true;
  if (backButton && backButton->boundingBox().containsPoint(touchPoint)) {
    sound::effect(names::kSelectSound);
    navigation::go(navigation::SceneId::kStartupScene);
  }
}

void CharacterScene::touchesMoved(const gw::TouchSet& touches) {
  if (touches.empty()) return;
  touchPoint = touches.front()->location();
  if (!startFlag || turnFlag) return;
  // One turn at most per touch, decided at its first move.
  turnFlag = true;
  if (startX > touchPoint.x) {
    turn(Turn::kLeft);
  } else if (startX < touchPoint.x) {
    turn(Turn::kRight);
  }
}

void CharacterScene::touchesEnded(const gw::TouchSet& touches) {
  if (touches.empty()) return;
  touchPoint = touches.front()->location();
  gw::log("X==%f ,%f", touchPoint.x, touchPoint.y);
  startFlag = turnFlag = false;
  const bool armed = pickArmed;
  pickArmed = false;
  for (int i = 0; armed && i < 4; ++i) {
    gw::Sprite* patient = patients[i];
    if (patient && patient->zOrder() > 9 && patient->boundingBox().containsPoint(touchPoint)) {
      sound::effect(names::kSelectSound);
      Which_Character = static_cast<uint32_t>(i + 1);
      navigation::prefetchAfter(navigation::SceneId::kCharacterScene, true);
      // Armed twice, the pending timer keeps its time: two quick taps open the level once.
      stage::once(this, "openLevel", 0.5f, [this] { Open_Level(); });
      break;
    }
  }
  gw::log("out");
}

void CharacterScene::Open_Level() {
  navigation::go(navigation::SceneId::kPhase1);
}

void CharacterScene::keyBackClicked() {
  navigation::go(navigation::SceneId::kStartupScene);
}

void CharacterScene::dumpState(nlohmann::json& state) const {
  state["Which_Character"] = Which_Character;
  state["music"] = music;
  state["busy"] = busy;
  state["leftTurnState"] = leftTurnState;
  state["frontPatient"] = frontPatient;
}

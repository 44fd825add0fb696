// ChairScene: the room every chair scene is built in, and the handlers they share.
#include "scenes/treatment/chair_scene.h"

#include "app/shell/design.h"
#include "engine/base/log.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/stage.h"

namespace treatment {

ChairScene::ChairScene(ChairRoom room)
    : settings(this, room.settings, *this, *this),
      bag(this, room.toolBag, *this, *this, settings),
      patient(this, std::move(room.patient)),
      celebration(this, room.celebration),
      backgroundY_(room.backgroundY) {}

bool ChairScene::init() {
  if (!XTLayer::init()) return false;

  // Input and the starting state.
  setKeypadEnabled(true);
  setTouchEnabled(true);
  hintState = 1;
  settingsState = 1;
  loopSoundArmed = true;
  patient.faceIsNormal = 1;

  // Room, hint picture, settings bag with the sound state.
  background = stage::addSprite(this, "MARVO_BG_IPAD.png", {384, backgroundY_}, 0);
  seatImage = stage::addSprite(this, "Background_Seat.png", {384, 512}, 0);
  bag.addHintImage();
  addBesideHint();
  settings.build();
  settings.applySoundState();

  // The patient on its breathing layers.
  patient.rig.createLayers();
  createCharacterMethod();
  setCharacterMethod();

  // The panels at the bottom.
  bottomPanels[0] = stage::addSprite(this, "MARVO_Button_Panel.png", {384, 80}, kPanelZ);
  bottomPanels[1] = stage::addSprite(this, "MARVO_Button_Panel.png", {384, 161}, kPanelZ);

  // The open mouth in the head, the tool bag (buttons disabled) and its arrow.
  Create_Mouth_Layer();
  bag.build();
  bag.addArrow();

  // The room's own tools and the face's own life.
  addTreatment();

  // The bag opens by itself; then the whole layer 80 lower.
  Open_Buttons();
  setPositionY(position().y - design::position(0, kLayerShift).y);
  return true;
}

void ChairScene::storeTouch(const gw::TouchSet& touches) {
  if (touches.empty()) return;
  touchPoint = touches.front()->location();
  touchPoint.y += design::position(0, kLayerShift).y;
}

void ChairScene::xtTouchesBegan(const gw::TouchSet& touches) {
  storeTouch(touches);
  roomTouchBegan();
  patient.eyesTouchBegan(touchPoint);
}

void ChairScene::xtTouchesMoved(const gw::TouchSet& touches) {
  storeTouch(touches);
  Hint_Method();
  if (touches.empty()) return;
  roomTouchMoved(*touches.front());
  patient.eyesTouchMoved(touchPoint);
}

void ChairScene::xtTouchesEnded(const gw::TouchSet& touches) {
  storeTouch(touches);
  gw::log("X==%f ,%f", touchPoint.x, touchPoint.y);
  roomTouchEnded();
}

void ChairScene::xtDoubleTapGesture(gw::Vec2) {
  patient.xtDoubleTapGesture(touchPoint);
}

void ChairScene::celebrate() {
  celebration.celebrate(patient.voice, &patient, settings.nextButton);
}

void ChairScene::keyBackClicked() {
  settings.keyBackClicked();
}

void ChairScene::onExit() {
  XTLayer::onExit();
  loops.stopAll();
}

}  // namespace treatment

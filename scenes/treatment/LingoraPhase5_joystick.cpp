// The tongue room's touches and the joystick that steers the spotlight.
#include "app/shell/design.h"
#include "engine/input/touch.h"
#include "engine/nodes/sprite.h"
#include "scenes/shared/sound.h"
#include "scenes/treatment/LingoraPhase5.h"

using namespace tongue;

// With several fingers in the set, the first one alone counts. On false, touchPoint keeps its
// previous value.
bool LingoraPhase5::storeTouch(const gw::TouchSet& touches) {
  if (touches.empty() || !touches.front()) return false;
  touchPoint = touches.front()->location();
  return true;
}

void LingoraPhase5::touchesBegan(const gw::TouchSet& touches) {
  if (!storeTouch(touches)) return;
  // The knob is tested just at the start of a touch, so a finger that later slides off it goes on
  // steering.
  if (joystickKnob->boundingBox().containsPoint(touchPoint)) joystickHeld = true;
}

void LingoraPhase5::touchesMoved(const gw::TouchSet& touches) {
  if (!storeTouch(touches)) return;
  // The flags are tested one by one, not as alternatives: a held joystick and a tool that is out
  // both react to the same touchPoint.
  if (laserSelected) moveLaser();
  if (joystickHeld) steerJoystick();
  if (drillSelected) moveDrill();
  if (cottonSelected) moveCottonStick();
  if (tubeSelected) moveTube();
}

void LingoraPhase5::touchesEnded(const gw::TouchSet& touches) {
  endTouch(touches);
}

void LingoraPhase5::touchesCancelled(const gw::TouchSet& touches) {
  endTouch(touches);
}

void LingoraPhase5::endTouch(const gw::TouchSet& touches) {
  storeTouch(touches);
  loops.stopAll();  // the tools' sounds; a line being spoken goes on
  joystickHeld = false;
  joystickKnob->setPosition(joystickCentre);
  velocityX = velocityY = 0;
  Reset_Flag();
}

void LingoraPhase5::steerJoystick() {
  const double cx = joystickCentre.x, cy = joystickCentre.y, r = joystickRadius;
  const double x = touchPoint.x, y = touchPoint.y;
  // Past the rim the course is left alone too, so the spotlight keeps flying the way it was last
  // steered.
  if ((cx - x) * (cx - x) + (cy - y) * (cy - y) >= r * r) return;  // the knob stays at the rim
  joystickKnob->setPosition(touchPoint);

  // A 3 × 3 grid of squares of side s around the centre square (cx ± u, cy ± u).
  const double u = r / 3, s = 2 * r / 3;
  // With centre (100, 100) and r = 90, u is 30 and s is 60. The centre square spans 70 to 130 on
  // both axes, so a touch at (100, 150) means up and one at (150, 150) up-right.
  auto inSquare = [&](double left, double bottom) {
    return x >= left && x <= left + s && y >= bottom && y <= bottom + s;
  };
  struct Rule {
    bool matches;
    float vx, vy;
  };
  // Diagonals use the full step on both axes, so they cover about 1.4 times the distance of a
  // straight course.
  const float v = kSpotlightStep;
  const Rule rules[] = {
      {inSquare(cx - u, cy + u), 0, v},       // up
      {inSquare(cx - u, cy - u - s), 0, -v},  // down
      {inSquare(cx - u - s, cy - u), -v, 0},  // left
      {inSquare(cx + u, cy - u), v, 0},       // right
      {x > cx + u && y > cy + u, v, v},       // up-right
      {x < cx - u && y > cy + u, -v, v},      // up-left
      {x < cx - u && y < cy - u, -v, -v},     // down-left
      {x > cx + u && y < cy - u, v, -v},      // down-right
  };
  // The first match wins, which settles shared borders: the corner (cx + u, cy + u) lies in both
  // the up and the right square and counts as up.
  for (const Rule& rule : rules)
    if (rule.matches) {
      velocityX = rule.vx;
      velocityY = rule.vy;
      return;
    }
  // Inside the centre square the spotlight keeps its course.
}

void LingoraPhase5::flying() {
  if (!joystickHeld || (velocityX == 0 && velocityY == 0)) return;
  const gw::Vec2 p{hiderRound->position().x + velocityX, hiderRound->position().y + velocityY};
  const gw::Size w = design::windowSize();
  if (p.x < 0 || p.x > w.width || p.y < 0 || p.y > w.height) return;  // waits at the edge
  hiderRound->setPosition(p);
  hiderBlack->setPosition(p);
}

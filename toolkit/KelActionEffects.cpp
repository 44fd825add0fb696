/*
 * Turns an effect number into a chain of move or scale actions and starts it on the node. The
 * shorter overloads fill in zeros and end in the four-argument one, which reads the window size
 * and the node's current position, builds the chain from the KelActions shorthands and runs it.
 * Positions are worked out once, at the call, so moving the node afterwards does not shift the
 * targets.
 */
#include "toolkit/KelActionEffects.h"

#include <vector>

#include "engine/platform/director.h"
#include "toolkit/KelActions.h"

namespace {

// Shake targets in design units from the start point; the last one is the start itself.
constexpr gw::Vec2 kShakeOffsets[16] = {{3, 3},  {0, -4}, {-5, 0}, {3, 1}, {3, 3},  {0, -5}, {-5, 0}, {3, 3},
                                        {0, -4}, {-5, 0}, {3, 3},  {3, 3}, {0, -4}, {-5, 0}, {3, 3},  {0, 0}};
// Sixteen offsets at 0.03 s each add up to 0.48 s, whatever duration the caller passes.
constexpr float kShakeStep = 0.03f;

gw::ActionInterval* moveTo(float duration, gw::Vec2 p) {
  return KelMoveTo::applyMove(duration, p.x, p.y);
}

}  // namespace

void KelActionEffects::KelEntryAction(gw::Node* node, float duration, float delay, int effect) {
  // This range check keeps the table indexes below in bounds and ensures that a case of the switch
  // sets the action.
  if (!node || effect < EntryFromTop || effect > Jelly) return;
  gw::Size win = gw::Director::get().winSize();
  const float W = win.width, H = win.height;
  // Mean of the two window ratios to 768 x 1024: a 1536 x 1024 window gives (2 + 1) / 2 = 1.5.
  // Press and Jelly end at this scale, not at the one the node had before.
  const float u = (W / 768 + H / 1024) / 2;
  const gw::Vec2 p = node->position();
  gw::FiniteTimeAction* wait = KelDelayTime::applyDelayTime(delay);
  gw::FiniteTimeAction* action = nullptr;

  switch (effect) {
    case EntryFromTop:
    case EntryFromBottom:
    case EntryFromLeft:
    case EntryFromRight: {
      static constexpr gw::Vec2 kFrom[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
      // The entry effects are numbered 0 to 3, so they index the table directly; the exits start
      // at 4 and subtract ExitToTop.
      gw::Vec2 off = kFrom[effect];
      // The node jumps a full window away at once, before the delay, so it waits out there and
      // then moves back to p.
      node->setPosition(p.x + off.x * W, p.y + off.y * H);
      gw::ActionInterval* move = moveTo(duration, p);
      gw::ActionInterval* eased = effect == EntryFromRight ? KelEaseBounceOut::applyEaseBounceOut(move)
                                                           : KelEaseBackOut::applyAction(move);
      action = KelSequence::applyWithTwoActions(wait, eased);
      break;
    }
    case ExitToTop:
    case ExitToBottom:
    case ExitToLeft:
    case ExitToRight: {
      static constexpr gw::Vec2 kTo[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
      gw::Vec2 off = kTo[effect - ExitToTop];
      gw::Vec2 to{p.x + off.x * W, p.y + off.y * H};
      action = KelSequence::applyWithTwoActions(wait, KelEaseBackIn::applyAction(moveTo(duration, to)));
      break;
    }
    case Press:
      action = KelSequence::applySequence(wait, KelScaleTo::applyScale(duration, 0.8f * u),
                                          KelScaleTo::applyScale(duration, 1.0f * u), nullptr);
      break;
    case Shake: {
      // Other actions on the node are stopped first, since a move still running would compete with
      // the shake for the position.
      node->stopAllActions();
      std::vector<gw::FiniteTimeAction*> steps{wait};
      // Each offset is taken from p, not from the previous step, so errors do not add up.
      for (gw::Vec2 off : kShakeOffsets)
        steps.push_back(moveTo(kShakeStep, {p.x + off.x * W / 768, p.y + off.y * H / 1024}));
      action = gw::Sequence::create(steps);
      break;
    }
    case Jelly:
      action = KelSequence::applySequence(
          KelScaleTo::applyScale(duration, 1.2f * u, u), KelScaleTo::applyScale(duration, u, 1.2f * u),
          KelScaleTo::applyScale(duration, 1.2f * u, u), KelScaleTo::applyScale(duration, u, 1.2f * u),
          KelScaleTo::applyScale(duration, u), nullptr);
      break;
  }
  node->runAction(action);
}

void KelActionEffects::KelEntryAction(gw::Node* node, float duration, int effect) {
  KelEntryAction(node, duration, 0, effect);
}

void KelActionEffects::KelEntryAction(gw::Node* node, int effect) {
  KelEntryAction(node, 0, 0, effect);
}

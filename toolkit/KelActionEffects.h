// Ready-made entry, exit, press, shake and jelly animations. Each acts on the
// node's position and scale and runs on the node itself; sprites, menu items
// and menus all go through the same node overloads.
#pragma once

#include "engine/nodes/node.h"

enum ActionEffects {
  EntryFromTop = 0,
  EntryFromBottom = 1,
  EntryFromLeft = 2,
  EntryFromRight = 3,
  ExitToTop = 4,
  ExitToBottom = 5,
  ExitToLeft = 6,
  ExitToRight = 7,
  Press = 8,
  Shake = 9,
  Jelly = 10,
};

struct KelActionEffects {
  /// Runs the effect (0-10) on the node after `delay` seconds, each step over `duration`; other values do
  /// nothing.
  static void KelEntryAction(gw::Node* node, float duration, float delay, int effect);
  /// The same with no delay.
  static void KelEntryAction(gw::Node* node, float duration, int effect);
  /// The same with no delay and duration 0 (Shake still takes 0.48 s).
  static void KelEntryAction(gw::Node* node, int effect);
};

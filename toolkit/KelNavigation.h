// KelNavigation: scene changes in one call. presentView replaces the running
// scene from the next frame; with a transition it first plays an animation of
// pictures of both scenes (KelTransitionScene), then replaces.
#pragma once

#include "engine/nodes/scene.h"

enum KelTransition {
  CrossFade = 0,
  FadeThroughColour = 1,
  TilesFadeBottomLeft = 2,
  RowsFadeDown = 3,
  TilesFadeTopRight = 4,
  RowsFadeUp = 5,
  FlipDiagonal = 6,
  FlipHorizontal = 7,
  FlipVertical = 8,
  ZoomJump = 9,
  MoveInFromBottom = 10,
  MoveInFromLeft = 11,
  MoveInFromRight = 12,
  MoveInFromTop = 13,
  PageTurn = 14,
  RevealPlain = 15,
  RevealHorizontal = 16,
  RevealFromCentre = 17,
  RevealFromEdges = 18,
  RevealCounterClockwise = 19,
  RevealClockwise = 20,
  RevealVertical = 21,
  SpinZoom = 22,
  ShrinkAndGrow = 23,
  SlideInFromBottom = 24,
  SlideInFromLeft = 25,
  SlideInFromRight = 26,
  SlideInFromTop = 27,
  SplitColumns = 28,
  SplitRows = 29,
  TilesOff = 30,
  ZoomFlipDiagonal = 31,
  ZoomFlipHorizontal = 32,
  ZoomFlipVertical = 33,
};

struct KelNavigation {
  /// Replaces the running scene with the scene, without a transition.
  static void presentView(gw::Scene* scene);
  /// Replaces it through the transition (0-33) lasting `duration` s; other values leave the running scene.
  static void presentView(gw::Scene* scene, int transition, float duration);
  /// Pushes the scene on the scene stack and runs it.
  static void pushView(gw::Scene* scene);
  /// Pops the running scene.
  static void popView();
  /// Pops down to the bottom scene of the stack.
  static void popToRootView();
  /// Ends the scene management.
  static void end();
  /// Pauses the engine's frame updates.
  static void pause();
  /// Resumes them.
  static void resume();
};

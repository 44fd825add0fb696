// Grid-effect shorthands. The engine draws no grids, so each of these returns
// an interval action of the given duration that changes nothing, and writes
// one error line to the log when it is made. No scene uses them.
#pragma once

#include "engine/actions/action_interval.h"

struct KelShaky3D {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyShaky3D(float duration, int cols, int rows, int range, bool shakeZ);
};
struct KelWaves3D {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyWaves3D(float duration, int cols, int rows, unsigned waves,
                                          float amplitude);
};
struct KelFlipX3D {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyFlipX3D(float duration, int cols, int rows);
};
struct KelFlipY3D {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyFlipY3D(float duration, int cols, int rows);
};
struct KelRipple3D {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyRipple3D(float duration, int cols, int rows, float x, float y, float radius,
                                           unsigned waves, float amplitude);
};
struct KelLiquid {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyLiquid(float duration, int cols, int rows, unsigned waves, float amplitude);
};
struct KelWaves {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyWaves(float duration, int cols, int rows, unsigned waves, float amplitude,
                                        bool horizontal, bool vertical);
};
struct KelTwirl {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyTwirl(float duration, int cols, int rows, float x, float y, unsigned twirls,
                                        float amplitude);
};
struct KelShakyTiles3D {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyShakyTiles3D(float duration, int cols, int rows, int range, bool shakeZ);
};
struct KelShatteredTiles3D {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyShatteredTiles3D(float duration, int cols, int rows, int range,
                                                   bool shatterZ);
};
struct KelShuffleTiles {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyShuffleTiles(float duration, int cols, int rows, unsigned seed);
};
struct KelFadeOutTRTiles {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyFadeOutTRTiles(float duration, int cols, int rows);
};
struct KelFadeOutBLTiles {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyFadeOutBLTiles(float duration, int cols, int rows);
};
struct KelFadeOutUpTiles {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyFadeOutUpTiles(float duration, int cols, int rows);
};
struct KelFadeOutDownTiles {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyFadeOutDownTiles(float duration, int cols, int rows);
};
struct KelTurnOffTiles {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyTurnOffTiles(float duration, int cols, int rows, unsigned seed);
};
struct KelWavesTiles3D {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyWavesTiles3D(float duration, int cols, int rows, unsigned waves,
                                               float amplitude);
};
struct KelJumpTiles3D {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyJumpTiles3D(float duration, int cols, int rows, unsigned jumps,
                                              float amplitude);
};
struct KelSplitRows {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applySplitRows(float duration, int rows);
};
struct KelSplitCols {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applySplitCols(float duration, int cols);
};
struct KelLens3D {
  /// Does nothing for `duration` (no grids); logs one error line.
  static gw::ActionInterval* applyLens3D(float duration, int cols, int rows, float x, float y, float radius);
};

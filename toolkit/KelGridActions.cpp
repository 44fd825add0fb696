/*
 * Stands in for a family of grid and tile effects with actions that only take up time. Each public
 * function passes its own type's name and the duration to unsupported, which logs the name and
 * returns a plain interval action. The other arguments reach neither the log line nor the action.
 */
#include "toolkit/KelGridActions.h"

#include "engine/base/log.h"

namespace {
// The name serves only the log line, telling which effect was asked for; the duration goes through
// unchanged. The line is written on every call, when the action is made and not when it runs, so
// building an effect twice logs twice.
gw::ActionInterval* unsupported(const char* name, float duration) {
  gw::logError("%s: grid effects are not available in this engine; the action does nothing", name);
  return gw::ActionInterval::create(duration);
}
}  // namespace

// The parameters after the duration are unnamed because the body ignores them: applyShaky3D(2, 15,
// 10, 5, false) and applyShaky3D(2, 1, 1, 0, true) both give a two-second action.
gw::ActionInterval* KelShaky3D::applyShaky3D(float duration, int, int, int, bool) {
  return unsupported("KelShaky3D", duration);
}
gw::ActionInterval* KelWaves3D::applyWaves3D(float duration, int, int, unsigned, float) {
  return unsupported("KelWaves3D", duration);
}
gw::ActionInterval* KelFlipX3D::applyFlipX3D(float duration, int, int) {
  return unsupported("KelFlipX3D", duration);
}
gw::ActionInterval* KelFlipY3D::applyFlipY3D(float duration, int, int) {
  return unsupported("KelFlipY3D", duration);
}
gw::ActionInterval* KelRipple3D::applyRipple3D(float duration, int, int, float, float, float, unsigned,
                                               float) {
  return unsupported("KelRipple3D", duration);
}
gw::ActionInterval* KelLiquid::applyLiquid(float duration, int, int, unsigned, float) {
  return unsupported("KelLiquid", duration);
}
gw::ActionInterval* KelWaves::applyWaves(float duration, int, int, unsigned, float, bool, bool) {
  return unsupported("KelWaves", duration);
}
gw::ActionInterval* KelTwirl::applyTwirl(float duration, int, int, float, float, unsigned, float) {
  return unsupported("KelTwirl", duration);
}
gw::ActionInterval* KelShakyTiles3D::applyShakyTiles3D(float duration, int, int, int, bool) {
  return unsupported("KelShakyTiles3D", duration);
}
gw::ActionInterval* KelShatteredTiles3D::applyShatteredTiles3D(float duration, int, int, int, bool) {
  return unsupported("KelShatteredTiles3D", duration);
}
gw::ActionInterval* KelShuffleTiles::applyShuffleTiles(float duration, int, int, unsigned) {
  return unsupported("KelShuffleTiles", duration);
}
gw::ActionInterval* KelFadeOutTRTiles::applyFadeOutTRTiles(float duration, int, int) {
  return unsupported("KelFadeOutTRTiles", duration);
}
gw::ActionInterval* KelFadeOutBLTiles::applyFadeOutBLTiles(float duration, int, int) {
  return unsupported("KelFadeOutBLTiles", duration);
}
gw::ActionInterval* KelFadeOutUpTiles::applyFadeOutUpTiles(float duration, int, int) {
  return unsupported("KelFadeOutUpTiles", duration);
}
gw::ActionInterval* KelFadeOutDownTiles::applyFadeOutDownTiles(float duration, int, int) {
  return unsupported("KelFadeOutDownTiles", duration);
}
gw::ActionInterval* KelTurnOffTiles::applyTurnOffTiles(float duration, int, int, unsigned) {
  return unsupported("KelTurnOffTiles", duration);
}
gw::ActionInterval* KelWavesTiles3D::applyWavesTiles3D(float duration, int, int, unsigned, float) {
  return unsupported("KelWavesTiles3D", duration);
}
gw::ActionInterval* KelJumpTiles3D::applyJumpTiles3D(float duration, int, int, unsigned, float) {
  return unsupported("KelJumpTiles3D", duration);
}
// The single count is dropped just as the grid sizes are above, so the number of rows does not
// alter the timing.
gw::ActionInterval* KelSplitRows::applySplitRows(float duration, int) {
  return unsupported("KelSplitRows", duration);
}
gw::ActionInterval* KelSplitCols::applySplitCols(float duration, int) {
  return unsupported("KelSplitCols", duration);
}
gw::ActionInterval* KelLens3D::applyLens3D(float duration, int, int, float, float, float) {
  return unsupported("KelLens3D", duration);
}

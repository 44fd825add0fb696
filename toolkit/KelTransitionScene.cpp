/*
 * Two scenes are drawn once each into textures, and those flat pictures are moved, scaled or faded
 * by actions while the real scenes stay out of the tree. The outgoing scene is whichever one runs
 * at creation; entering takes both snapshots, lays the pictures out and starts the one routine
 * that a table gives for the transition number. Those routines only start actions on children of
 * this scene and return. A separate delayed action on the scene itself ends the transition, so
 * each routine has to fit its motion into the given duration.
 */
#include "toolkit/KelTransitionScene.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include "engine/actions/call_func.h"
#include "engine/base/random.h"
#include "engine/nodes/render_texture.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "toolkit/KelActions.h"
#include "toolkit/KelNavigation.h"
#include "toolkit/KelPictureSweep.h"

namespace {
// Only the counts are fixed; tile sizes come from the window at run time. The stagger formulas
// divide by kTileRows - 1, so the row count must stay above 1.
constexpr int kTileCols = 12, kTileRows = 16;  // 64-unit tiles on the design window
constexpr int kWipeStrips = 48;

// Waits, then runs the action. The node keeps its present look during the wait, so callers set the
// starting opacity or scale themselves beforehand.
gw::FiniteTimeAction* after(float delay, gw::FiniteTimeAction* action) {
  return KelSequence::applyWithTwoActions(KelDelayTime::applyDelayTime(delay), action);
}
}  // namespace

// On failure the release drops the only reference and destroys the half-built scene; on success
// the caller gets an autoreleased one and must run or retain it.
KelTransitionScene* KelTransitionScene::create(int transition, float duration, gw::Scene* incoming) {
  auto* scene = new KelTransitionScene();
  if (!scene->initWith(transition, duration, incoming)) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

bool KelTransitionScene::initWith(int transition, float duration, gw::Scene* incoming) {
  if (!Scene::init() || !incoming || transition < CrossFade || transition > ZoomFlipVertical) return false;
  transition_ = transition;
  // A negative duration becomes 0, so no action is given a negative time.
  duration_ = std::max(duration, 0.0f);
  incoming_ = incoming;
  // Taken now, because by the time this scene enters, the director's running scene may no longer
  // be the old one. The reference keeps the old scene alive until its picture is drawn; with no
  // running scene it stays null and an empty node stands in for the picture.
  outgoing_ = gw::Director::get().runningScene();
  setDumpName("KelTransitionScene");
  return true;
}

// Out-of-range values also give false, so a caller can use the result as a bounds check before
// indexing by transition.
bool KelTransitionScene::hasOwnAnimation(int transition) {
  switch (transition) {
    case PageTurn:     // a page curl needs a lit, bent mesh
    case RevealPlain:  // the general reveal has no picture of its own
      return false;
    default:
      return transition >= CrossFade && transition <= ZoomFlipVertical;
  }
}

// Both snapshots must come before the layout, which needs their textures. The old scene is let go
// as soon as it is drawn, so it need not stay in memory while the animation runs.
void KelTransitionScene::onEnter() {
  Scene::onEnter();
  gw::Texture2D* out_texture = outgoing_ ? snapshot(outgoing_.get()) : nullptr;
  gw::Texture2D* in_texture = snapshot(incoming_.get());
  outgoing_.reset();  // the picture is all we need of it
  animate(out_texture, in_texture);
  runAction(after(duration_, gw::CallFunc::create([this] { finish(); })));
}

// Null means no picture could be made; piece() then substitutes an empty node, so callers need not
// check.
gw::Texture2D* KelTransitionScene::snapshot(gw::Scene* scene) {
  gw::Director& director = gw::Director::get();
  gw::Renderer* renderer = director.renderer();
  if (!renderer) return nullptr;
  gw::Size win = director.winSize();
  gw::RenderTexture* target =
      gw::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
  if (!target) return nullptr;
  target->begin();
  target->drawNode(scene);
  target->end();
  // The caller gets a bare texture pointer, so the render texture behind it is held here for as
  // long as this scene lives.
  keep_.emplace_back(target);
  return target->texture();
}

gw::Node* KelTransitionScene::piece(gw::Texture2D* texture, const gw::Rect& rect) {
  gw::Node* node = nullptr;
  if (texture) {
    // Flips y for the texture: in a window 1024 high, a 64-high tile at the bottom (minY 0, maxY
    // 64) reads from 1024 - 64 = 960 down the picture.
    float h = gw::Director::get().winSize().height;
    // Texture rectangles run from the top.
    node = gw::Sprite::createWithTexture(texture,
                                         {rect.minX(), h - rect.maxY(), rect.size.width, rect.size.height});
  }
  // Reached without a texture and also when the sprite could not be made. The centred anchor makes
  // the midpoint position below cover exactly rect.
  if (!node) {
    node = gw::Node::create();
    node->setContentSize(rect.size);
    node->setAnchorPoint({0.5f, 0.5f});
  }
  node->setPosition(rect.midX(), rect.midY());
  return node;
}

// The result runs row by row from the bottom left, so tile (i, j) is at j * cols + i: with 12
// columns, column 2 of row 1 is entry 14. Callers rely on this order to time the pieces.
std::vector<gw::Node*> KelTransitionScene::tiles(gw::Texture2D* texture, int cols, int rows, int z) {
  gw::Size win = gw::Director::get().winSize();
  float w = win.width / cols, h = win.height / rows;
  std::vector<gw::Node*> out;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      gw::Node* tile = piece(texture, {i * w, j * h, w, h});
      addChild(tile, z);
      out.push_back(tile);
    }
  }
  return out;
}

std::vector<gw::Node*> KelTransitionScene::cutOut(const Play& p, int cols, int rows) {
  // The whole picture would otherwise show through wherever a piece has gone. The pieces go at z
  // 1, above an incoming picture at z 0, so a kind that uses them needs in_on_top false in the
  // table.
  out_picture_->setVisible(false);
  return tiles(p.out_texture, cols, rows, 1);
}

void KelTransitionScene::flip(gw::Vec2 axis_scale, float axis_rotation, bool zoom) {
  // Each picture hangs in a holder turned onto the flip axis and turned back
  // inside it, so scaling the holder squeezes the picture across that axis.
  gw::Size win = gw::Director::get().winSize();
  float half = duration_ / 2;
  float z = zoom ? 0.5f : 1;
  // With zoom, the other axis also shrinks to half: {1, 0} becomes {0.5, 0}, and the incoming
  // picture grows back from there to full size.
  gw::Vec2 squeezed{axis_scale.x * z, axis_scale.y * z};
  gw::Node* holders[2];
  gw::Node* pictures[2] = {out_picture_, in_picture_};
  for (int k = 0; k < 2; ++k) {
    // Leaving the parent drops the parent's reference, so this one keeps the picture alive until
    // the holder has taken it over.
    pictures[k]->retain();
    pictures[k]->removeFromParent();
    holders[k] = gw::Node::create();
    holders[k]->setPosition(win.width / 2, win.height / 2);
    holders[k]->setRotation(axis_rotation);
    pictures[k]->setPosition(0, 0);
    pictures[k]->setRotation(-axis_rotation);
    holders[k]->addChild(pictures[k]);
    pictures[k]->release();
    addChild(holders[k], k);
  }
  holders[0]->runAction(KelSequence::applySequence(KelScaleTo::applyScale(half, squeezed.x, squeezed.y),
                                                   KelHide::create(), nullptr));
  holders[1]->setScale(squeezed.x, squeezed.y);
  // Hidden until half time, when the outgoing holder has been squeezed flat and hides; only then
  // does the new side open out.
  holders[1]->setVisible(false);
  holders[1]->runAction(KelSequence::applySequence(KelDelayTime::applyDelayTime(half), KelShow::create(),
                                                   KelScaleTo::applyScale(half, 1), nullptr));
}

// The kind is the index into the table. The rows for PageTurn and RevealPlain are never picked,
// since both are redirected to CrossFade, but they must stay to keep later rows in place.
const KelTransitionScene::Animation& KelTransitionScene::animationOf(int kind) {
  using K = KelTransitionScene;
  // One row a kind, in the order of KelTransition; the kinds without an animation of their own play as a
  // cross-fade.
  static constexpr Animation kAnimations[] = {
      {CrossFade, &K::crossFade, false},
      {FadeThroughColour, &K::fadeThroughColour, false},
      {TilesFadeBottomLeft, &K::tilesFade, false},
      {RowsFadeDown, &K::tilesFade, false},
      {TilesFadeTopRight, &K::tilesFade, false},
      {RowsFadeUp, &K::tilesFade, false},
      {FlipDiagonal, &K::flipDiagonal, false},
      {FlipHorizontal, &K::flipHorizontal, false},
      {FlipVertical, &K::flipVertical, false},
      {ZoomJump, &K::zoomJump, false},
      {MoveInFromBottom, &K::moveIn, true},
      {MoveInFromLeft, &K::moveIn, true},
      {MoveInFromRight, &K::moveIn, true},
      {MoveInFromTop, &K::moveIn, true},
      {PageTurn, &K::crossFade, false},
      {RevealPlain, &K::crossFade, false},
      {RevealHorizontal, &K::revealStrips, false},
      {RevealFromCentre, &K::revealFromCentre, true},
      {RevealFromEdges, &K::revealFromEdges, false},
      {RevealCounterClockwise, &K::revealSweep, false},
      {RevealClockwise, &K::revealSweep, false},
      {RevealVertical, &K::revealStrips, false},
      {SpinZoom, &K::spinZoom, false},
      {ShrinkAndGrow, &K::shrinkAndGrow, true},
      {SlideInFromBottom, &K::moveIn, false},
      {SlideInFromLeft, &K::moveIn, false},
      {SlideInFromRight, &K::moveIn, false},
      {SlideInFromTop, &K::moveIn, false},
      {SplitColumns, &K::split, false},
      {SplitRows, &K::split, false},
      {TilesOff, &K::tilesOff, false},
      {ZoomFlipDiagonal, &K::flipDiagonal, false},
      {ZoomFlipHorizontal, &K::flipHorizontal, false},
      {ZoomFlipVertical, &K::flipVertical, false},
  };
  static_assert(std::size(kAnimations) == ZoomFlipVertical + 1, "one animation for every transition");
  // The size check alone would miss two swapped rows; this one stops the build if any row's kind
  // differs from its index.
  static_assert(
      [] {
        for (size_t k = 0; k < std::size(kAnimations); ++k)
          if (kAnimations[k].kind != static_cast<int>(k)) return false;
        return true;
      }(),
      "the rows follow KelTransition");
  return kAnimations[hasOwnAnimation(kind) ? kind : CrossFade];
}

void KelTransitionScene::animate(gw::Texture2D* out_texture, gw::Texture2D* in_texture) {
  gw::Size win = gw::Director::get().winSize();
  const gw::Rect whole{0, 0, win.width, win.height};
  in_picture_ = piece(in_texture, whole);
  out_picture_ = piece(out_texture, whole);
  const Animation& animation = animationOf(transition_);
  addChild(in_picture_, animation.in_on_top ? 1 : 0);
  addChild(out_picture_, animation.in_on_top ? 0 : 1);
  // The substituted kind is passed on as well, since shared routines choose their variant from
  // p.kind and it must match the routine picked.
  int kind = hasOwnAnimation(transition_) ? transition_ : CrossFade;
  (this->*animation.play)({kind, out_texture, win.width, win.height, duration_});
}

void KelTransitionScene::crossFade(const Play& p) {
  // The new picture lies whole under the old one as it fades: what shows is
  // α·old + (1 − α)·new, with no dip towards black half way.
  out_picture_->runAction(KelFadeOut::applyFadeOut(p.d));
}

// The fades follow each other without overlap, so at half time neither picture shows and only what
// lies behind them is seen.
void KelTransitionScene::fadeThroughColour(const Play& p) {
  out_picture_->runAction(KelFadeOut::applyFadeOut(p.d / 2));
  in_picture_->setOpacity(0);
  in_picture_->runAction(after(p.d / 2, KelFadeIn::applyFadeIn(p.d / 2)));
}

void KelTransitionScene::tilesFade(const Play& p) {
  const int kind = p.kind;
  bool rows_only = kind == RowsFadeDown || kind == RowsFadeUp;
  int cols = rows_only ? 1 : kTileCols, rows = kTileRows;
  std::vector<gw::Node*> pieces = cutOut(p, cols, rows);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      // Share of the stagger, 0 for the first piece to go and 1 for the last. For
      // TilesFadeBottomLeft on 12 × 16 tiles, the top right gives 0 / 26 and the bottom left (11 +
      // 15) / 26 = 1, so the wave ends at the bottom left.
      float order = 0;
      if (kind == TilesFadeBottomLeft) order = float((cols - 1 - i) + (rows - 1 - j)) / (cols + rows - 2);
      if (kind == TilesFadeTopRight) order = float(i + j) / (cols + rows - 2);
      if (kind == RowsFadeDown) order = float(rows - 1 - j) / (rows - 1);
      if (kind == RowsFadeUp) order = float(j) / (rows - 1);
      gw::FiniteTimeAction* vanish =
          rows_only ? KelScaleTo::applyScale(p.d / 2, 1, 0) : KelScaleTo::applyScale(p.d / 2, 0);
      // The wait is at most half the duration and the shrinking takes the other half, so the last
      // piece vanishes just as time runs out. With d = 2 and order 0.5, a piece starts at 0.5 s
      // and is gone at 1.5 s.
      pieces[j * cols + i]->runAction(after(order * p.d / 2, vanish));
    }
  }
}

void KelTransitionScene::flipDiagonal(const Play& p) {
  flip({1, 0}, 45, p.kind == ZoomFlipDiagonal);
}

// Scaling x to 0 closes the picture sideways, as if it turned about its upright centre line;
// flipVertical squeezes the height instead.
void KelTransitionScene::flipHorizontal(const Play& p) {
  flip({0, 1}, 0, p.kind == ZoomFlipHorizontal);
}

void KelTransitionScene::flipVertical(const Play& p) {
  flip({1, 0}, 0, p.kind == ZoomFlipVertical);
}

// Four equal quarters: the old picture shrinks, then hops out to the left; the new one hops in
// from the right, then grows.
void KelTransitionScene::zoomJump(const Play& p) {
  out_picture_->runAction(KelSequence::applySequence(
      KelScaleTo::applyScale(p.d / 4, 0.5f), KelJumpBy::applyJump(p.d / 4, -p.W, 0, p.H / 4, 2), nullptr));
  in_picture_->setScale(0.5f);
  // Starts one window width to the right, so the jump of -W lands it exactly at its place.
  in_picture_->setPosition(in_picture_->position().x + p.W, in_picture_->position().y);
  in_picture_->runAction(KelSequence::applySequence(KelDelayTime::applyDelayTime(p.d / 2),
                                                    KelJumpBy::applyJump(p.d / 4, -p.W, 0, p.H / 4, 2),
                                                    KelScaleTo::applyScale(p.d / 4, 1), nullptr));
}

void KelTransitionScene::moveIn(const Play& p) {
  // A move brings the new picture in over the old one; a slide pushes the old one out too.
  const bool slide = p.kind >= SlideInFromBottom;
  // Both groups must list bottom, left, right, top in that order, matching kFrom. SlideInFromRight
  // gives side 2, so off is (W, 0): the new picture starts to the right and the old one leaves by
  // -W.
  int side = slide ? p.kind - SlideInFromBottom : p.kind - MoveInFromBottom;
  static constexpr gw::Vec2 kFrom[4] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
  gw::Vec2 off{kFrom[side].x * p.W, kFrom[side].y * p.H};
  gw::Vec2 home = in_picture_->position();
  in_picture_->setPosition(home + off);
  in_picture_->runAction(KelEaseOut::applyEaseOut(KelMoveTo::applyMove(p.d, home.x, home.y), 2));
  // Same time and same easing as the incoming move, so the two pictures stay edge to edge
  // throughout.
  if (slide) out_picture_->runAction(KelEaseOut::applyEaseOut(KelMoveBy::applyMove(p.d, -off.x, -off.y), 2));
}

void KelTransitionScene::revealStrips(const Play& p) {
  bool across = p.kind == RevealHorizontal;
  std::vector<gw::Node*> strips = cutOut(p, across ? kWipeStrips : 1, across ? 1 : kWipeStrips);
  // Strip k goes at k / 48 of the duration, the last at 47 / 48, just before the scene is
  // replaced. Rows are numbered from the bottom, hence the reversed index for top to bottom.
  for (int k = 0; k < kWipeStrips; ++k) {
    // Left to right, or top to bottom.
    gw::Node* strip = strips[across ? k : kWipeStrips - 1 - k];
    strip->runAction(after(p.d * k / kWipeStrips, KelHide::create()));
  }
}

void KelTransitionScene::revealSweep(const Play& p) {
  out_picture_->setVisible(false);
  KelPictureSweep* sweep = KelPictureSweep::create(p.out_texture, {p.W, p.H}, p.kind == RevealClockwise);
  addChild(sweep, 1);
  sweep->runAction(KelSweepAction::create(p.d));
}

void KelTransitionScene::revealFromCentre(const Play& p) {
  in_picture_->setScale(0);
  in_picture_->runAction(KelScaleTo::applyScale(p.d, 1));
}

// The old picture lies on top and shrinks to its centre, so the new one is uncovered from the
// borders inwards.
void KelTransitionScene::revealFromEdges(const Play& p) {
  out_picture_->runAction(KelScaleTo::applyScale(p.d, 0));
}

// Each half makes two whole turns (720 degrees), so the incoming picture ends upright.
void KelTransitionScene::spinZoom(const Play& p) {
  out_picture_->runAction(KelSpawn::applyWithTwoActions(KelScaleTo::applyScale(p.d / 2, 0),
                                                        KelRotateBy::applyRotate(p.d / 2, 720)));
  in_picture_->setScale(0);
  in_picture_->runAction(
      after(p.d / 2, KelSpawn::applyWithTwoActions(KelScaleTo::applyScale(p.d / 2, 1),
                                                   KelRotateBy::applyRotate(p.d / 2, 720))));
}

void KelTransitionScene::shrinkAndGrow(const Play& p) {
  out_picture_->runAction(KelScaleTo::applyScale(p.d, 0.2f));
  in_picture_->setScale(0.2f);
  in_picture_->runAction(KelEaseOut::applyEaseOut(KelScaleTo::applyScale(p.d, 1), 2));
}

void KelTransitionScene::split(const Play& p) {
  bool columns = p.kind == SplitColumns;
  std::vector<gw::Node*> parts = cutOut(p, columns ? 3 : 1, columns ? 1 : 3);
  for (size_t k = 0; k < parts.size(); ++k) {
    // The outer two parts go one way and the middle one the other, each by a full window length,
    // so all have left the window at the end.
    float sign = k % 2 == 0 ? 1.0f : -1.0f;
    gw::ActionInterval* move =
        columns ? KelMoveBy::applyMove(p.d, 0, sign * p.H) : KelMoveBy::applyMove(p.d, sign * p.W, 0);
    parts[k]->runAction(KelEaseIn::applyEaseIn(move, 2));
  }
}

void KelTransitionScene::tilesOff(const Play& p) {
  std::vector<gw::Node*> pieces = cutOut(p, kTileCols, kTileRows);
  std::vector<size_t> order(pieces.size());
  std::iota(order.begin(), order.end(), 0);
  // Fisher-Yates shuffle: each step swaps the last open place with a random one at or before it.
  // The result is a permutation, so every tile is hidden exactly once.
  for (size_t k = order.size(); k > 1; --k) std::swap(order[k - 1], order[gw::random32() % k]);
  for (size_t k = 0; k < order.size(); ++k)
    pieces[order[k]]->runAction(after(p.d * k / order.size(), KelHide::create()));
}

void KelTransitionScene::finish() {
  gw::Director::get().replaceScene(incoming_.get());
}

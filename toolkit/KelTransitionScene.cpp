/*
 * Turns one scene into another by animating still pictures rather than the live scenes. create()
 * validates the request and stores both scenes; onEnter() renders each to a texture, hands the
 * textures to animate(), and queues finish() for the end of the duration. animate() wraps the
 * textures in nodes through piece(), cuts the outgoing one up with tiles() where the effect needs
 * it, and starts actions that end within duration_. The textures stay valid because keep_ holds
 * their render targets for as long as this scene lives.
 */
#include "toolkit/KelTransitionScene.h"

#include <algorithm>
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
// tiles() derives the tile size from the window, so 64 units holds only for 768 × 1024 (768 / 12 =
// 64, 1024 / 16 = 64). Another window size stretches the tiles and leaves their number unchanged.
constexpr int kTileCols = 12, kTileRows = 16;  // 64-unit tiles on the design window
constexpr int kWipeStrips = 48;

// Chains a delay in front of the action, so the pair lasts delay plus the action's own time.
// Callers must keep that sum within duration_, when finish() replaces the scene.
gw::FiniteTimeAction* after(float delay, gw::FiniteTimeAction* action) {
  return KelSequence::applyWithTwoActions(KelDelayTime::applyDelayTime(delay), action);
}
}  // namespace

// A refused request releases the half-built scene and gives null; a good one is autoreleased, so
// the caller must retain it or run it to keep it.
KelTransitionScene* KelTransitionScene::create(int transition, float duration, gw::Scene* incoming) {
  auto* scene = new KelTransitionScene();
  if (!scene->initWith(transition, duration, incoming)) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

// Records the running scene here, not in onEnter(), because by then this scene may itself be the
// running one. A null running scene is accepted and later gives an empty outgoing picture, while a
// null incoming scene is refused. A negative duration becomes 0.
bool KelTransitionScene::initWith(int transition, float duration, gw::Scene* incoming) {
  if (!Scene::init() || !incoming || transition < CrossFade || transition > ZoomFlipVertical) return false;
  transition_ = transition;
  duration_ = std::max(duration, 0.0f);
  incoming_ = incoming;
  outgoing_ = gw::Director::get().runningScene();
  setDumpName("KelTransitionScene");
  return true;
}

bool KelTransitionScene::hasOwnAnimation(int transition) {
  switch (transition) {
    case PageTurn:     // a page curl needs a lit, bent mesh
    case RevealPlain:  // the general reveal has no picture of its own
      return false;
    default:
      // A value outside the range gives false here, whereas initWith() refuses it outright.
      return transition >= CrossFade && transition <= ZoomFlipVertical;
  }
}

// Both pictures are taken before outgoing_ is reset, since that may drop the last reference to the
// old scene. The closing action runs on this scene, not on a picture, so hiding or reparenting
// pictures does not affect it.
void KelTransitionScene::onEnter() {
  Scene::onEnter();
  gw::Texture2D* out_texture = outgoing_ ? snapshot(outgoing_.get()) : nullptr;
  gw::Texture2D* in_texture = snapshot(incoming_.get());
  outgoing_.reset();  // the picture is all we need of it
  animate(out_texture, in_texture);
  runAction(after(duration_, gw::CallFunc::create([this] { finish(); })));
}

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
  // The caller gets a bare texture pointer, so the render target is kept here; otherwise it could
  // go away with the autorelease pool while the pictures still use its texture.
  keep_.emplace_back(target);
  return target->texture();
}

// Accepts a null texture and then returns an empty node of the same size, so animate() needs no
// separate path for it. The vertical flip, in a window 1024 high, turns a rect with y from 960 to
// 1024 into texture y 1024 - 1024 = 0, the top row of the picture.
gw::Node* KelTransitionScene::piece(gw::Texture2D* texture, const gw::Rect& rect) {
  gw::Node* node = nullptr;
  if (texture) {
    float h = gw::Director::get().winSize().height;
    // Texture rectangles run from the top.
    node = gw::Sprite::createWithTexture(texture,
                                         {rect.minX(), h - rect.maxY(), rect.size.width, rect.size.height});
  }
  if (!node) {
    node = gw::Node::create();
    node->setContentSize(rect.size);
    node->setAnchorPoint({0.5f, 0.5f});
  }
  node->setPosition(rect.midX(), rect.midY());
  return node;
}

// The result is in row order from the bottom left, so the tile in column i and row j is at j *
// cols + i; callers rely on this to time each tile. The tiles become children of this scene
// itself, at depth z.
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

void KelTransitionScene::crossFade() {
  // The new picture lies whole under the old one as it fades: what shows is
  // α·old + (1 − α)·new, with no dip towards black half way.
  out_picture_->runAction(KelFadeOut::applyFadeOut(duration_));
}

// The outgoing picture is squeezed flat in the first half and the incoming one opens in the
// second. A scale of {0, 1} closes the width and {1, 0} the height; zoom halves both, so {0, 1}
// becomes {0, 0.5} and the picture also shrinks to half size at the turn. With an axis rotation of
// 45 the picture is turned by -45 inside its holder, so it looks upright at full scale.
void KelTransitionScene::flip(gw::Vec2 axis_scale, float axis_rotation, bool zoom) {
  // Each picture hangs in a holder turned onto the flip axis and turned back
  // inside it, so scaling the holder squeezes the picture across that axis.
  gw::Size win = gw::Director::get().winSize();
  float half = duration_ / 2;
  float z = zoom ? 0.5f : 1;
  gw::Vec2 squeezed{axis_scale.x * z, axis_scale.y * z};
  gw::Node* holders[2];
  gw::Node* pictures[2] = {out_picture_, in_picture_};
  for (int k = 0; k < 2; ++k) {
    // The retain carries the picture from one parent to the next, because removing it may drop the
    // last reference. The release follows once the holder owns it.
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
  // The incoming holder starts at the squeezed scale and hidden, so that it takes over at half
  // time exactly where the outgoing one stopped.
  holders[1]->setScale(squeezed.x, squeezed.y);
  holders[1]->setVisible(false);
  holders[1]->runAction(KelSequence::applySequence(KelDelayTime::applyDelayTime(half), KelShow::create(),
                                                   KelScaleTo::applyScale(half, 1), nullptr));
}

void KelTransitionScene::animate(gw::Texture2D* out_texture, gw::Texture2D* in_texture) {
  gw::Size win = gw::Director::get().winSize();
  const float W = win.width, H = win.height, d = duration_;
  const gw::Rect whole{0, 0, W, H};
  in_picture_ = piece(in_texture, whole);
  out_picture_ = piece(out_texture, whole);
  // Values without an animation of their own are mapped to the cross-fade here, so the switches
  // below see only kinds they can draw.
  int kind = hasOwnAnimation(transition_) ? transition_ : CrossFade;

  // Pictures of the outgoing scene cut into pieces replace the whole one.
  auto cutOut = [&](int cols, int rows) {
    // The whole picture must be hidden, or it would still cover the incoming scene as the pieces
    // leave. The pieces take depth 1, above the incoming picture at 0.
    out_picture_->setVisible(false);
    return tiles(out_texture, cols, rows, 1);
  };
  bool in_on_top = false;
  switch (kind) {
    case MoveInFromBottom:
    case MoveInFromLeft:
    case MoveInFromRight:
    case MoveInFromTop:
    case RevealFromCentre:
    case ShrinkAndGrow:
      in_on_top = true;
      break;
    default:
      break;
  }
  // The picture that arrives over the other goes on top; in the remaining kinds the outgoing one
  // lies above and uncovers the new one.
  addChild(in_picture_, in_on_top ? 1 : 0);
  addChild(out_picture_, in_on_top ? 0 : 1);

  switch (kind) {
    case CrossFade:
      crossFade();
      break;
    case FadeThroughColour:
      out_picture_->runAction(KelFadeOut::applyFadeOut(d / 2));
      // Starts transparent and waits for the old picture to be gone. At d / 2 neither is visible,
      // so whatever lies behind them shows through.
      in_picture_->setOpacity(0);
      in_picture_->runAction(after(d / 2, KelFadeIn::applyFadeIn(d / 2)));
      break;
    case TilesFadeBottomLeft:
    case TilesFadeTopRight:
    case RowsFadeDown:
    case RowsFadeUp: {
      bool rows_only = kind == RowsFadeDown || kind == RowsFadeUp;
      int cols = rows_only ? 1 : kTileCols, rows = kTileRows;
      std::vector<gw::Node*> pieces = cutOut(cols, rows);
      for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
          float order = 0;
          // order runs from 0 to 1 and delays a piece by up to d / 2; shrinking takes another d /
          // 2, so the last piece ends at d. For TilesFadeBottomLeft the top right tile (11, 15)
          // gets 0 / 26 and goes first, and the bottom left one gets 26 / 26 and goes last.
          if (kind == TilesFadeBottomLeft) order = float((cols - 1 - i) + (rows - 1 - j)) / (cols + rows - 2);
          if (kind == TilesFadeTopRight) order = float(i + j) / (cols + rows - 2);
          if (kind == RowsFadeDown) order = float(rows - 1 - j) / (rows - 1);
          if (kind == RowsFadeUp) order = float(j) / (rows - 1);
          gw::FiniteTimeAction* vanish =
              rows_only ? KelScaleTo::applyScale(d / 2, 1, 0) : KelScaleTo::applyScale(d / 2, 0);
          pieces[j * cols + i]->runAction(after(order * d / 2, vanish));
        }
      }
      break;
    }
    case FlipDiagonal:
    case ZoomFlipDiagonal:
      flip({1, 0}, 45, kind == ZoomFlipDiagonal);
      break;
    case FlipHorizontal:
    case ZoomFlipHorizontal:
      flip({0, 1}, 0, kind == ZoomFlipHorizontal);
      break;
    case FlipVertical:
    case ZoomFlipVertical:
      flip({1, 0}, 0, kind == ZoomFlipVertical);
      break;
    case ZoomJump:
      // Four steps of d / 4: the old picture shrinks, then jumps out to the left; the new one,
      // waiting a window's width to the right, jumps in and then grows.
      out_picture_->runAction(KelSequence::applySequence(
          KelScaleTo::applyScale(d / 4, 0.5f), KelJumpBy::applyJump(d / 4, -W, 0, H / 4, 2), nullptr));
      in_picture_->setScale(0.5f);
      in_picture_->setPosition(in_picture_->position().x + W, in_picture_->position().y);
      in_picture_->runAction(KelSequence::applySequence(KelDelayTime::applyDelayTime(d / 2),
                                                        KelJumpBy::applyJump(d / 4, -W, 0, H / 4, 2),
                                                        KelScaleTo::applyScale(d / 4, 1), nullptr));
      break;
    case MoveInFromBottom:
    case MoveInFromLeft:
    case MoveInFromRight:
    case MoveInFromTop:
    case SlideInFromBottom:
    case SlideInFromLeft:
    case SlideInFromRight:
    case SlideInFromTop: {
      // side indexes kFrom, so the values of both groups must stay consecutive in the order
      // bottom, left, right, top, with the slide group numbered after the move group. For
      // SlideInFromRight side is 2 and off is {W, 0}: the new picture starts one width to the
      // right and the old one leaves by -W.
      int side = (kind >= SlideInFromBottom ? kind - SlideInFromBottom : kind - MoveInFromBottom);
      static constexpr gw::Vec2 kFrom[4] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
      gw::Vec2 off{kFrom[side].x * W, kFrom[side].y * H};
      gw::Vec2 home = in_picture_->position();
      in_picture_->setPosition(home + off);
      in_picture_->runAction(KelEaseOut::applyEaseOut(KelMoveTo::applyMove(d, home.x, home.y), 2));
      if (kind >= SlideInFromBottom)
        out_picture_->runAction(KelEaseOut::applyEaseOut(KelMoveBy::applyMove(d, -off.x, -off.y), 2));
      break;
    }
    case RevealHorizontal:
    case RevealVertical: {
      bool across = kind == RevealHorizontal;
      // Strip k is hidden at d * k / 48, so the first goes at once and the last at 47/48 of the
      // duration. Rows are numbered from the bottom, hence the reversed index for a wipe that
      // starts at the top.
      std::vector<gw::Node*> strips = cutOut(across ? kWipeStrips : 1, across ? 1 : kWipeStrips);
      for (int k = 0; k < kWipeStrips; ++k) {
        // Left to right, or top to bottom.
        gw::Node* strip = strips[across ? k : kWipeStrips - 1 - k];
        strip->runAction(after(d * k / kWipeStrips, KelHide::create()));
      }
      break;
    }
    case RevealCounterClockwise:
    case RevealClockwise: {
      out_picture_->setVisible(false);
      KelPictureSweep* sweep = KelPictureSweep::create(out_texture, win, kind == RevealClockwise);
      addChild(sweep, 1);
      sweep->runAction(KelSweepAction::create(d));
      break;
    }
    case RevealFromCentre:
      in_picture_->setScale(0);
      in_picture_->runAction(KelScaleTo::applyScale(d, 1));
      break;
    case RevealFromEdges:
      out_picture_->runAction(KelScaleTo::applyScale(d, 0));
      break;
    case SpinZoom:
      out_picture_->runAction(KelSpawn::applyWithTwoActions(KelScaleTo::applyScale(d / 2, 0),
                                                            KelRotateBy::applyRotate(d / 2, 720)));
      in_picture_->setScale(0);
      in_picture_->runAction(
          after(d / 2, KelSpawn::applyWithTwoActions(KelScaleTo::applyScale(d / 2, 1),
                                                     KelRotateBy::applyRotate(d / 2, 720))));
      break;
    case ShrinkAndGrow:
      out_picture_->runAction(KelScaleTo::applyScale(d, 0.2f));
      in_picture_->setScale(0.2f);
      in_picture_->runAction(KelEaseOut::applyEaseOut(KelScaleTo::applyScale(d, 1), 2));
      break;
    case SplitColumns:
    case SplitRows: {
      bool columns = kind == SplitColumns;
      std::vector<gw::Node*> parts = cutOut(columns ? 3 : 1, columns ? 1 : 3);
      for (size_t k = 0; k < parts.size(); ++k) {
        // Neighbouring parts move in opposite directions: columns 0 and 2 go up and column 1 down,
        // or rows 0 and 2 go right and row 1 left.
        float sign = k % 2 == 0 ? 1.0f : -1.0f;
        gw::ActionInterval* move =
            columns ? KelMoveBy::applyMove(d, 0, sign * H) : KelMoveBy::applyMove(d, sign * W, 0);
        parts[k]->runAction(KelEaseIn::applyEaseIn(move, 2));
      }
      break;
    }
    case TilesOff: {
      std::vector<gw::Node*> pieces = cutOut(kTileCols, kTileRows);
      std::vector<size_t> order(pieces.size());
      std::iota(order.begin(), order.end(), 0);
      // A Fisher-Yates shuffle: each step swaps the last open place with a random one at or before
      // it. Every tile therefore appears once in order and is hidden at its own time, d / 192
      // after the one before.
      for (size_t k = order.size(); k > 1; --k) std::swap(order[k - 1], order[gw::random32() % k]);
      for (size_t k = 0; k < order.size(); ++k)
        pieces[order[k]]->runAction(after(d * k / order.size(), KelHide::create()));
      break;
    }
    default:
      crossFade();
      break;
  }
}

void KelTransitionScene::finish() {
  gw::Director::get().replaceScene(incoming_.get());
}

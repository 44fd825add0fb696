// KelTransitionScene: the scene that plays between two scenes. On entering it
// takes a picture of the outgoing scene (the one running when it was made) and
// of the incoming one, animates them for the duration, then replaces itself
// with the incoming scene. Touches reach neither scene meanwhile.
//
// Pictures are render textures of the window size; without a renderer (unit
// tests) they are empty nodes of that size, so the motion is the same.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/nodes/scene.h"

namespace gw {
class Texture2D;
}

class KelTransitionScene : public gw::Scene {
 public:
  KelTransitionScene() = default;
  /// A transition (0-33) of `duration` s from the running scene to `incoming`; null on a bad value or no
  /// scene.
  static KelTransitionScene* create(int transition, float duration, gw::Scene* incoming);
  const char* kindName() const override { return "KelTransitionScene"; }

  /// Whether the value has an animation of its own; the others play as a cross-fade.
  static bool hasOwnAnimation(int transition);

  void onEnter() override;

  int transition() const { return transition_; }
  float duration() const { return duration_; }
  gw::Scene* incoming() const { return incoming_.get(); }
  /// The whole pictures (outgoing, incoming) once entered; tiles are children of holders.
  gw::Node* outgoingPicture() const { return out_picture_; }
  gw::Node* incomingPicture() const { return in_picture_; }

 protected:
  ~KelTransitionScene() override = default;

 private:
  bool initWith(int transition, float duration, gw::Scene* incoming);
  /// Renders the scene into a new texture of the window size (null without a renderer).
  gw::Texture2D* snapshot(gw::Scene* scene);
  /// A node showing rect (design units, y up) of the picture, centred on the rect's place.
  gw::Node* piece(gw::Texture2D* texture, const gw::Rect& rect);
  /// Splits the picture into cols × rows tiles added to a holder node.
  std::vector<gw::Node*> tiles(gw::Texture2D* texture, int cols, int rows, int z);
  /// Lays out both pictures and starts the animation of the transition's kind.
  void animate(gw::Texture2D* out_texture, gw::Texture2D* in_texture);
  void finish();

  /// What an animation works with: its kind, the outgoing picture's texture (null without a renderer), the
  /// window and the duration.
  struct Play {
    int kind;
    gw::Texture2D* out_texture;
    float W, H, d;
  };
  /// One kind of transition: its animation, and whether the incoming picture lies over the outgoing one.
  struct Animation {
    int kind;
    void (KelTransitionScene::*play)(const Play&);
    bool in_on_top;
  };
  /// The animation of each kind, by kind.
  static const Animation& animationOf(int kind);

  /// Pictures of the outgoing scene cut into pieces replace the whole one.
  std::vector<gw::Node*> cutOut(const Play& p, int cols, int rows);
  void flip(gw::Vec2 axis_scale, float axis_rotation, bool zoom);

  // The animations, each starting its kind's actions on the pictures.
  void crossFade(const Play& p);
  void fadeThroughColour(const Play& p);
  void tilesFade(const Play& p);
  void flipDiagonal(const Play& p);
  void flipHorizontal(const Play& p);
  void flipVertical(const Play& p);
  void zoomJump(const Play& p);
  void moveIn(const Play& p);
  void revealStrips(const Play& p);
  void revealSweep(const Play& p);
  void revealFromCentre(const Play& p);
  void revealFromEdges(const Play& p);
  void spinZoom(const Play& p);
  void shrinkAndGrow(const Play& p);
  void split(const Play& p);
  void tilesOff(const Play& p);

  int transition_ = 0;
  float duration_ = 0;
  gw::RefPtr<gw::Scene> incoming_;
  gw::RefPtr<gw::Scene> outgoing_;
  std::vector<gw::RefPtr<gw::Ref>> keep_;  // render textures behind the pictures
  gw::Node* out_picture_ = nullptr;
  gw::Node* in_picture_ = nullptr;
};

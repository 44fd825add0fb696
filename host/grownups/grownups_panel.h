// The host's web view: a panel drawn over the game with three ways out for a
// grown-up: leaving the game, the parents' page and the kept drawings (the
// folder opened, or in a browser downloaded), the last two behind a hold
// gate each. While it is open the game stands still and sees no touch; the back
// key, the back arrow or a tap beside the card closes it and the game goes on
// where it was. Every choice is a picture, so a child needs no reading to get
// back to the game.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/touch_dispatcher.h"
#include "host/grownups/hold_gate.h"

namespace gw {
class Node;
class Sprite;
class Touch;
}  // namespace gw

namespace grinwell {

class GrownUpsPanel : public gw::TargetedTouchDelegate {
 public:
  struct Hooks {
    std::function<void()> leave;     // "leave the game" was pressed
    std::function<void()> parents;   // the lock's gate was passed
    std::function<void()> drawings;  // the drawings button's gate was passed
    const char* drawingsCaption = "Grown-ups: hold for 3 seconds to see the kept drawings";
  };
  /// How long the lock has to be held.
  static constexpr float kHoldSeconds = 3;

  explicit GrownUpsPanel(Hooks hooks);
  ~GrownUpsPanel() override;
  GrownUpsPanel(const GrownUpsPanel&) = delete;
  GrownUpsPanel& operator=(const GrownUpsPanel&) = delete;

  /// Shows the panel, takes every new touch and pauses the game (again: nothing more).
  void open();
  /// Hides it and lets the game go on.
  void close();
  bool isOpen() const { return root_.get() != nullptr; }
  /// The hold runs on host time, since the game's clock stands still meanwhile.
  void update(float dt);
  /// What to draw over the game (null while closed), in design coordinates.
  gw::Node* root() const { return root_.get(); }
  /// {"open", "hold" (0-1), "holding", "held" ("lock", "drawings" or "")} for the dump.
  void dumpState(nlohmann::json& out) const;

  bool touchBegan(gw::Touch* touch) override;
  void touchMoved(gw::Touch* touch) override;
  void touchEnded(gw::Touch* touch) override;
  void touchCancelled(gw::Touch* touch) override;

 private:
  enum class Part { kNone, kBack, kLeave, kLock, kDrawings, kOutside };
  static bool isGated(Part part) { return part == Part::kLock || part == Part::kDrawings; }
  void build();
  Part partAt(gw::Vec2 point) const;
  void showProgress();

  Hooks hooks_;
  HoldGate gate_{kHoldSeconds};
  gw::RefPtr<gw::Node> root_;
  gw::Sprite* card_ = nullptr;
  gw::Sprite* back_ = nullptr;
  gw::Sprite* leave_ = nullptr;
  gw::Sprite* lock_ = nullptr;
  gw::Sprite* drawings_ = nullptr;
  std::vector<gw::Sprite*> ring_;                     // the lock's: lights up as the hold goes on
  std::vector<gw::Sprite*> drawings_ring_;            // the drawings button's
  gw::Touch* holder_ = nullptr;                       // the finger on a gated button
  Part held_ = Part::kNone;                           // which one
  std::vector<std::pair<gw::Touch*, Part>> pressed_;  // where each finger went down
  bool paused_game_ = false;
};

}  // namespace grinwell

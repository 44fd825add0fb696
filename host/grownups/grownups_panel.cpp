/*
 * Draws a modal panel over the game and turns touches on it into closing, leaving or a timed hold.
 * Opening builds the node tree, registers for touches and pauses the director; closing undoes all
 * three, and root_ being set is what marks the panel open. Touches start and stop the one hold
 * gate, but only update moves it forward, so the host must call that with its own time. One finger
 * at a time can own the gate, and held_ says for which button.
 */
#include "host/grownups/grownups_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/input/touch.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/node.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"

namespace grinwell {

namespace {

// Layout in design units (768 x 1024, y up).
// The card reaches up to hold the drawings button above the other two.
constexpr gw::Vec2 kCardAt{384, 603};
constexpr float kCardScaleX = 1.35f, kCardScaleY = 1.86f;
constexpr gw::Vec2 kBackAt{150, 760};
constexpr gw::Vec2 kLeaveAt{250, 540};
constexpr gw::Vec2 kLockAt{518, 540};
constexpr float kRingRadius = 88;
constexpr int kRingDots = 12;
constexpr gw::Vec2 kDrawingsAt{600, 830};
constexpr float kDrawingsRingRadius = 72;
constexpr gw::Vec2 kDrawingsCaptionAt{360, 830};
// Captions sit at y = 540 - 150 = 390, below the ring's lowest dot at 540 - 88 = 452.
constexpr float kCaptionDrop = 150;  // below the lock's ring
constexpr const char* kFont = "cartoon_regular.ttf";
constexpr gw::Color3B kDotOff{150, 150, 150}, kDotOn{255, 170, 0};
// Ahead of every game handler, so the game sees none of the panel's touches.
constexpr int kPriority = std::numeric_limits<int>::min();

gw::Sprite* addPicture(gw::Node* parent, const char* file, gw::Vec2 at, float scale) {
  gw::Sprite* s = gw::Sprite::create(file);
  if (!s) return nullptr;  // the engine logged the missing file; the panel still works without it
  s->setPosition(at);
  s->setScale(scale);
  parent->addChild(s);
  return s;
}

void addCaption(gw::Node* parent, const char* text, gw::Vec2 at) {
  gw::Label* label = gw::Label::create(text, kFont, 24, 230, gw::TextAlignment::kCenter);
  if (!label) return;
  label->setPosition(at);
  label->setColor({60, 40, 30});
  parent->addChild(label);
}

// A picture that failed to load is null and is simply never hit.
bool hit(const gw::Sprite* s, gw::Vec2 p) {
  return s && s->boundingBox().containsPoint(p);
}

/// A ring of dots around centre, lit as a hold goes on.
std::vector<gw::Sprite*> addRing(gw::Node* parent, gw::Vec2 centre, float radius) {
  std::vector<gw::Sprite*> ring;
  for (int i = 0; i < kRingDots; ++i) {
    // Sine for x and cosine for y start the ring at the top and run clockwise: of 12 dots, number
    // 3 is at 90 degrees, straight to the right. light() fills them in this order.
    float a = static_cast<float>(i) * 2 * static_cast<float>(M_PI) / kRingDots;
    gw::Vec2 at{centre.x + radius * std::sin(a), centre.y + radius * std::cos(a)};
    if (gw::Sprite* dot = addPicture(parent, "Particle_Dot.png", at, 0.45f)) ring.push_back(dot);
  }
  return ring;
}

void light(const std::vector<gw::Sprite*>& ring, float progress) {
  // The small addition keeps rounding from losing a dot: a product of 2.99999 still lights 3. Half
  // a hold lights 6 of 12. The count follows the ring's real size, as dots that failed to load are
  // left out.
  int lit = static_cast<int>(std::floor(progress * static_cast<float>(ring.size()) + 1e-4f));
  for (size_t i = 0; i < ring.size(); ++i) ring[i]->setColor(static_cast<int>(i) < lit ? kDotOn : kDotOff);
}

}  // namespace

GrownUpsPanel::GrownUpsPanel(Hooks hooks) : hooks_(std::move(hooks)) {}

GrownUpsPanel::~GrownUpsPanel() {
  close();
}

void GrownUpsPanel::open() {
  if (isOpen()) return;
  build();
  gw::Director& director = gw::Director::get();
  director.touchDispatcher().addTargetedDelegate(this, kPriority, true);
  // Remembers whether the pause is the panel's own. A game that was already paused stays paused
  // when the panel closes.
  paused_game_ = !director.isPaused();
  if (paused_game_) director.pause();
}

void GrownUpsPanel::close() {
  if (!isOpen()) return;
  gw::Director& director = gw::Director::get();
  director.touchDispatcher().removeDelegate(this);
  if (paused_game_) director.resume();
  paused_game_ = false;
  gate_.release();
  holder_ = nullptr;
  held_ = Part::kNone;
  pressed_.clear();
  ring_.clear();
  drawings_ring_.clear();
  // These are plain pointers into the tree that root_ holds, as are the rings' dots, so they are
  // cleared along with it and cannot dangle.
  card_ = back_ = leave_ = lock_ = drawings_ = nullptr;
  root_.reset();
}

void GrownUpsPanel::build() {
  gw::RefPtr<gw::Node> root(gw::Node::create());
  root->addChild(gw::LayerColor::create({0, 0, 0, 170}, 768, 1024));
  card_ = addPicture(root.get(), "alert_body.png", kCardAt, 1);
  if (card_) card_->setScale(kCardScaleX, kCardScaleY);
  back_ = addPicture(root.get(), "Character_Back_BTN.png", kBackAt, 1);
  leave_ = addPicture(root.get(), "CloseNormal.png", kLeaveAt, 1.8f);
  addCaption(root.get(), "Leave the game", {kLeaveAt.x, kLeaveAt.y - kCaptionDrop});
  lock_ = addPicture(root.get(), "Icon-Small.png", kLockAt, 2.2f);
  ring_ = addRing(root.get(), kLockAt, kRingRadius);
  addCaption(root.get(), "Grown-ups: hold the lock for 3 seconds for the parents' page",
             {kLockAt.x, kLockAt.y - kCaptionDrop});
  // Without this hook the button is not built: drawings_ stays null, its ring stays empty and
  // partAt cannot return kDrawings.
  if (hooks_.drawings) {
    drawings_ = addPicture(root.get(), "Gallery_Button.png", kDrawingsAt, 0.95f);
    drawings_ring_ = addRing(root.get(), kDrawingsAt, kDrawingsRingRadius);
    addCaption(root.get(), hooks_.drawingsCaption, kDrawingsCaptionAt);
  }
  root_ = root;
  showProgress();
}

// The order matters: the buttons lie on the card, so the card is tested after them and means
// "nothing here". What is left lies beside it and closes the panel. The lock reaches 88 + 20 = 108
// units from its centre, the drawings button 72 + 20 = 92.
GrownUpsPanel::Part GrownUpsPanel::partAt(gw::Vec2 p) const {
  if (hit(back_, p)) return Part::kBack;
  if (hit(leave_, p)) return Part::kLeave;
  // The lock takes its ring too: a finger that rolls a little stays on it.
  if (lock_ && std::hypot(p.x - kLockAt.x, p.y - kLockAt.y) <= kRingRadius + 20) return Part::kLock;
  if (drawings_ && std::hypot(p.x - kDrawingsAt.x, p.y - kDrawingsAt.y) <= kDrawingsRingRadius + 20)
    return Part::kDrawings;
  if (hit(card_, p)) return Part::kNone;
  return Part::kOutside;
}

void GrownUpsPanel::showProgress() {
  // Both rings show the same gate, so the one not being held is given 0 to keep it dark.
  light(ring_, held_ == Part::kDrawings ? 0 : gate_.progress());
  light(drawings_ring_, held_ == Part::kDrawings ? gate_.progress() : 0);
}

void GrownUpsPanel::update(float dt) {
  if (!isOpen()) return;
  bool passed = gate_.advance(dt);
  showProgress();
  if (!passed) return;
  // The page (or folder) opens outside; the game is there again when the grown-up comes back.
  const Part passed_on = held_;
  // Closing resets held_, which is why it was copied first. The hook then runs with the panel gone
  // and the panel's own pause lifted.
  close();
  if (passed_on == Part::kDrawings) {
    if (hooks_.drawings) hooks_.drawings();
  } else if (hooks_.parents) {
    hooks_.parents();
  }
}

bool GrownUpsPanel::touchBegan(gw::Touch* touch) {
  Part part = partAt(touch->location());
  // Each finger's starting part is noted, even when another finger already owns the gate; a second
  // finger on a gated button neither restarts nor takes over the hold.
  pressed_.emplace_back(touch, part);
  if (isGated(part) && !holder_) {
    holder_ = touch;
    held_ = part;
    gate_.press();
    showProgress();
  }
  return true;  // every touch is the panel's while it is open
}

void GrownUpsPanel::touchMoved(gw::Touch* touch) {
  // Sliding off ends the hold for good: holder_ is cleared, so sliding back does not resume it and
  // the finger has to go down again.
  if (touch == holder_ && partAt(touch->location()) != held_) {
    holder_ = nullptr;
    gate_.release();
    showProgress();
    held_ = Part::kNone;
  }
}

void GrownUpsPanel::touchEnded(gw::Touch* touch) {
  auto it =
      std::find_if(pressed_.begin(), pressed_.end(), [touch](const auto& p) { return p.first == touch; });
  // A touch with no noted start counts as kNone and so triggers nothing.
  Part began = it == pressed_.end() ? Part::kNone : it->second;
  if (it != pressed_.end()) pressed_.erase(it);
  // Lifting the holding finger early only resets the gate. A completed hold acts from update, not
  // from here.
  if (touch == holder_) {
    holder_ = nullptr;
    gate_.release();
    showProgress();
    held_ = Part::kNone;
    return;
  }
  // A button acts when the finger lifts over the one it went down on.
  if (began == Part::kNone || partAt(touch->location()) != began) return;
  // A tap beside the card must both start and end there; a finger dragged from the card to the
  // outside does not close the panel.
  if (began == Part::kBack || began == Part::kOutside) {
    close();
  } else if (began == Part::kLeave) {
    if (hooks_.leave) hooks_.leave();
  }
}

void GrownUpsPanel::touchCancelled(gw::Touch* touch) {
  // A cancelled touch is forgotten without acting, even if it is over the button where it began.
  std::erase_if(pressed_, [touch](const auto& p) { return p.first == touch; });
  if (touch != holder_) return;
  holder_ = nullptr;
  gate_.release();
  showProgress();
  held_ = Part::kNone;
}

void GrownUpsPanel::dumpState(nlohmann::json& out) const {
  const char* held = held_ == Part::kLock ? "lock" : held_ == Part::kDrawings ? "drawings" : "";
  // Replaces whatever out held. Halfway through a hold on the lock, 1.5 of 3 seconds, hold is 0.5,
  // holding is true and held is "lock".
  out = {{"open", isOpen()}, {"hold", gate_.progress()}, {"holding", gate_.holding()}, {"held", held}};
}

}  // namespace grinwell

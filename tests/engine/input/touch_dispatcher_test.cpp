/*
 * Sends touch phases through gw::TouchDispatcher and compares a journal of the handler calls with
 * the exact order expected. Targeted handlers are offered one touch at a time and may claim it,
 * and a swallowing claim hides that touch from later handlers; standard handlers then get the
 * remaining touches as one set. The handlers in a test write to one shared journal, so the order
 * between the two kinds is checked as well. Hooks run from inside a began call let tests add,
 * remove or reorder handlers in the middle of a dispatch.
 */
#include "engine/input/touch_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/input/touch.h"

namespace {

using gw::Touch;
using gw::TouchDispatcher;
using gw::TouchPhase;
using gw::TouchSet;

/// Everything the handlers saw, in order: "name:phase:id[,id...]".
using Journal = std::vector<std::string>;

// Joins the ids in the set's own order, with a comma before all but the first: touches 1 and 2
// give "1,2". An empty set gives an empty string.
std::string ids(const TouchSet& set) {
  std::string out;
  for (Touch* t : set) {
    if (!out.empty()) out.push_back(',');
    out += std::to_string(t->id());
  }
  return out;
}

// Journals each call and answers touchBegan() with a fixed yes or no, so a test decides up front
// whether the handler claims its touches. The journal is held by reference and must outlive the
// handler.
class Targeted : public gw::TargetedTouchDelegate {
 public:
  Targeted(std::string name, Journal& journal, bool claims = true)
      : name_(std::move(name)), journal_(journal), claims_(claims) {}
  bool touchBegan(Touch* t) override {
    journal_.push_back(name_ + ":began:" + std::to_string(t->id()));
    // Runs after the entry is written, so the call is on record whatever the hook does to the
    // registrations. The check is needed because calling an empty std::function throws.
    if (on_began) on_began(t);
    return claims_;
  }
  void touchMoved(Touch* t) override { journal_.push_back(name_ + ":moved:" + std::to_string(t->id())); }
  void touchEnded(Touch* t) override { journal_.push_back(name_ + ":ended:" + std::to_string(t->id())); }
  void touchCancelled(Touch* t) override {
    journal_.push_back(name_ + ":cancelled:" + std::to_string(t->id()));
  }
  std::function<void(Touch*)> on_began;

 private:
  std::string name_;
  Journal& journal_;
  bool claims_;
};

// The all-at-once counterpart: one entry per call, listing the ids of the whole set. It has no
// claim to return, so it just shows which touches were left for it.
class Standard : public gw::StandardTouchDelegate {
 public:
  Standard(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
  void touchesBegan(const TouchSet& s) override {
    journal_.push_back(name_ + ":began:" + ids(s));
    if (on_began) on_began();
  }
  void touchesMoved(const TouchSet& s) override { journal_.push_back(name_ + ":moved:" + ids(s)); }
  void touchesEnded(const TouchSet& s) override { journal_.push_back(name_ + ":ended:" + ids(s)); }
  void touchesCancelled(const TouchSet& s) override { journal_.push_back(name_ + ":cancelled:" + ids(s)); }
  std::function<void()> on_began;

 private:
  std::string name_;
  Journal& journal_;
};

class TouchDispatcherTest : public ::testing::Test {
 protected:
  // Makes a touch at (10 * id, 0) with two owners: the autorelease pool and touches_. The returned
  // raw pointer therefore stays valid after the pool drains, as long as touches_ keeps its entry.
  Touch* touch(int id) {
    touches_.emplace_back(gw::makeAutoreleased<Touch>(id, gw::Vec2{10.0f * id, 0}));
    return touches_.back().get();
  }
  void send(TouchPhase phase, const TouchSet& set) { dispatcher.dispatch(phase, set); }

  // Declared first, so the pool exists before any touch is made and is destroyed after touches_
  // has let go of its references.
  gw::AutoreleasePool pool_;
  std::vector<gw::RefPtr<Touch>> touches_;
  TouchDispatcher dispatcher;
  Journal journal;
};

TEST_F(TouchDispatcherTest, OneAtATimeHandlersGoByPriorityThenRegistration) {
  // None of them claims, so the touch is offered to all four. Lower numbers go first: d (-128), b
  // (-5), then a and c, which tie at 10 and keep the order they were added in.
  Targeted a("a", journal, false), b("b", journal, false), c("c", journal, false), d("d", journal, false);
  dispatcher.addTargetedDelegate(&a, 10, false);
  dispatcher.addTargetedDelegate(&b, -5, false);
  dispatcher.addTargetedDelegate(&c, 10, false);
  dispatcher.addTargetedDelegate(&d, -128, false);
  Standard s("s", journal);
  dispatcher.addStandardDelegate(&s, -1000);  // all-at-once handlers come after every one-at-a-time one
  send(TouchPhase::kBegan, {touch(1)});
  EXPECT_EQ(journal, (Journal{"d:began:1", "b:began:1", "a:began:1", "c:began:1", "s:began:1"}));
}

TEST_F(TouchDispatcherTest, OnlyAClaimGetsTheRestOfTheTouch) {
  // passes has the lower number and is asked first; its refusal lets the offer go on to claims.
  Targeted claims("claims", journal, true), passes("passes", journal, false);
  dispatcher.addTargetedDelegate(&passes, 0, false);
  dispatcher.addTargetedDelegate(&claims, 1, false);
  Touch* t = touch(3);
  send(TouchPhase::kBegan, {t});
  send(TouchPhase::kMoved, {t});
  send(TouchPhase::kEnded, {t});
  send(TouchPhase::kMoved, {t});  // after the end the claim is gone
  EXPECT_EQ(journal, (Journal{"passes:began:3", "claims:began:3", "claims:moved:3", "claims:ended:3"}));
}

TEST_F(TouchDispatcherTest, SwallowedTouchesLeaveTheAllAtOnceSetInEveryPhase) {
  // Claims touch 1 only, swallowing it.
  struct PickOne : Targeted {
    using Targeted::Targeted;
    // The base call comes first so that the refused offer of touch 2 is journaled too.
    bool touchBegan(Touch* t) override { return Targeted::touchBegan(t) && t->id() == 1; }
  } picky("p", journal);
  Targeted after("after", journal, true);
  Standard layer("layer", journal);
  dispatcher.addTargetedDelegate(&picky, 0, true);
  dispatcher.addTargetedDelegate(&after, 5, false);
  dispatcher.addStandardDelegate(&layer, 0);

  Touch* one = touch(1);
  Touch* two = touch(2);
  for (TouchPhase phase : {TouchPhase::kBegan, TouchPhase::kMoved, TouchPhase::kEnded})
    send(phase, {one, two});
  // Touch 1 is claimed and swallowed by p, so after and layer miss it in all three phases. Touch 2
  // is refused by p and claimed by after without swallowing, so layer still gets it.
  EXPECT_EQ(journal,
            (Journal{"p:began:1", "p:began:2", "after:began:2", "layer:began:2", "p:moved:1", "after:moved:2",
                     "layer:moved:2", "p:ended:1", "after:ended:2", "layer:ended:2"}));
}

TEST_F(TouchDispatcherTest, CancelledFollowsClaimsAndSwallowing) {
  Targeted w("w", journal, true);
  Standard layer("layer", journal);
  dispatcher.addTargetedDelegate(&w, 0, true);
  dispatcher.addStandardDelegate(&layer, 0);
  Touch* t = touch(4);
  send(TouchPhase::kBegan, {t});
  send(TouchPhase::kCancelled, {t});
  // The swallowed touch never began for layer, so layer hears nothing of its cancelling either.
  EXPECT_EQ(journal, (Journal{"w:began:4", "w:cancelled:4"}));
}

TEST_F(TouchDispatcherTest, NonSwallowingClaimShares) {
  Targeted w("w", journal, true);
  Standard layer("layer", journal);
  dispatcher.addTargetedDelegate(&w, 0, false);
  dispatcher.addStandardDelegate(&layer, 0);
  Touch* t = touch(1);
  send(TouchPhase::kBegan, {t});
  send(TouchPhase::kEnded, {t});
  EXPECT_EQ(journal, (Journal{"w:began:1", "layer:began:1", "w:ended:1", "layer:ended:1"}));
}

TEST_F(TouchDispatcherTest, HandlersRegisteredAfterATouchBeganNeverSeeIt) {
  // The finger goes down on one scene; its handler replaces the scene; the new scene's handlers come in.
  Targeted old_menu("menu", journal, true);
  dispatcher.addTargetedDelegate(&old_menu, -128, true);
  Touch* t = touch(1);
  send(TouchPhase::kBegan, {t});
  // This drops the claim on touch 1, but the dispatcher must still remember that the touch began
  // before the new handlers came. Otherwise its move and end would reach newLayer, which never saw
  // it begin.
  dispatcher.removeDelegate(&old_menu);
  Standard layer("newLayer", journal);
  Targeted menu("newMenu", journal, true);
  dispatcher.addStandardDelegate(&layer, 0);
  dispatcher.addTargetedDelegate(&menu, 0, true);
  journal.clear();
  send(TouchPhase::kMoved, {t});
  send(TouchPhase::kEnded, {t});
  EXPECT_TRUE(journal.empty());
  // New touches reach the new handlers; one this dispatcher never saw begin reaches everyone.
  Touch* u = touch(2);
  Touch* v = touch(3);
  send(TouchPhase::kBegan, {u});
  EXPECT_EQ(journal, (Journal{"newMenu:began:2"}));
  journal.clear();
  send(TouchPhase::kEnded, {u, v});  // v never began here: it reaches everyone
  // A targeted handler needs a claim to get an end, so touch 3 goes to the standard handler alone.
  // Touch 2 stays hidden from newLayer, because newMenu swallowed it.
  EXPECT_EQ(journal, (Journal{"newMenu:ended:2", "newLayer:ended:3"}));
}

TEST_F(TouchDispatcherTest, HandlersAddedDuringADispatchStartWithTheNext) {
  Targeted late("late", journal, true);
  Standard late_layer("lateLayer", journal);
  Targeted first("first", journal, false);
  // At -10 late would sort ahead of first, which is being called right now. Adding it must not
  // disturb the running pass or give it this touch.
  first.on_began = [&](Touch*) {
    dispatcher.addTargetedDelegate(&late, -10, true);
    dispatcher.addStandardDelegate(&late_layer, 0);
  };
  dispatcher.addTargetedDelegate(&first, 0, false);
  Touch* t = touch(1);
  send(TouchPhase::kBegan, {t});
  EXPECT_EQ(journal, (Journal{"first:began:1"}));
  journal.clear();
  first.on_began = nullptr;
  send(TouchPhase::kEnded, {t});  // neither saw t begin
  EXPECT_TRUE(journal.empty());
  journal.clear();
  send(TouchPhase::kBegan, {touch(2)});
  // late now stands at -10 before first at 0, and its swallowing claim keeps touch 2 from both
  // first and lateLayer.
  EXPECT_EQ(journal, (Journal{"late:began:2"}));  // swallowed, before first
}

TEST_F(TouchDispatcherTest, HandlersRemovedDuringADispatchGetNothingMore) {
  Targeted a("a", journal, false), b("b", journal, true);
  Standard layer("layer", journal), layer2("layer2", journal);
  // Runs once for each of the two touches, so the second time b and layer2 are already gone and
  // removing them again must do no harm.
  a.on_began = [&](Touch*) {
    dispatcher.removeDelegate(&b);
    dispatcher.removeDelegate(&layer2);
  };
  dispatcher.addTargetedDelegate(&a, 0, false);
  dispatcher.addTargetedDelegate(&b, 1, true);
  dispatcher.addStandardDelegate(&layer, 0);
  dispatcher.addStandardDelegate(&layer2, 1);
  send(TouchPhase::kBegan, {touch(1), touch(2)});
  // b would have claimed and swallowed both touches. With b gone they reach layer together, in a
  // single call.
  EXPECT_EQ(journal, (Journal{"a:began:1", "a:began:2", "layer:began:1,2"}));
}

TEST_F(TouchDispatcherTest, RemovalDropsClaimsAndPriorityChangesWaitForTheDispatchEnd) {
  Targeted a("a", journal, true), b("b", journal, true);
  dispatcher.addTargetedDelegate(&a, 0, false);
  dispatcher.addTargetedDelegate(&b, 1, false);
  Touch* t = touch(1);
  // Moves b from 1 to -1 while a, at 0, is being called. b must still be called exactly once in
  // this pass: neither skipped nor repeated.
  a.on_began = [&](Touch*) { dispatcher.setPriority(&b, -1); };
  send(TouchPhase::kBegan, {t});
  EXPECT_EQ(journal, (Journal{"a:began:1", "b:began:1"}));
  journal.clear();
  // a had claimed touch 1. Its claim goes with it, so the end reaches b alone.
  dispatcher.removeDelegate(&a);
  send(TouchPhase::kEnded, {t});
  EXPECT_EQ(journal, (Journal{"b:ended:1"}));
  journal.clear();
  a.on_began = nullptr;
  dispatcher.addTargetedDelegate(&a, 0, false);
  send(TouchPhase::kBegan, {touch(2)});
  // The new priority holds by now: b at -1 comes before a at 0.
  EXPECT_EQ(journal, (Journal{"b:began:2", "a:began:2"}));
}

TEST_F(TouchDispatcherTest, RegisteringAgainOnlyChangesPriorityAndSwallowing) {
  Targeted a("a", journal, true);
  Standard layer("layer", journal);
  dispatcher.addTargetedDelegate(&a, 0, false);
  // Same handler, new swallow flag: the existing registration is updated. A second entry would
  // journal the touch twice, and the old flag would let layer see it.
  dispatcher.addTargetedDelegate(&a, 0, true);
  dispatcher.addStandardDelegate(&layer, 0);
  send(TouchPhase::kBegan, {touch(1)});
  EXPECT_EQ(journal, (Journal{"a:began:1"}));  // once, and swallowed
}

TEST_F(TouchDispatcherTest, RemoveAllDuringADispatchSilencesTheRest) {
  Targeted a("a", journal, false), b("b", journal, false);
  Standard layer("layer", journal);
  // Empties both handler lists while the targeted one is being walked; b and layer, still waiting
  // for touch 1, must not be called.
  a.on_began = [&](Touch*) { dispatcher.removeAllDelegates(); };
  dispatcher.addTargetedDelegate(&a, 0, false);
  dispatcher.addTargetedDelegate(&b, 1, false);
  dispatcher.addStandardDelegate(&layer, 0);
  send(TouchPhase::kBegan, {touch(1)});
  send(TouchPhase::kBegan, {touch(2)});
  EXPECT_EQ(journal, (Journal{"a:began:1"}));
}

TEST_F(TouchDispatcherTest, AHandlerMayDropTheLastReferenceToATouch) {
  // The owner lets go of the touch while it is being dispatched.
  struct Dropper : gw::StandardTouchDelegate {
    // Points at the fixture's touches_, so clearing it inside the callback releases the test's own
    // references.
    std::vector<gw::RefPtr<Touch>>* owner;
    void touchesBegan(const TouchSet&) override { owner->clear(); }
  } dropper;
  dropper.owner = &touches_;
  dispatcher.addStandardDelegate(&dropper, 0);
  // Runs after dropper (1 against 0) and still reads the id, so the dispatcher has to keep the
  // touch alive itself until the dispatch ends.
  Standard layer("layer", journal);
  dispatcher.addStandardDelegate(&layer, 1);
  Touch* t = touch(7);
  pool_.drain();  // touches_ holds the only reference now
  send(TouchPhase::kBegan, {t});
  EXPECT_TRUE(touches_.empty());
  EXPECT_EQ(journal, (Journal{"layer:began:7"}));
}

}  // namespace

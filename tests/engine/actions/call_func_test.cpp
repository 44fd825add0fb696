/*
 * Checks the actions that call back into code, made from member selectors or from functions: what
 * arguments they pass, what they keep alive, and what happens when the callback changes the node
 * it runs on. Recorder notes the calls it receives, so tests can compare their order and arguments
 * after a step. The later tests let a callback remove its node, stop its actions or restart the
 * sequence it is part of. Enclosing actions must then give up their remaining steps without
 * touching a node that may be gone.
 */
#include "engine/actions/call_func.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/action_composite.h"
#include "engine/actions/move.h"
#include "engine/actions/transform.h"
#include "engine/nodes/node.h"
#include "support/engine_fixture.h"

namespace {

using gw::Node;

/// A node that records the calls it gets through member selectors.
class Recorder : public Node {
 public:
  static Recorder* create() { return gw::makeAutoreleased<Recorder>(); }
  void plain() { calls.push_back({"plain", nullptr, nullptr}); }
  void withNode(Node* n) { calls.push_back({"node", n, nullptr}); }
  void withData(Node* n, void* data) { calls.push_back({"data", n, data}); }
  // Acts on the node passed in, which is the one running the action, and not on the recorder that
  // receives the call.
  void removeIt(Node* n) { n->removeFromParent(); }
  // One received call. Pointers the selector form doesn't pass are stored as null, so kind tells
  // which of them carry meaning.
  struct Call {
    const char* kind;
    Node* node;
    void* data;
  };
  std::vector<Call> calls;
};

class CallFuncTest : public gwtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = runScene();
  }
  gw::Scene* scene_ = nullptr;
};

TEST_F(CallFuncTest, SelectorFormsCallTheirTargetWithNodeAndData) {
  Recorder* recorder = Recorder::create();
  scene_->addChild(recorder);
  Node* runner = Node::create();
  scene_->addChild(runner);
  int payload = 7;
  runner->runAction(gw::Sequence::create(
      gw::CallFunc::create(recorder, callfunc_selector(Recorder::plain)),
      gw::CallFuncN::create(recorder, callfuncN_selector(Recorder::withNode)),
      gw::CallFuncND::create(recorder, callfuncND_selector(Recorder::withData), &payload), nullptr));
  // Calls take no time, so the whole sequence of three runs within this single frame.
  step();
  ASSERT_EQ(recorder->calls.size(), 3u);
  EXPECT_STREQ(recorder->calls[0].kind, "plain");
  EXPECT_STREQ(recorder->calls[1].kind, "node");
  EXPECT_EQ(recorder->calls[1].node, runner);
  EXPECT_STREQ(recorder->calls[2].kind, "data");
  EXPECT_EQ(recorder->calls[2].node, runner);
  EXPECT_EQ(recorder->calls[2].data, &payload);
}

TEST_F(CallFuncTest, FunctionFormsAndClonesCallTheSameThing) {
  Node* runner = Node::create();
  scene_->addChild(runner);
  std::vector<Node*> seen;
  int plain = 0;
  int payload = 3;
  void* got = nullptr;
  gw::RefPtr<gw::CallFunc> f = gw::CallFunc::create([&] { ++plain; });
  gw::RefPtr<gw::CallFuncN> fn = gw::CallFuncN::create([&](Node* n) { seen.push_back(n); });
  gw::RefPtr<gw::CallFuncND> fnd = gw::CallFuncND::create([&](Node*, void* d) { got = d; }, &payload);
  runner->runAction(f.get());
  runner->runAction(fn.get());
  runner->runAction(f->clone());
  runner->runAction(fn->reverse());
  runner->runAction(fnd->clone());
  EXPECT_EQ(plain, 0);  // nothing runs before the next frame
  step();
  // The original and its clone count once each; likewise the node is seen twice, from fn and from
  // its reverse.
  EXPECT_EQ(plain, 2);
  EXPECT_EQ(seen, (std::vector<Node*>{runner, runner}));
  EXPECT_EQ(got, &payload);
  EXPECT_EQ(runner->numberOfRunningActions(), 0u);
}

TEST_F(CallFuncTest, SelectorTargetStaysAliveWhileTheActionDoes) {
  Recorder* recorder = Recorder::create();
  recorder->retain();
  gw::RefPtr<gw::CallFunc> call = gw::CallFunc::create(recorder, callfunc_selector(Recorder::plain));
  EXPECT_EQ(recorder->referenceCount(), 3u);  // ours, the pool's, the action's
  // This drops only our reference to the action; the pool still holds one, so the target is
  // released at the next drain.
  call.reset();
  step();  // drains the pool: the action dies and lets go of its target
  EXPECT_EQ(recorder->referenceCount(), 1u);
  recorder->release();
}

// A node that removes itself from its parent from inside its own actions: the
// node dies during the call; nothing may touch it afterwards.
TEST_F(CallFuncTest, CallbackThatRemovesItsOwnNodeEndsEveryEnclosingAction) {
  using Make = gw::Action* (*)(Recorder*);
  // The lambdas capture nothing and so convert to plain function pointers. The cases go from a
  // bare call to calls nested in each kind of enclosing action.
  const Make makes[] = {
      [](Recorder* r) -> gw::Action* {
        return gw::CallFuncN::create(r, callfuncN_selector(Recorder::removeIt));
      },
      [](Recorder* r) -> gw::Action* {
        // The removal sits between two moves: the sequence has to end there and not start the last
        // move on a dead node.
        return gw::Sequence::create(gw::MoveBy::create(0.05f, {5, 0}),
                                    gw::CallFuncN::create(r, callfuncN_selector(Recorder::removeIt)),
                                    gw::MoveBy::create(1, {5, 0}), nullptr);
      },
      [](Recorder*) -> gw::Action* {
        // Here the loop must not go on to the next step or begin another lap after the removal.
        return gw::RepeatForever::create(gw::Sequence::create(
            gw::DelayTime::create(0.05f), gw::CallFuncN::create([](Node* n) { n->removeFromParent(); }),
            gw::MoveBy::create(1, {5, 0}), nullptr));
      },
      [](Recorder*) -> gw::Action* {
        // Two layers have to stop: the repeat with laps left, and the spawn whose second move is
        // still running.
        return gw::Spawn::create(
            gw::Repeat::create(
                gw::Sequence::create(gw::DelayTime::create(0.02f), gw::RemoveSelf::create(), nullptr), 3),
            gw::MoveBy::create(1, {5, 0}), nullptr);
      },
      [](Recorder*) -> gw::Action* {
        return gw::Speed::create(
            gw::Sequence::create(gw::DelayTime::create(0.05f), gw::RemoveSelf::create(), nullptr), 1);
      },
  };
  for (Make make : makes) {
    SCOPED_TRACE(&make - makes);
    Recorder* doomed = Recorder::create();
    Recorder* other = Recorder::create();
    scene_->addChild(doomed);
    scene_->addChild(other);
    doomed->runAction(make(doomed));
    // A second action on the same node, so that the manager also has to drop one that did not
    // cause the removal.
    doomed->runAction(gw::RotateBy::create(1, 90));
    other->runAction(gw::MoveBy::create(0.5f, {30, 0}));
    // The start tick plus nine frames is 0.15 s, past the longest wait of 0.05 s before a removal.
    step(10);
    EXPECT_EQ(scene_->children().size(), 1u);
    EXPECT_EQ(scene_->children()[0], other);
    EXPECT_GT(other->position().x, 0);  // others keep going
    // Empties the scene again, as the next case expects exactly one child to remain.
    other->removeFromParent();
  }
}

TEST_F(CallFuncTest, CallbackThatStopsOrRestartsItsOwnSequence) {
  Node* n = Node::create();
  scene_->addChild(n);
  int after = 0;
  n->runAction(gw::Sequence::create(gw::CallFuncN::create([](Node* self) { self->stopAllActions(); }),
                                    gw::CallFunc::create([&] { ++after; }), nullptr));
  step(5);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);

  // Running the same sequence again from inside it starts it afresh.
  int laps = 0;
  // Declared before the sequence is made, because the callback captures it by reference and reads
  // it only when it runs, after the assignment.
  gw::RefPtr<gw::Sequence> again;
  again = gw::Sequence::create(gw::MoveBy::create(0.1f, {10, 0}), gw::CallFuncN::create([&](Node* self) {
                                 // Laps 1 and 2 restart the sequence, so its last move is not
                                 // reached; lap 3 lets it go on. That gives x = 3 · 10 = 30 but y
                                 // = 10 just once.
                                 if (++laps < 3) {
                                   self->stopAction(again.get());
                                   self->runAction(again.get());
                                 }
                               }),
                               gw::MoveBy::create(0.1f, {0, 10}), nullptr);
  n->setPosition(0, 0);
  n->runAction(again.get());
  // Three laps of 0.1 s and the final 0.1 s move need roughly 30 frames, so 60 leaves room to
  // finish.
  step(60);
  EXPECT_EQ(laps, 3);
  EXPECT_NEAR(n->position().x, 30, 1e-3);
  EXPECT_NEAR(n->position().y, 10, 1e-3);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
  again.reset();  // the sequence holds the call, which holds `again`: break the cycle
}

}  // namespace

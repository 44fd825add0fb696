// Cost of one frame (action manager + scheduler, through Director::step with
// no drawing) with 10,000 nodes in the running scene, each repeating forever a
// sequence of MoveBy, ScaleTo and RotateBy. The baseline makes the same kind
// of changes from one hand-written per-frame update; the target is under 2 ms
// per frame on one core.
// Counters: ns_per_node = frame time / nodes; allocs_per_frame = heap
// allocations per steady-state frame (must be 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "engine/actions/actions.h"
#include "engine/base/clock.h"
#include "engine/nodes/node.h"
#include "engine/nodes/scene.h"
#include "engine/platform/director.h"
#include "support/allocation_count.h"

namespace {

constexpr float kFrame = 1.0f / 60;

/// A running scene of `count` nodes, each running makeAction() unless it is null.
template <class MakeAction>
void frames(benchmark::State& state, MakeAction makeAction) {
  const int count = static_cast<int>(state.range(0));
  gw::Director& director = gw::Director::get();
  director.reset();
  director.setViewSize({768, 1024});
  director.setDesignResolutionSize(768, 1024, gw::ResolutionPolicy::kShowAll);
  gw::useVirtualClock(0);
  gw::Scene* scene = gw::Scene::create();
  director.runWithScene(scene);
  director.step(kFrame);
  for (int i = 0; i < count; ++i) {
    gw::Node* n = gw::Node::create();
    n->setPosition(float(i % 768), float(i / 768));
    scene->addChild(n);
    if (gw::Action* a = makeAction(i)) n->runAction(a);
  }
  for (int i = 0; i < 120; ++i) director.step(kFrame);  // reach steady state
  long allocations = allocationCount();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) director.step(kFrame);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["allocs_per_frame"] = double(allocationCount() - allocations) / double(state.iterations());
  state.counters["ns_per_node"] = seconds * 1e9 / double(state.iterations()) / double(count);
  director.reset();
  gw::useRealClock();
}

// The same property changes written by hand: one per-frame update walks the
// nodes and sets position, scale and rotation, with no actions at all.
void BM_Frame_HandWrittenUpdate_Baseline(benchmark::State& state) {
  float t = 0;
  frames(state, [&t](int i) -> gw::Action* {
    if (i == 0) {
      gw::Node* scene = gw::Director::get().runningScene();
      gw::Director::get().scheduler().scheduleUpdate(scene, 0, false, [scene, &t](float dt) {
        t += dt;
        float phase = t - float(int(t));
        for (gw::Node* n : scene->children()) {
          gw::Vec2 p = n->position();
          n->setPosition(p.x + dt, p.y + dt * 0.5f);
          n->setScale(1 + 0.5f * phase);
          n->setRotation(n->rotation() + 90 * dt);
        }
      });
    }
    return nullptr;
  });
}

void BM_Frame_RepeatForeverSequence(benchmark::State& state) {
  frames(state, [](int i) -> gw::Action* {
    float d = 0.2f + 0.01f * float(i % 10);  // staggered, so laps end on different frames
    return gw::RepeatForever::create(gw::Sequence::create(
        gw::MoveBy::create(d, {10, 5}), gw::ScaleTo::create(d, 1.5f), gw::RotateBy::create(d, 90), nullptr));
  });
}

void BM_Frame_EasedMoveForever(benchmark::State& state) {
  frames(state, [](int) -> gw::Action* {
    return gw::RepeatForever::create(gw::Sequence::create(
        gw::ActionEase::create(gw::MoveBy::create(0.3f, {10, 0}), gw::EaseCurve::kBackOut),
        gw::ActionEase::create(gw::MoveBy::create(0.3f, {-10, 0}), gw::EaseCurve::kElasticInOut), nullptr));
  });
}

}  // namespace

BENCHMARK(BM_Frame_HandWrittenUpdate_Baseline)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_RepeatForeverSequence)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_EasedMoveForever)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

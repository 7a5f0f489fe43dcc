/*
 * Times three basic costs of the engine core: a whole frame over many behaviours, resuming waiting
 * routines, and invoking an event. Each benchmark builds its own world and fills it with Ticker
 * components before the timed loop, so setup stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

// The callbacks do next to nothing, so the time measured is mostly the engine's cost of reaching
// them.
class Ticker : public engine::Behaviour {
 public:
  int updates = 0;
  int fixedUpdates = 0;
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  engine::Routine Wait() {
    // Never finishes, so the same 1,000 routines are waiting again in every iteration and none has
    // to be restarted.
    for (;;) co_await engine::NextFrame{};
  }
  void Hit(int v) { updates += v; }
};

engine::World::Options Quiet() {
  engine::World::Options o;
  o.echoLog = false;
  return o;
}

// One frame with 1,000 behaviours that each have Update and FixedUpdate (one physics step).
void BM_FrameLoop1000Behaviours(benchmark::State& state) {
  engine::World world(Quiet());
  engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("t")->AddComponent<Ticker>();
  // One untimed frame keeps first-frame work out of the measurement.
  world.Frame();
  for (auto _ : state) world.Frame();
}
BENCHMARK(BM_FrameLoop1000Behaviours);

// Resuming 1,000 routines that each wait one frame.
void BM_Resume1000Routines(benchmark::State& state) {
  engine::World world(Quiet());
  auto* t = engine::GameObject::Create("t")->AddComponent<Ticker>();
  t->SetEnabled(false);  // routines only: no Update cost in the figure
  for (int i = 0; i < 1000; ++i) t->StartCoroutine(t->Wait());
  for (auto _ : state) {
    // world.Frame() is not used here, so the frame has to be opened by hand before its routines
    // are resumed.
    engine::Time::BeginFrame(1.0f / 60.0f);
    world.routines().ResumeFrame();
  }
}
BENCHMARK(BM_Resume1000Routines);

void BM_EventInvoke10Subscribers(benchmark::State& state) {
  engine::World world(Quiet());
  engine::Event<int> e;
  std::vector<Ticker*> owners;
  for (int i = 0; i < 10; ++i) {
    owners.push_back(engine::GameObject::Create("t")->AddComponent<Ticker>());
    e.Subscribe(owners.back(), &Ticker::Hit);
  }
  for (auto _ : state) e.Invoke(1);
  // Reading a counter that Hit changes keeps the calls from being optimised away.
  benchmark::DoNotOptimize(owners.front()->updates);
}
BENCHMARK(BM_EventInvoke10Subscribers);

}  // namespace

BENCHMARK_MAIN();

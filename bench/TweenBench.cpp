#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

// A world with `count` objects, each moving back and forth forever.
struct TweenScene {
  explicit TweenScene(int count) {
    engine::InstallTweens(world);
    for (int i = 0; i < count; ++i) {
      engine::GameObject* go = engine::GameObject::Create("Mover");
      engine::Tweens::MoveX(go->transform(), 10.0f, 1.0f + 0.001f * static_cast<float>(i))
          .SetEase(i % 2 ? engine::Ease::OutQuad : engine::Ease::InOutBack)
          .SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
  engine::World world;
};

// The tween step alone: advancing 1,000 running tweens once.
void BM_AdvanceRunningTweens(benchmark::State& state) {
  TweenScene scene(static_cast<int>(state.range(0)));
  engine::TweenSystem* system = scene.world.GetSystem<engine::TweenSystem>();
  for (auto _ : state) system->AfterRoutines();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceRunningTweens)->Arg(1000);

// A whole headless frame with 1,000 running tweens.
void BM_FrameWithRunningTweens(benchmark::State& state) {
  TweenScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.world.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();

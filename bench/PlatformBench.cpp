/*
 * Times the settings store in three ways: writing keys and saving them explicitly, writing them
 * and letting a whole frame run, and reading one key back. Each benchmark installs the platform
 * system with the recording backends in a new world before it touches Settings, whose calls are
 * static and take no world.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Settings.h"

namespace {

std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("bench.key." + std::to_string(i));
  return keys;
}

// A frame's settings writes followed by the end-of-frame commit (one transaction).
void SettingsWriteAndCommit(benchmark::State& state) {
  engine::World world;
  engine::InstallPlatform(world, engine::PlatformBackends::Recording());  // temporary data dir
  std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
  int n = 0;
  for (auto _ : state) {
    ++n;
    // n is different in every iteration, so each write changes the stored value instead of
    // repeating it.
    for (const std::string& key : keys) engine::Settings::SetInt(key, n);
    if (!engine::Settings::Save()) state.SkipWithError("commit failed");
  }
  // Counts keys rather than commits, so the runs with 1, 10 and 100 keys show how the cost of one
  // save spreads over more writes.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(SettingsWriteAndCommit)->Arg(1)->Arg(10)->Arg(100);

// A whole empty frame of the loop in which settings changed.
void FrameWithSettingsWrite(benchmark::State& state) {
  engine::World world;
  engine::InstallPlatform(world, engine::PlatformBackends::Recording());
  std::vector<std::string> keys = Keys(5);
  int n = 0;
  for (auto _ : state) {
    ++n;
    // Five numbers and one string make six changed settings per frame.
    for (const std::string& key : keys) engine::Settings::SetInt(key, n);
    engine::Settings::SetString("bench.text", std::to_string(n));
    world.Frame();
  }
}
BENCHMARK(FrameWithSettingsWrite);

// Reads come from memory.
void SettingsRead(benchmark::State& state) {
  engine::World world;
  engine::InstallPlatform(world, engine::PlatformBackends::Recording());
  engine::Settings::SetInt("Level", 12);
  // The key was stored as 12 above, so this measures a lookup that succeeds, not the fallback to
  // 1.
  for (auto _ : state) benchmark::DoNotOptimize(engine::Settings::GetInt("Level", 1));
}
BENCHMARK(SettingsRead);

}  // namespace

BENCHMARK_MAIN();

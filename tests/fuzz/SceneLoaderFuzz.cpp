// Feeds arbitrary text to the scene loader as a scene file: checking and building must never
// crash, must agree with each other, and a refused build must leave no object behind.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/DataSystem.h"
#include "engine/data/InstallData.h"
#include "engine/data/SceneFile.h"
#include "tests/engine/data/DataTypes.h"

#ifndef RINGS_FUZZ_CONTENT
#error "RINGS_FUZZ_CONTENT names the fuzz content folder"
#endif

namespace {

// The world is built on the first call and reused for each later input, so set-up is paid once. It
// is held by a static pointer and not deleted. A project that fails to load traps at once, because
// no input could be judged against it.
engine::World& FuzzWorld() {
  static engine::World* world = [] {
    engine::World::Options options;
    options.headless = true;
    options.contentDir = RINGS_FUZZ_CONTENT;
    auto* w = new engine::World(options);
    engine::InstallData(*w);
    datatest::RegisterTypes();
    std::string error;
    if (!engine::LoadProject(*w, RINGS_FUZZ_CONTENT, error)) __builtin_trap();
    return w;
  }();
  return *world;
}

void FireEvents(const std::vector<engine::GameObject*>& roots) {
  for (engine::GameObject* root : roots) {
    for (auto* holder : root->GetComponentsInChildren<datatest::Holder>(true)) {
      holder->onFire.Invoke();
      holder->onScore.Invoke(1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::World& world = FuzzWorld();
  // This record is static and would otherwise carry entries over from the previous input.
  datatest::Waker::order().clear();
  const std::string path = "scenes/Fuzz.json";
  std::string error;
  engine::DataSystem& cache = engine::DataSystem::Current();
  // Text that doesn't parse is a normal outcome and ends the run before anything is built.
  if (!cache.ParseText(path, std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
  int before = world.objects().objectCount();
  bool prepared = engine::SceneFile::Prepare(path, error);
  if (world.objects().objectCount() < before) __builtin_trap();
  before = world.objects().objectCount();  // templates loaded by the check stay cached
  std::vector<engine::GameObject*> roots;
  world.objects().BeginBatch();
  bool built = engine::SceneFile::Build(path, error, &roots);
  // The batch is closed before the result is examined, so a refused build doesn't leave it open.
  world.objects().EndBatch();
  if (prepared != built) __builtin_trap();
  if (!built && world.objects().objectCount() != before) __builtin_trap();
  FireEvents(roots);
  // The world is shared between inputs, so the built objects are destroyed and pending destroys
  // flushed before returning.
  for (engine::GameObject* root : roots) engine::Object::DestroyImmediate(root);
  world.objects().ProcessDestroys();
  return 0;
}

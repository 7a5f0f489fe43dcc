// Scene-data speed: instantiating templates, loading scenes from the parsed-file cache and
// from disk.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/DataSystem.h"
#include "engine/data/InstallData.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Templates.h"
#include "tests/engine/data/DataTypes.h"

namespace {

// Objects 2..count hang under object 1 in a few rows; each has a Counter, every third a
// Holder that references its parent, the root and a wired listener.
std::string ObjectsJson(int count, int firstId) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    int id = firstId + i;
    std::string entry = "{\"id\": " + std::to_string(id) + ", \"name\": \"Obj" + std::to_string(id) + "\"";
    // Gives each parent up to eight children: with firstId 1, objects 2 to 9 hang under 1 and
    // objects 10 to 17 under 2. A parent's id is always lower than its child's, so parents come
    // first in the text.
    if (i > 0) entry += ", \"parent\": " + std::to_string(firstId + (i - 1) / 8);
    entry += ", \"transform\": {\"position\": [" + std::to_string(i % 7) + ", 1, 0], \"rotation\": [0, 45, 0]}";
    entry += ", \"components\": [{\"type\": \"Counter\", \"fields\": {\"count\": " + std::to_string(i) + "}}";
    if (i % 3 == 0) {
      // These references all point at firstId, the root, which has a Counter like every other
      // object, so both the counter field and the listener's Add method have something to resolve
      // to.
      entry += ", {\"type\": \"Holder\", \"fields\": {\"target\": " + std::to_string(firstId) +
               ", \"counter\": " + std::to_string(firstId) + ", \"shape\": \"Round\", \"label\": \"x\"" +
               ", \"stats\": {\"hp\": 3, \"speed\": 1.5, \"labels\": [\"a\", \"b\"]}" +
               ", \"onFire\": [{\"target\": " + std::to_string(firstId) +
               ", \"component\": \"Counter\", \"method\": \"Add\", \"argument\": 1}]}}";
    }
    // Closes the components array opened above and then the object, whether or not a Holder was
    // added.
    entry += "]}";
    out += (i ? ",\n" : "") + entry;
  }
  return out;
}

// Owns a folder of generated content for as long as it lives and deletes it at the end. The
// process id in the name keeps two runs at the same time from sharing a folder.
class Content {
 public:
  Content() {
    dir_ = std::filesystem::temp_directory_path() / ("rings_databench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "templates");
    std::filesystem::create_directories(dir_ / "scenes");
    // The only scene listed, so it gets build index 0, which the scene benchmarks load.
    Write("project.json", R"({"scenes": ["scenes/Big.json"]})");
    Write("templates/Fifty.json", "{\"objects\": [\n" + ObjectsJson(50, 1) + "]}");
    Write("scenes/Big.json", "{\"objects\": [\n" + ObjectsJson(300, 1) + "]}");
  }
  ~Content() { std::filesystem::remove_all(dir_); }
  std::string path() const { return dir_.string(); }

 private:
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  std::filesystem::path dir_;
};

// The member order matters: content is built first, so its files exist and its path is known when
// the world is constructed, and it is destroyed last, after the world that reads from it.
struct Setup {
  Content content;
  engine::World world;
  explicit Setup() : world(Options(content.path())) {
    engine::InstallData(world);
    // Has to come before any template or scene is read, since both name the Counter and Holder
    // types.
    datatest::RegisterTypes();
    std::string error;
    if (!engine::LoadProject(world, content.path(), error)) std::abort();
  }
  static engine::World::Options Options(const std::string& dir) {
    engine::World::Options o;
    o.headless = true;
    o.contentDir = dir;
    return o;
  }
};

void BM_InstantiateTemplate50x1000(benchmark::State& state) {
  Setup setup;
  engine::GameObject* tpl = engine::Templates::Load("templates/Fifty.json");
  if (!tpl) std::abort();
  // Allocated once and reused, so growing the vector does not count in the timing.
  std::vector<engine::GameObject*> made(1000);
  for (auto _ : state) {
    for (auto& m : made) m = engine::Object::Instantiate(*tpl);
    // Destroying the copies is left out of the timing but done in every iteration; otherwise the
    // world would grow by 50,000 objects each time and later iterations would measure a fuller
    // world.
    state.PauseTiming();
    for (auto* m : made) engine::Object::DestroyImmediate(m);
    state.ResumeTiming();
  }
  // 50 objects per template times 1,000 copies gives 50,000 per iteration; kIsRate divides the
  // total by the elapsed time.
  state.counters["objects/s"] =
      benchmark::Counter(50000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InstantiateTemplate50x1000)->Unit(benchmark::kMillisecond);

void BM_LoadScene300FromCache(benchmark::State& state) {
  Setup setup;
  // This untimed load fills the parsed-file cache, so even the first timed load finds the file
  // there. It also stops the run if the scene cannot be loaded.
  if (!setup.world.scenes().LoadNow(0)) std::abort();
  for (auto _ : state) setup.world.scenes().LoadNow(0);
}
BENCHMARK(BM_LoadScene300FromCache)->Unit(benchmark::kMillisecond);

void BM_LoadScene300FromDisk(benchmark::State& state) {
  Setup setup;
  for (auto _ : state) {
    engine::DataSystem::Current().ClearParsed();  // read, parse and check the file again
    setup.world.scenes().LoadNow(0);
  }
}
BENCHMARK(BM_LoadScene300FromDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

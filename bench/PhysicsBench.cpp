/*
 * Times physics queries and the fixed step on scenes of box colliders. Three benchmarks share a
 * ring board: one scans every cell with nothing moving, one moves a ring before each scan, and one
 * casts rays into it. The fourth has its own grid of triggers with boxes moving through it. Each
 * builds a new world and installs physics before it creates any collider, and only the queries,
 * moves and steps are inside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::Vector3;

engine::World::Options Quiet() {
  engine::World::Options o;
  o.echoLog = false;
  return o;
}

// A ring object with its collider object as child 0, on layer "Ring".
engine::BoxCollider* MakeRing(GameObject& parent, Vector3 at, float size, int layer) {
  GameObject* ring = GameObject::Create("ring");
  ring->transform().SetParent(&parent.transform(), false);
  ring->transform().SetPosition(at);
  GameObject* collider = GameObject::Create("collider");
  collider->transform().SetParent(&ring->transform(), false);
  collider->SetLayer(layer);
  auto* box = collider->AddComponent<engine::BoxCollider>();
  box->SetSize(Vector3(size, size, 0.2f));
  // The result is the collider on the child object; callers reach the ring itself through the
  // collider's parent transform.
  return box;
}

// An 8 x 8 board: a big and a small ring in every cell (128 ring colliders) and a red-block
// trigger per cell on another layer.
struct Board {
  explicit Board(engine::World& world) {
    // The names have to be set before GetMask looks up "Ring" below. The numbers 8 and 9 are used
    // again as the layers of the objects created here.
    world.project().SetLayerName(8, "Ring");
    world.project().SetLayerName(9, "Red Block");
    ringMask = engine::LayerMask::GetMask("Ring");
    GameObject* all = GameObject::Create("allRings");
    for (int x = 0; x < 8; ++x) {
      for (int y = 0; y < 8; ++y) {
        // Cell centres lie one unit apart, with x from -3.5 to 3.5 and y from 3 to 10.
        Vector3 cell(static_cast<float>(x) - 3.5f, static_cast<float>(y) + 3.0f, -1.0f);
        cells.push_back(cell);
        rings.push_back(MakeRing(*all, cell, 0.9f, 8));
        rings.push_back(MakeRing(*all, cell, 0.5f, 8));
        GameObject* block = GameObject::Create("red block");
        block->SetLayer(9);
        block->transform().SetPosition(cell);
        auto* trigger = block->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize(Vector3(0.5f, 0.5f, 0.5f));
      }
    }
  }
  // Expects two hits per cell, 64 x 2 = 128. The query box is small enough to stay within its own
  // cell: the nearest big ring next door starts 1 - 0.45 = 0.55 from the centre. The mask leaves
  // out the red-block triggers, which sit at the same centres.
  size_t Scan() const {
    size_t found = 0;
    for (const Vector3& c : cells) found += Physics::OverlapBox(c, Vector3(0.1f, 0.1f, 0.1f), engine::Quaternion::identity(), ringMask).size();
    return found;
  }
  std::vector<Vector3> cells;
  std::vector<engine::BoxCollider*> rings;
  int ringMask = 0;
};

// The occupancy scan: 64 box queries at the cell centres, nothing moved in between.
void BM_OccupancyScan64(benchmark::State& state) {
  engine::World world(Quiet());
  engine::InstallPhysics(world);
  Board board(world);
  // Checks the result once before timing, because a scan that misses rings would give a
  // meaningless figure. It also keeps the cost of the first query after setup out of the loop.
  if (board.Scan() != 128) state.SkipWithError("scan found the wrong rings");
  for (auto _ : state) benchmark::DoNotOptimize(board.Scan());
}
BENCHMARK(BM_OccupancyScan64)->Unit(benchmark::kMicrosecond);

// The scan right after one ring moved: includes bringing all 192 colliders up to date.
void BM_OccupancyScan64AfterMove(benchmark::State& state) {
  engine::World world(Quiet());
  engine::InstallPhysics(world);
  Board board(world);
  float dx = 0.0f;
  for (auto _ : state) {
    // Switches between 0.05 and 0, so each iteration is a real change of position, yet the ring
    // never drifts out of its cell and the scan has the same work to do.
    dx = dx == 0.0f ? 0.05f : 0.0f;
    // rings[0] is the big ring of cells[0]. Its parent is the ring object, so the collider moves
    // because an object above it moved.
    board.rings[0]->transform().parent()->SetLocalPosition(board.cells[0] + Vector3(dx, 0, 0));
    benchmark::DoNotOptimize(board.Scan());
  }
}
BENCHMARK(BM_OccupancyScan64AfterMove)->Unit(benchmark::kMicrosecond);

// 1,000 camera rays into the board, unlimited length, all layers.
void BM_CameraRays1000(benchmark::State& state) {
  engine::World world(Quiet());
  engine::InstallPhysics(world);
  Board board(world);
  std::vector<engine::Ray> rays;
  for (int i = 0; i < 1000; ++i) {
    // The start points cover more than the board, which spans about -4 to 4 in x and 2.5 to 10.5
    // in y, so the figure mixes hits with misses. The rays are made up front to keep the random
    // generator out of the timing.
    Vector3 at(engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(1.0f, 12.0f), -10.0f);
    rays.emplace_back(at, Vector3::forward());
  }
  for (auto _ : state) {
    int hits = 0;
    engine::RaycastHit hit;
    for (const engine::Ray& r : rays) hits += Physics::Raycast(r, hit, Physics::Infinity, Physics::AllLayers) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_CameraRays1000)->Unit(benchmark::kMicrosecond);

// One physics step with 200 trigger volumes and 50 colliders moving through them.
void BM_StepWith200Triggers(benchmark::State& state) {
  engine::World world(Quiet());
  engine::InstallPhysics(world);
  for (int i = 0; i < 200; ++i) {
    GameObject* go = GameObject::Create("trigger");
    // Lays the triggers out as 20 columns by 10 rows, 2 units apart: number 45 sits at (10, 4). At
    // 1.5 wide they leave gaps of 0.5, so neighbours do not touch.
    go->transform().SetPosition(Vector3(static_cast<float>(i % 20) * 2.0f, static_cast<float>(i / 20) * 2.0f, 0));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Vector3(1.5f, 1.5f, 1.5f));
  }
  std::vector<GameObject*> movers;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("mover");
    go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
    movers.push_back(go);
  }
  auto* physics = world.GetSystem<engine::PhysicsWorld>();
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.1f;
    for (size_t i = 0; i < movers.size(); ++i) {
      float f = static_cast<float>(i);
      // Each mover keeps its own row height and slides 0.1 along x per iteration, wrapping at 40,
      // the width of the grid. In the first iteration mover 5 is at (4.1, 2), inside the trigger
      // at (4, 2). As t grows, movers keep entering and leaving triggers, so the step has changing
      // overlaps to work out.
      movers[i]->transform().SetPosition(Vector3(std::fmod(t + f * 0.8f, 40.0f), std::fmod(f * 0.4f, 20.0f), 0));
    }
    // Called directly, so the rest of the frame loop is not part of the figure.
    physics->FixedStep();
  }
}
BENCHMARK(BM_StepWith200Triggers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "game/flow/ScoreManager.h"
#include "game/objective/ObjectiveManager.h"
#include "game/puzzle/Grid.h"
#include "game/puzzle/MatchDetector.h"
#include "game/puzzle/PointsManager.h"
#include "game/puzzle/RandomRingGenerator.h"
#include "game/puzzle/Ring.h"
#include "game/puzzle/RingsData.h"
#include "tests/support/TestWorld.h"

namespace game_test {

enum class Kind { Big, Small };
enum class Colour { Red, Blue, Green, Orange };

// A ring board built in code: score store, ground, reference ring, grid, match detector,
// colour tallies, objective manager and piece generator, with ring, group and red-block
// templates and the six colour materials served from the data caches.
class Board {
 public:
  struct Options {
    int level = 3;
    engine::Vector3 groundScale{6.0f, 6.0f, 1.0f};
    bool withGenerator = false;
    // Piece shapes by name and local cells, made when the board is built.
    std::vector<std::pair<std::string, std::vector<engine::Vector3>>> shapes;
  };

  explicit Board(Options options);
  Board() : Board(Options{}) {}

  // Steps the world; the first step runs the set-up of every board behaviour.
  void Step(int frames = 1) { world.Step(frames); }
  void StepSeconds(float seconds) { world.Step(static_cast<int>(seconds * 60.0f) + 2); }

  // World position of a cell centre on the current layout (ground centre at (-0.5, 6.5)).
  engine::Vector3 Cell(int column, int row) const;
  // A placed ring at a cell, under allRings; its colour is applied after its first frame.
  Ring* Place(Kind kind, Colour colour, int column, int row);
  // Applies the colours of Place (after the rings' first frame) and rescans the board.
  void Settle();
  // A piece shape: one child per cell at the given local cells.
  static std::string AddShape(const std::string& name, const std::vector<engine::Vector3>& cells);

  const engine::Material& Material(Colour colour) const;
  static std::string MaterialPath(Colour colour);

  engine::testing::World world;
  engine::Ref<Grid> grid;
  engine::Ref<MatchDetector> matchDetector;
  engine::Ref<PointsManager> points;
  engine::Ref<RandomRingGenerator> generator;
  engine::Ref<Larkspur::Objective::ObjectiveManager> objectives;
  engine::Ref<ScoreManager> store;
  engine::Ref<engine::GameObject> ground;
  engine::Ref<engine::GameObject> allRings;
  engine::Ref<engine::GameObject> waiting;
  engine::Ref<engine::GameObject> slot1, slot2, slot3;

  static constexpr const char* BigRingPath = "templates/BigRing.json";
  static constexpr const char* SmallRingPath = "templates/SmallRing.json";
  static constexpr const char* RingParentPath = "templates/RingParent.json";
  static constexpr const char* RedBlockPath = "templates/RedBlock.json";
  static constexpr const char* RingsDataPath = "data/RingsData.json";
  // Local scale of the collider objects: big and small differ, as the red blocks need.
  static constexpr engine::Vector3 BigColliderScale{0.8f, 0.8f, 0.2f};
  static constexpr engine::Vector3 SmallColliderScale{0.5f, 0.5f, 0.2f};

 private:
  void SetUpProject();
  void SetUpAssets(const Options& options);
  void BuildScene(const Options& options);
  struct Pending {
    engine::Ref<Ring> ring;
    Colour colour;
  };
  std::vector<Pending> pending_;
  std::vector<std::shared_ptr<engine::Material>> materials_;
};

}  // namespace game_test

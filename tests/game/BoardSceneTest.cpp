/*
 * Loads the authored board scene from the content folder and checks what levels 1 to 3 build:
 * cells, red blocks, preset rings, tutorial pieces and dealt pieces. Load has to come first in a
 * fixture test, since it builds the scene, runs one frame and then fetches the grid and generator
 * that the checks read. Later steps give the pieces time to appear, and CheckAvailablePositions
 * rescans the grid before occupied cells are counted. One test places rings by script and runs a
 * match pass, and another checks the whole content folder in a world of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/InstallData.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/flow/ScoreManager.h"
#include "game/puzzle/Grid.h"
#include "game/puzzle/MatchDetector.h"
#include "game/puzzle/RandomRingGenerator.h"
#include "game/puzzle/Ring.h"
#include "game/puzzle/RingTags.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The environment variable wins. Otherwise the folder is found from the path this source was
// compiled under: two levels up from tests/game, then content.
std::string ContentDir() {
  if (const char* root = std::getenv("RINGS_SOURCE_DIR")) return std::string(root) + "/content";
  return (std::filesystem::path(__FILE__).parent_path() / "../../content").lexically_normal().string();
}

engine::testing::World::Options ContentOptions() {
  engine::testing::World::Options o = engine::testing::World::DefaultOptions();
  o.contentDir = ContentDir();
  return o;
}

// The authored board scene, loaded through the project file for one level.
class BoardScene : public ::testing::Test {
 protected:
  BoardScene() : world(ContentOptions()) {}

  // The ASSERT macros need a function returning void, so the results are handed over through the
  // fields. The level is stored before the scene is built, so the behaviours find it when they set
  // themselves up.
  void Load(int level) {
    std::string error;
    ASSERT_TRUE(engine::LoadProject(world, ContentDir(), error)) << error;
    RegisterGameTypes();
    engine::Settings::SetInt(ScoreManager::LevelKey, level);
    ASSERT_TRUE(engine::SceneFile::Prepare("scenes/Board.json", error)) << error;
    world.objects().BeginBatch();
    // The result is kept until the batch is closed, because a failing ASSERT returns at once and
    // would leave the batch open.
    bool built = engine::SceneFile::Build("scenes/Board.json", error);
    world.objects().EndBatch();
    ASSERT_TRUE(built) << error;
    // The grid and generator instances are fetched after a first frame has run.
    world.Step();
    grid = Grid::Instance();
    generator = RandomRingGenerator::Instance();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(generator, nullptr);
  }
  // Converts seconds to frames at 60 per second and adds two to spare: 1.5 s becomes 92 frames.
  void StepSeconds(float seconds) { world.Step(static_cast<int>(seconds * 60.0f) + 2); }

  static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

  // Every ring object under a holder, with its collider object as authored.
  static void ExpectRingsWellFormed(const GameObject& holder, const char* bigTag, const char* smallTag) {
    std::vector<Ring*> rings = holder.GetComponentsInChildren<Ring>(true);
    // A holder without rings passes, so the callers check counts separately.
    for (Ring* r : rings) {
      const GameObject& ring = r->gameObject();
      bool big = ring.CompareTag(bigTag);
      EXPECT_TRUE(big || ring.CompareTag(smallTag)) << ring.name() << " tagged " << ring.tag();
      ASSERT_GT(ring.transform().childCount(), 0) << ring.name();
      const engine::Transform& collider = *ring.transform().GetChild(0);
      EXPECT_EQ(collider.gameObject().layer(), Layer(RingTags::RingLayer)) << ring.name();
      // Ring and collider have to agree on the tag, since placing a ring changes both.
      EXPECT_EQ(collider.gameObject().tag(), ring.tag()) << ring.name();
      EXPECT_EQ(collider.localPosition(), Vector3::zero()) << ring.name();
    }
  }

  engine::testing::World world;
  Grid* grid = nullptr;
  RandomRingGenerator* generator = nullptr;
};

struct LayoutCase {
  int level;
  int columns;
  int rows;
  Vector3 firstCell;
  Vector3 lastCell;
};

class BoardSceneLayouts : public BoardScene, public ::testing::WithParamInterface<LayoutCase> {};

// The board centre must come out at (-0.5, 6.5) with cells one unit apart at depth -1.
TEST_P(BoardSceneLayouts, BuildsTheCellsOfTheLevel) {
  const LayoutCase& c = GetParam();
  Load(c.level);
  EXPECT_EQ(grid->xDimension, static_cast<float>(c.columns));
  EXPECT_EQ(grid->yDimension, static_cast<float>(c.rows));
  size_t cells = static_cast<size_t>(c.columns * c.rows);
  // With the count right, the first and last cells pin down the extent and the order of the list.
  ASSERT_EQ(grid->gridPositions.size(), cells);
  EXPECT_EQ(grid->gridPositions.front(), c.firstCell);
  EXPECT_EQ(grid->gridPositions.back(), c.lastCell);
  // For each ring size a cell is either occupied or available, so the two lists add up to the cell
  // count whether or not the level starts with preset rings.
  EXPECT_EQ(grid->bigOccupiedPositions.size() + grid->bigAvailablePositions.size(), cells);
  EXPECT_EQ(grid->smallOccupiedPositions.size() + grid->smallAvailablePositions.size(), cells);
  GameObject* blocks = GameObject::Find("Red Blocks");
  ASSERT_NE(blocks, nullptr);
  // There is one red block for each cell, and the loop below checks that each lies on a cell
  // position.
  ASSERT_EQ(blocks->transform().childCount(), static_cast<int>(cells));
  for (engine::Transform* b : blocks->transform().children()) {
    EXPECT_EQ(b->gameObject().layer(), Layer(RingTags::RedBlockLayer));
    EXPECT_TRUE(Grid::Contains(grid->gridPositions, b->position())) << b->position().x << ", " << b->position().y;
  }
  for (const Vector3& p : grid->gridPositions) {
    // A cell centre has to map to whole indices, with the column from 0 up to but not including
    // the column count.
    engine::Vector2 cell = Grid::GetGridPosition({p.x, p.y}, grid->xDimension, grid->yDimension);
    EXPECT_GE(cell.x, 0.0f);
    EXPECT_LT(cell.x, static_cast<float>(c.columns));
    EXPECT_EQ(cell.x, std::round(cell.x));
    EXPECT_EQ(cell.y, std::round(cell.y));
  }
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_TRUE(engine::Camera::main()->orthographic());
}

// Cells are one unit apart around the centre, so 3 columns run from -0.5 - 1 = -1.5 to 0.5, and a
// single row lies at y 6.5. With 8 x 8 the first cell is (-4, 3) and the last (3, 10).
INSTANTIATE_TEST_SUITE_P(Levels, BoardSceneLayouts,
                         ::testing::Values(LayoutCase{1, 3, 1, {-1.5f, 6.5f, -1.0f}, {0.5f, 6.5f, -1.0f}},
                                           LayoutCase{2, 4, 1, {-2.0f, 6.5f, -1.0f}, {1.0f, 6.5f, -1.0f}},
                                           LayoutCase{3, 8, 8, {-4.0f, 3.0f, -1.0f}, {3.0f, 10.0f, -1.0f}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           // The level makes the test name, and gtest needs names to be unique, so
                           // a level can appear once in the list.
                           return "Level" + std::to_string(info.param.level);
                         });

TEST_F(BoardScene, LevelThreeDealsThreePiecesIntoTheSlots) {
  Load(3);
  // Pieces are dealt over time, so the scene runs on before the three are counted.
  StepSeconds(1.5f);
  GameObject* waiting = GameObject::Find("Newly Spawned Rings");
  ASSERT_NE(waiting, nullptr);
  ASSERT_EQ(waiting->transform().childCount(), 3);
  ExpectRingsWellFormed(*waiting, RingTags::BigRing, RingTags::SmallRing);
  const char* slots[] = {"Slot 1", "Slot 2", "Slot 3"};
  for (int i = 0; i < 3; ++i) {
    const engine::Transform& group = *waiting->transform().GetChild(i);
    EXPECT_GT(group.childCount(), 0);
    GameObject* slot = GameObject::Find(slots[i]);
    ASSERT_NE(slot, nullptr);
    // The piece's middle sits on its slot marker (within a cell of the shape's extent).
    Vector3 local = generator->GetRingCenter(group.gameObject());
    // The ring centre is in the group's own space and has to be turned into world space before it
    // is compared with the slot marker.
    Vector3 centre = group.TransformPoint(Vector3(local.x, local.y, 0.0f));
    EXPECT_NEAR(centre.x, slot->transform().position().x, 1.0f) << slots[i];
    EXPECT_NEAR(centre.y, slot->transform().position().y, 1.0f) << slots[i];
    // Waiting pieces stay below the board.
    EXPECT_LT(group.position().y, 3.0f - 0.5f) << slots[i];
  }
  // Waiting pieces occupy no cell, so all 8 * 8 = 64 stay available for both sizes.
  EXPECT_EQ(grid->bigAvailablePositions.size(), 64u);
  EXPECT_EQ(grid->smallAvailablePositions.size(), 64u);
  // The slot row is centred under the board (centre x = -0.5), inside the camera's view.
  float left = GameObject::Find("Slot 1")->transform().position().x;
  float right = GameObject::Find("Slot 3")->transform().position().x;
  EXPECT_FLOAT_EQ((left + right) / 2.0f, -0.5f);
  const engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  for (engine::Transform* group : waiting->transform().children()) {
    for (engine::Transform* ring : group->children()) {
      // Viewport coordinates run from 0 to 1 across the camera's view, so values between them are
      // on screen.
      Vector3 v = cam->WorldToViewportPoint(ring->position());
      EXPECT_GT(v.x, 0.0f) << ring->position().x;
      EXPECT_LT(v.x, 1.0f) << ring->position().x;
      EXPECT_GT(v.y, 0.0f) << ring->position().y;
    }
  }
}

// Every content file (project, scenes, templates, assets, materials) loads once the game's
// types are known.
TEST(BoardContent, LoadsWithoutProblems) {
  engine::testing::World world(ContentOptions());
  RegisterGameTypes();
  std::vector<std::string> problems = engine::CheckContent(world, ContentDir());
  std::string joined;
  // The problems are joined so that a single failure reports the complete list.
  for (const std::string& p : problems) joined += p + "\n";
  EXPECT_TRUE(problems.empty()) << joined;
}

struct TutorialCase {
  int level;
  size_t bigPlaced;
  size_t smallPlaced;
  int pieces;
};

class BoardSceneTutorials : public BoardScene, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(BoardSceneTutorials, PlacesThePresetRingsAndTheTutorialPieces) {
  const TutorialCase& c = GetParam();
  Load(c.level);
  StepSeconds(1.0f);
  // The rescan brings the lists up to date with the rings that stand on the board after the frames
  // above.
  grid->CheckAvailablePositions();
  EXPECT_EQ(grid->bigOccupiedPositions.size(), c.bigPlaced);
  EXPECT_EQ(grid->smallOccupiedPositions.size(), c.smallPlaced);
  GameObject* placed = GameObject::Find("All Rings");
  ASSERT_NE(placed, nullptr);
  ExpectRingsWellFormed(*placed, RingTags::BigRingPlaced, RingTags::SmallRingPlaced);
  // Tutorial pieces are siblings of "All Rings", so they are reached through its parent.
  GameObject* holder = placed->transform().parent() ? &placed->transform().parent()->gameObject() : nullptr;
  ASSERT_NE(holder, nullptr);
  int pieces = 0;
  for (engine::Transform* child : holder->transform().children()) {
    // The two named holders are skipped and the other children count as pieces, so any further
    // object put under this parent in the scene would change the count.
    if (child->gameObject().name() == "All Rings" || child->gameObject().name() == "Newly Spawned Rings") continue;
    ++pieces;
    ExpectRingsWellFormed(child->gameObject(), RingTags::BigRing, RingTags::SmallRing);
  }
  EXPECT_EQ(pieces, c.pieces);
}

// Level 1 expects two big rings, no small ones and one piece; level 2 expects three of each size
// and two pieces.
INSTANTIATE_TEST_SUITE_P(Levels, BoardSceneTutorials,
                         ::testing::Values(TutorialCase{1, 2, 0, 1}, TutorialCase{2, 3, 3, 2}),
                         [](const ::testing::TestParamInfo<TutorialCase>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// A row of three red big rings placed on the loaded 8 x 8 board is removed and paid.
TEST_F(BoardScene, ScriptedPlacementAndMatchPassClearsALine) {
  Load(3);
  StepSeconds(1.5f);
  GameObject* allRings = GameObject::Find("All Rings");
  ASSERT_NE(allRings, nullptr);
  engine::TemplateRef big("templates/BigRing.json");
  ASSERT_NE(big.get(), nullptr);
  // These references turn empty when their ring is destroyed, which is what the checks after the
  // match pass rely on; raw pointers would dangle.
  std::vector<engine::Ref<Ring>> line;
  for (int column = 0; column < 3; ++column) {
    // The rings go to x = -4, -3 and -2 at y = 3, the first three cells of the bottom row.
    GameObject* made = engine::Object::Instantiate(*big.get(), Vector3(-4.0f + static_cast<float>(column), 3.0f, -1.0f),
                                                   engine::Quaternion::identity(), &allRings->transform());
    // A ring made from the template carries the free tag; ring and collider both need the placed
    // one.
    made->SetTag(RingTags::BigRingPlaced);
    made->transform().GetChild(0)->gameObject().SetTag(RingTags::BigRingPlaced);
    line.emplace_back(made->GetComponent<Ring>());
  }
  // The loner has the same colour but stands at column 4, row 2, away from the line, so it shows
  // that the pass removes the line and not every red ring.
  engine::Ref<Ring> loner(engine::Object::Instantiate(*big.get(), Vector3(0.0f, 5.0f, -1.0f),
                                                      engine::Quaternion::identity(), &allRings->transform())
                              ->GetComponent<Ring>());
  loner->gameObject().SetTag(RingTags::BigRingPlaced);
  loner->transform().GetChild(0)->gameObject().SetTag(RingTags::BigRingPlaced);
  // The rings get a first frame before their material is set, the same order that Board::Settle
  // uses.
  world.Step();
  engine::AssetRef<engine::Material> red("materials/RingRed.json");
  for (auto& r : line) r->SetRingMaterial(red);
  loner->SetRingMaterial(red);
  // The rescan has to come before the match pass so that the grid knows the new rings: three in
  // the line and the loner make 4.
  grid->CheckAvailablePositions();
  EXPECT_EQ(grid->bigOccupiedPositions.size(), 4u);
  // The score is compared as a gain, so the starting value doesn't matter; the line has to add
  // 300.
  int scoreBefore = ScoreManager::Score();
  GameObject* detector = GameObject::Find("Match Detector");
  ASSERT_NE(detector, nullptr);
  detector->GetComponent<MatchDetector>()->CheckForMatches();
  // Removal is given time to finish before the references are tested.
  StepSeconds(0.6f);
  for (auto& r : line) EXPECT_FALSE(r) << "a ring of the line survived";
  EXPECT_TRUE(loner);
  EXPECT_EQ(ScoreManager::Score(), scoreBefore + 300);
  grid->CheckAvailablePositions();
  // The loner alone remains, leaving 64 - 1 = 63 cells available.
  EXPECT_EQ(grid->bigOccupiedPositions.size(), 1u);
  EXPECT_EQ(grid->bigAvailablePositions.size(), 63u);
}

}  // namespace

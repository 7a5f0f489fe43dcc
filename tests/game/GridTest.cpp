/*
 * Checks the puzzle grid: the cell centres it lists for each level, the mapping from world
 * position to cell, snapping to halves, and the lists of free and taken places. Layout tests step
 * a board once and read the lists, while mapping and snapping are static functions that need no
 * board. Occupancy tests place rings, settle the board and read the lists, calling
 * CheckAvailablePositions again whenever they change a ring by hand.
 */
#include <gtest/gtest.h>

#include "game/puzzle/Grid.h"
#include "game/puzzle/RingTags.h"
#include "tests/game/BoardFixture.h"

using engine::Vector2;
using engine::Vector3;
using game_test::Board;
using game_test::Colour;
using game_test::Kind;

namespace {

struct LayoutCase {
  int level;
  Vector3 groundScale;
  int cells;
  Vector3 first;
  Vector3 second;
  Vector3 last;
};

class GridLayout : public ::testing::TestWithParam<LayoutCase> {};

// Rows run fastest: on the 6 x 6 board the second cell is (-3, 5), one above the first. On the
// one-row boards of levels 1 and 2 the second cell is already the next column.
TEST_P(GridLayout, ListsEveryCellCentreColumnByColumn) {
  const LayoutCase& c = GetParam();
  Board board({.level = c.level, .groundScale = c.groundScale});
  board.Step();
  const auto& cells = board.grid->gridPositions;
  ASSERT_EQ(static_cast<int>(cells.size()), c.cells);
  EXPECT_TRUE(Vector3::ExactlyEqual(cells.front(), c.first));
  EXPECT_TRUE(Vector3::ExactlyEqual(cells[1], c.second));
  EXPECT_TRUE(Vector3::ExactlyEqual(cells.back(), c.last));
  // One red block per cell, at the cell centre.
  EXPECT_EQ(static_cast<int>(board.grid->redBlocksParent->transform().childCount()), c.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GridLayout,
    ::testing::Values(
        // The tutorial levels force their one-row boards whatever the scene holds.
        LayoutCase{1, {8, 8, 1}, 3, {-1.5f, 6.5f, -1}, {-0.5f, 6.5f, -1}, {0.5f, 6.5f, -1}},
        LayoutCase{2, {8, 8, 1}, 4, {-2, 6.5f, -1}, {-1, 6.5f, -1}, {1, 6.5f, -1}},
        LayoutCase{3, {6, 6, 1}, 36, {-3, 4, -1}, {-3, 5, -1}, {2, 9, -1}},
        LayoutCase{3, {8, 8, 1}, 64, {-4, 3, -1}, {-4, 4, -1}, {3, 10, -1}}));

TEST(GridTutorialLayout, MeasuresTheForcedGround) {
  Board board({.level = 1, .groundScale = {6, 6, 1}});
  board.Step();
  // The scene asks for a 6 x 6 ground, so 3 x 1 shows that the measurement comes after the level
  // has forced its size.
  EXPECT_EQ(board.grid->xDimension, 3.0f);
  EXPECT_EQ(board.grid->yDimension, 1.0f);
}

struct CellCase {
  Vector2 world;
  float columns;
  float rows;
  Vector2 cell;
};

TEST(GridGetGridPosition, MapsWorldPositionsByLayout) {
  // Each layout subtracts its first cell centre: on 6 x 6 the point (2, 9) less (-3, 4) is (5, 5),
  // and on 3 x 1 the x of 0.5 + 1.5 is 2. Nothing is rounded, so x = 0.25 gives 3.25. On 5 x 5 the
  // origin maps to (0, 0), where the 6 x 6 offsets would give (3, -4).
  const CellCase cases[] = {
      {{-3, 4}, 6, 6, {0, 0}},   {{2, 9}, 6, 6, {5, 5}},      {{0.5f, 6.5f}, 3, 1, {2, 0}},
      {{-1.5f, 6.5f}, 3, 1, {0, 0}}, {{1, 6.5f}, 4, 1, {3, 0}}, {{-4, 3}, 8, 8, {0, 0}},
      {{3, 10}, 8, 8, {7, 7}},   {{0, 0}, 5, 5, {0, 0}},      {{0.25f, 6}, 6, 6, {3.25f, 2}},
  };
  for (const CellCase& c : cases) {
    Vector2 got = Grid::GetGridPosition(c.world, c.columns, c.rows);
    EXPECT_EQ(got.x, c.cell.x) << c.world.x << "," << c.world.y << " on " << c.columns << "x" << c.rows;
    EXPECT_EQ(got.y, c.cell.y) << c.world.x << "," << c.world.y << " on " << c.columns << "x" << c.rows;
  }
}

TEST(GridHalfSnap, RoundsToHalvesWithTiesToEven) {
  // Doubling, rounding and halving explain the table: 0.25 becomes 0.5, a tie that goes to the
  // even 0, while 0.75 becomes 1.5, rounds to 2 and ends as 1.
  const std::pair<float, float> cases[] = {{0.25f, 0.0f}, {0.75f, 1.0f}, {1.3f, 1.5f}, {-0.25f, 0.0f}, {1.1f, 1.0f}};
  for (auto [in, out] : cases) EXPECT_EQ(Grid::HalfSnap(Vector3(in, in, in)).x, out) << in;
}

TEST(GridOccupancy, BigAndSmallPlacesAreTrackedApart) {
  Board board;
  board.Step();
  board.Place(Kind::Big, Colour::Red, 0, 0);
  board.Place(Kind::Small, Colour::Blue, 0, 0);
  board.Place(Kind::Small, Colour::Green, 1, 0);
  board.Settle();
  const Grid& g = *board.grid;
  Vector3 both = board.Cell(0, 0), smallOnly = board.Cell(1, 0);
  EXPECT_TRUE(Grid::Contains(g.bigOccupiedPositions, both));
  EXPECT_TRUE(Grid::Contains(g.smallOccupiedPositions, both));
  EXPECT_FALSE(Grid::Contains(g.bigAvailablePositions, both));
  EXPECT_FALSE(Grid::Contains(g.smallAvailablePositions, both));
  EXPECT_TRUE(Grid::Contains(g.bigAvailablePositions, smallOnly));
  EXPECT_FALSE(Grid::Contains(g.smallAvailablePositions, smallOnly));
  EXPECT_EQ(g.bigOccupiedPositions.size(), 1u);
  EXPECT_EQ(g.smallOccupiedPositions.size(), 2u);
  // Of 36 cells, one big place and two small places are taken, leaving 35 and 34.
  EXPECT_EQ(g.bigAvailablePositions.size(), 35u);
  EXPECT_EQ(g.smallAvailablePositions.size(), 34u);
}

TEST(GridOccupancy, WaitingRingsOverTheBoardOccupyNothing) {
  Board board;
  board.Step();
  Ring* r = board.Place(Kind::Big, Colour::Red, 2, 2);
  board.Settle();
  // Ring and first child both go back to the waiting tag. The ring keeps its position over the
  // cell, so the tags alone free the place.
  r->gameObject().SetTag(RingTags::BigRing);
  r->transform().GetChild(0)->gameObject().SetTag(RingTags::BigRing);
  board.grid->CheckAvailablePositions();
  EXPECT_TRUE(board.grid->bigOccupiedPositions.empty());
  EXPECT_EQ(board.grid->bigAvailablePositions.size(), 36u);
}

TEST(GridOccupancy, ScanSnapsAnOffCentreRingOntoItsCell) {
  Board board;
  board.Step();
  Ring* r = board.Place(Kind::Big, Colour::Red, 4, 2);  // cell centre (1, 6, -1)
  board.Settle();
  r->transform().SetPosition(Vector3(1.1f, 5.9f, -1.0f));
  // The scan also moves rings: 1.1 snaps to 1.0 and 5.9 to 6.0, so the stored position equals the
  // cell centre exactly.
  board.grid->CheckAvailablePositions();
  EXPECT_TRUE(Vector3::ExactlyEqual(r->transform().position(), Vector3(1.0f, 6.0f, -1.0f)));
  EXPECT_TRUE(Grid::Contains(board.grid->bigOccupiedPositions, Vector3(1, 6, -1)));
}

TEST(GridOccupancy, TheRingBeingDestroyedIsNotCounted) {
  Board board;
  board.Step();
  Ring* doomed = board.Place(Kind::Big, Colour::Red, 0, 0);
  board.Place(Kind::Small, Colour::Red, 3, 3);
  board.Settle();
  // 99 can't be a real count on this board, so a callback that never ran would fail the checks
  // below.
  size_t bigSeen = 99, smallSeen = 99;
  doomed->OnRingDestroyed.Subscribe([&] {
    bigSeen = board.grid->bigOccupiedPositions.size();
    smallSeen = board.grid->smallOccupiedPositions.size();
  });
  engine::Object::Destroy(&doomed->gameObject());
  board.Step();
  EXPECT_EQ(bigSeen, 0u);
  EXPECT_EQ(smallSeen, 1u);
}

}  // namespace

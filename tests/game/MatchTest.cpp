/*
 * Checks which rings a match pass removes and what a removed ring pays. The match table places
 * coloured rings on a board, runs the pass once and compares every ring with its expected fate.
 * The payout tests skip matching and destroy rings directly, then read the colour tallies, the
 * objectives and the score. Rings are settled before they are matched or destroyed, and a Step
 * follows each Destroy so that it takes effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/Settings.h"
#include "game/puzzle/PointsManager.h"
#include "tests/game/BoardFixture.h"

using game_test::Board;
using game_test::Colour;
using game_test::Kind;
using Larkspur::Objective::LevelObjective;
using Larkspur::Objective::ObjectiveEnum;
using Larkspur::Objective::ObjectiveManager;

namespace {

struct Placed {
  Kind kind;
  Colour colour;
  int column;
  int row;
  bool removed;
};

struct MatchCase {
  std::string name;
  std::vector<Placed> rings;
};

// GoogleTest puts this text into the test's name, so case names must be unique and free of spaces.
std::string CaseName(const ::testing::TestParamInfo<MatchCase>& info) { return info.param.name; }

class MatchCases : public ::testing::TestWithParam<MatchCase> {};

// Each board is placed on a 6 x 6 board, the match pass runs once, and every ring must
// be gone (removed) or still standing afterwards.
TEST_P(MatchCases, RemovesExactlyTheStraightRuns) {
  Board board;
  board.Step();
  // A Ref tests false once its ring is destroyed, which a raw pointer could not show.
  std::vector<engine::Ref<Ring>> rings;
  for (const Placed& p : GetParam().rings) rings.emplace_back(board.Place(p.kind, p.colour, p.column, p.row));
  board.Settle();
  board.matchDetector->CheckForMatches();
  board.StepSeconds(0.5f);
  for (size_t i = 0; i < rings.size(); ++i) {
    const Placed& p = GetParam().rings[i];
    EXPECT_EQ(!rings[i], p.removed) << "ring " << i << " at (" << p.column << ", " << p.row << ")";
  }
}

constexpr Kind B = Kind::Big;
constexpr Kind S = Kind::Small;
constexpr Colour R = Colour::Red;
constexpr Colour U = Colour::Blue;

// A run counts cells in a straight line, not rings, so three reds on two cells stay. Big and small
// rings of one colour can share a run: in SharedCellOtherColour the small red in column 1 joins
// the big reds on both sides, and the big blue in the same cell stays. In LShape the ring at (2,
// 1) has only two cells in its column and survives, while in RowOfFourAndColumnOfThree the corner
// (3, 0) serves both runs.
INSTANTIATE_TEST_SUITE_P(
    Board, MatchCases,
    ::testing::Values(
        MatchCase{"ThreeInARow", {{B, R, 0, 2, true}, {B, R, 1, 2, true}, {B, R, 2, 2, true}}},
        MatchCase{"TwoInARow", {{B, R, 0, 2, false}, {B, R, 1, 2, false}}},
        MatchCase{"BigAndSmallMix", {{B, R, 0, 0, true}, {B, R, 1, 0, true}, {S, R, 2, 0, true}}},
        MatchCase{"SharedCellOtherColour",
                  {{B, R, 0, 0, true}, {B, R, 2, 0, true}, {B, U, 1, 0, false}, {S, R, 1, 0, true}}},
        MatchCase{"Diagonal", {{B, R, 0, 0, false}, {B, R, 1, 1, false}, {B, R, 2, 2, false}}},
        MatchCase{"LShape", {{B, R, 0, 0, true}, {B, R, 1, 0, true}, {B, R, 2, 0, true}, {B, R, 2, 1, false}}},
        MatchCase{"RowOfFourAndColumnOfThree",
                  {{B, R, 0, 0, true}, {B, R, 1, 0, true}, {B, R, 2, 0, true}, {B, R, 3, 0, true},
                   {B, R, 3, 1, true}, {B, R, 3, 2, true}}},
        MatchCase{"TwoCellsThreeRings", {{B, R, 0, 0, false}, {S, R, 0, 0, false}, {B, R, 1, 0, false}}},
        MatchCase{"ColumnOfThree", {{S, U, 5, 3, true}, {S, U, 5, 4, true}, {B, U, 5, 5, true}}},
        MatchCase{"OtherColourBreaksTheRun",
                  {{B, R, 0, 4, false}, {B, R, 1, 4, false}, {B, U, 2, 4, false}, {B, R, 3, 4, false}}}),
    CaseName);

TEST(RingPayout, RemovingAPlacedBlueRingPaysEveryTally) {
  Board board;
  board.Step();
  auto blue = std::make_shared<LevelObjective>(ObjectiveEnum::CollectBlue, 10);
  auto score = std::make_shared<LevelObjective>(ObjectiveEnum::Score, 1000);
  // Both objectives are registered before the ring goes, because the payout is what advances them:
  // the colour objective by 1 ring, the score objective by 100 points.
  ObjectiveManager::AddObjective(blue);
  ObjectiveManager::AddObjective(score);
  Ring* ring = board.Place(Kind::Big, Colour::Blue, 1, 1);
  board.Settle();
  engine::Object::Destroy(&ring->gameObject());
  board.Step();
  EXPECT_EQ(board.points->numberOfBlueTilesDestroyed, 1);
  EXPECT_EQ(board.points->numberOfRedTilesDestroyed, 0);
  EXPECT_EQ(board.points->numberOfGreenTilesDestroyed, 0);
  EXPECT_EQ(blue->CurrentAmount(), 1);
  EXPECT_EQ(score->CurrentAmount(), 100);
  EXPECT_EQ(ScoreManager::Score(), 100);
  EXPECT_TRUE(board.grid->bigOccupiedPositions.empty());
}

TEST(RingPayout, UnplacedAndOtherColouredRingsPayNothing) {
  Board board;
  board.Step();
  Ring* orange = board.Place(Kind::Big, Colour::Orange, 0, 0);
  Ring* waiting = board.Place(Kind::Small, Colour::Red, 1, 0);
  board.Settle();
  // Place gives the ring a placed tag, so it is set back to waiting here. The orange ring stays
  // placed and shows that its colour alone earns nothing.
  waiting->gameObject().SetTag("Small Ring");
  engine::Object::Destroy(&orange->gameObject());
  engine::Object::Destroy(&waiting->gameObject());
  board.Step();
  EXPECT_EQ(board.points->numberOfRedTilesDestroyed + board.points->numberOfBlueTilesDestroyed +
                board.points->numberOfGreenTilesDestroyed,
            0);
  EXPECT_EQ(ScoreManager::Score(), 0);
}

TEST(RingPayout, SceneUnloadPaysNothing) {
  Board board;
  board.Step();
  board.Place(Kind::Big, Colour::Red, 0, 0);
  board.Place(Kind::Big, Colour::Green, 1, 0);
  board.Settle();
  // Any payout would raise the score above the stored high score of 0 and persist it.
  board.world.scenes().AddScene("Empty", [](engine::Scene, std::string&) { return true; });
  // Both rings have colours that would pay if destroyed during play. The stored high score is read
  // afterwards because it outlasts the unloaded scene.
  ASSERT_TRUE(board.world.scenes().LoadNow(0));
  board.Step();
  EXPECT_TRUE(engine::Object::FindObjectsOfType<Ring>().empty());
  EXPECT_EQ(engine::Settings::GetInt(ScoreManager::HighScoreKey, 0), 0);
}

TEST(PointsManagerDebug, LogsTheTallies) {
  Board board;
  board.Step();
  // The tallies are set directly, without any rings; the logged total is their sum, 3 + 0 + 6 = 9.
  board.points->numberOfRedTilesDestroyed = 3;
  board.points->numberOfBlueTilesDestroyed = 6;
  board.points->DebugTheScore();
  EXPECT_TRUE(board.world.Logged("Red = 3, Green = 0, Blue = 6, Total Score = 9"));
}

}  // namespace

/*
 * Checks how waiting pieces are generated, judged, replaced and laid out in slots, and plays the
 * two tutorial boards through to an empty board. Pieces come either from the generator, which
 * works from named shapes, or from MakePiece, which puts ring templates under the waiting parent.
 * The level picks the start: level 3 brings three pieces, level 0 leaves the waiting area empty,
 * and levels 1 and 2 set up tutorial rings. Hand-made pieces get a Step before they are coloured,
 * judged or moved.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/puzzle/RingTags.h"
#include "tests/game/BoardFixture.h"

using engine::GameObject;
using engine::Vector3;
using game_test::Board;
using game_test::Colour;
using game_test::Kind;

namespace {

Board::Options WithShapes(std::vector<std::pair<std::string, std::vector<Vector3>>> shapes, int level = 3) {
  Board::Options o;
  o.level = level;
  o.withGenerator = true;
  o.shapes = std::move(shapes);
  return o;
}

std::vector<GameObject*> Waiting(Board& board) {
  std::vector<GameObject*> out;
  for (engine::Transform* t : board.waiting->transform().children()) {
    // Destroy is deferred, so a discarded piece can still be a child of the waiting parent and has
    // to be filtered out.
    if (!t->gameObject().IsDestroyPending()) out.push_back(&t->gameObject());
  }
  return out;
}

// A waiting piece made by hand: one ring per entry at its local cell.
GameObject* MakePiece(Board& board, const std::vector<std::pair<Kind, Vector3>>& cells) {
  GameObject* group = engine::Object::Instantiate(*engine::TemplateRef(Board::RingParentPath).get(),
                                                  &board.waiting->transform(), true);
  // Rings are added in list order, and the colour helper below hands out colours by ring index, so
  // a test's two lists must run in the same order.
  for (auto& [kind, cell] : cells) {
    GameObject* prefab = engine::TemplateRef(kind == Kind::Big ? Board::BigRingPath : Board::SmallRingPath).get();
    engine::Object::Instantiate(*prefab, cell, engine::Quaternion::identity(), &group->transform());
  }
  return group;
}

// Surplus rings or colours are ignored. From here on a bare Colour names this function, so the
// enum type needs its namespace, while Colour::Red still works because lookup before :: skips
// functions.
void Colour(Board& board, GameObject& group, const std::vector<game_test::Colour>& colours) {
  auto rings = group.GetComponentsInChildren<Ring>(true);
  for (size_t i = 0; i < rings.size() && i < colours.size(); ++i) {
    rings[i]->SetRingMaterial(engine::AssetRef<engine::Material>(Board::MaterialPath(colours[i])));
  }
  (void)board;
}

TEST(Generation, OneCellPiecesHoldABigASmallOrBothRings) {
  Board board(WithShapes({{"Single", {{0, 0, 0}}}}));
  board.Step();  // the grid asks for three pieces
  board.StepSeconds(0.2f);
  auto pieces = Waiting(board);
  ASSERT_EQ(pieces.size(), 3u);
  for (GameObject* piece : pieces) {
    auto rings = piece->GetComponentsInChildren<Ring>(true);
    ASSERT_TRUE(rings.size() == 1 || rings.size() == 2);
    // Two rings may share the cell only as one big and one small, with the big one first.
    if (rings.size() == 2) {
      EXPECT_TRUE(rings[0]->CompareTag(RingTags::BigRing));
      EXPECT_TRUE(rings[1]->CompareTag(RingTags::SmallRing));
      EXPECT_TRUE(Vector3::ExactlyEqual(rings[0]->transform().localPosition(), rings[1]->transform().localPosition()));
    }
  }
}

TEST(Generation, ThreeRingsOfOneColourAreReplaced) {
  Board board(WithShapes({{"Single", {{0, 0, 0}}}}, 0));
  board.Step();
  // The bad piece has three red rings on two cells, while the good one has six rings but just two
  // of each colour. Level 0 adds no pieces of its own, so the final count of 2 shows that one
  // replacement was made.
  GameObject* bad = MakePiece(board, {{Kind::Big, {0, 0, 0}}, {Kind::Small, {0, 0, 0}}, {Kind::Big, {1, 0, 0}}});
  GameObject* good = MakePiece(board, {{Kind::Big, {0, 0, 0}},
                                       {Kind::Small, {0, 0, 0}},
                                       {Kind::Big, {1, 0, 0}},
                                       {Kind::Small, {1, 0, 0}},
                                       {Kind::Big, {2, 0, 0}},
                                       {Kind::Small, {2, 0, 0}}});
  board.Step();  // the rings' first frame draws random colours; set them after it
  Colour(board, *bad, {Colour::Red, Colour::Red, Colour::Red});
  Colour(board, *good, {Colour::Red, Colour::Red, Colour::Blue, Colour::Blue, Colour::Green, Colour::Green});
  board.grid->CheckAvailablePositions();
  board.generator->DoesGeneratedRingHave3Matches(good);
  board.generator->DoesGeneratedRingHave3Matches(bad);
  EXPECT_FALSE(good->IsDestroyPending());
  EXPECT_TRUE(bad->IsDestroyPending());
  EXPECT_EQ(Waiting(board).size(), 2u);  // the good piece and the replacement
}

TEST(Generation, OnlyPiecesThatFitSomewhereAreOffered) {
  Board board(WithShapes({{"Single", {{0, 0, 0}}}}, 0));
  board.Step();
  // Fills the big place of all 36 cells and leaves the small places free, so the same board
  // refuses a big ring and takes two small ones.
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) board.Place(Kind::Big, Colour::Orange, x, y);
  }
  board.Settle();
  GameObject* big = MakePiece(board, {{Kind::Big, {0, 0, 0}}});
  GameObject* smalls = MakePiece(board, {{Kind::Small, {0, 0, 0}}, {Kind::Small, {0, 1, 0}}});
  board.Step();
  EXPECT_FALSE(board.generator->CheckIfRingFits(*big));
  EXPECT_TRUE(board.generator->CheckIfRingFits(*smalls));
}

TEST(Generation, APieceFitsOnlyWhereEveryRingFindsItsPlace) {
  Board board(WithShapes({}, 0));
  board.Step();
  // Leave one free big place at (5, 5): a vertical domino of big rings cannot fit anywhere.
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      if (x != 5 || y != 5) board.Place(Kind::Big, Colour::Orange, x, y);
    }
  }
  board.Settle();
  GameObject* single = MakePiece(board, {{Kind::Big, {0, 0, 0}}});
  // The second ring sits one row up. With the lower ring on (5, 5) the upper one leaves the board,
  // and with the upper ring there the lower one meets the taken (5, 4).
  GameObject* domino = MakePiece(board, {{Kind::Big, {0, 0, 0}}, {Kind::Big, {0, 1, 0}}});
  board.Step();
  EXPECT_TRUE(board.generator->CheckIfRingFits(*single));
  EXPECT_FALSE(board.generator->CheckIfRingFits(*domino));
}

TEST(Generation, ABoardWithNoRoomEndsReplacementAfterABound) {
  Board board(WithShapes({{"Single", {{0, 0, 0}}}}, 3));
  board.Step();
  // Clears the three pieces of the first step, so the one counted below comes from GenerateRing.
  // Destruction is deferred, so the child list does not change while it is walked.
  for (engine::Transform* t : board.waiting->transform().children()) engine::Object::Destroy(&t->gameObject());
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      board.Place(Kind::Big, Colour::Orange, x, y);
      board.Place(Kind::Small, Colour::Orange, x, y);
    }
  }
  board.Settle();
  // Both places are taken in every cell, so no candidate can fit. The retries must end with one
  // piece offered and a log entry.
  board.generator->GenerateRing(1);
  board.StepSeconds(2.0f);
  EXPECT_EQ(Waiting(board).size(), 1u);
  EXPECT_TRUE(board.world.Logged("no piece fits the board"));
  // Nothing keeps generating once the piece is offered.
  int before = static_cast<int>(engine::Object::FindObjectsOfType<Ring>().size());
  board.StepSeconds(0.5f);
  EXPECT_EQ(static_cast<int>(engine::Object::FindObjectsOfType<Ring>().size()), before);
}

TEST(SlotLayout, PiecesGoHalfABoardApartFromTheFirstSlot) {
  Board board(WithShapes({}, 0));
  board.Step();
  GameObject* a = MakePiece(board, {{Kind::Big, {0, 0, 0}}});
  GameObject* b = MakePiece(board, {{Kind::Big, {0, 0, 0}}, {Kind::Big, {1, 0, 0}}});
  GameObject* c = MakePiece(board, {{Kind::Big, {0, 0, 0}}, {Kind::Big, {0, 1, 0}}, {Kind::Big, {0, 2, 0}}});
  board.Step();
  board.generator->MoveRings();
  board.StepSeconds(0.6f);
  // Slots lie half the 6-wide board apart: 0, 3 and 6 from slot 1. Each piece is also pulled back
  // by its scaled centre. Two cells across have their centre at 0.5, and 0.5 * 0.6 = 0.3, the same
  // as 0.5 - 0.2. Three cells up give 1 * 0.6 = 0.6, the same as 1 - 0.4.
  Vector3 s = board.slot1->transform().position();
  EXPECT_NEAR(a->transform().position().x, s.x, 1e-4f);
  EXPECT_NEAR(a->transform().position().y, s.y, 1e-4f);
  // Two cells across: -0.5 for the centre, +0.2 for the 60 % scale.
  EXPECT_NEAR(b->transform().position().x, s.x + 3.0f - 0.5f + 0.2f, 1e-4f);
  EXPECT_NEAR(b->transform().position().y, s.y, 1e-4f);
  EXPECT_NEAR(c->transform().position().x, s.x + 6.0f, 1e-4f);
  EXPECT_NEAR(c->transform().position().y, s.y - 1.0f + 0.4f, 1e-4f);
  EXPECT_NEAR(a->transform().localScale().x, 0.6f, 1e-4f);
  // Dimensions count unscaled cells, so the 0.6 scale does not shrink the 3.
  EXPECT_EQ(board.generator->GetRingDimensions(*c).y, 3.0f);
}

// Drops a tutorial ring on a cell the way a placement does.
void Drop(Board& board, Ring& ring, int column) {
  Vector3 cell = board.Cell(column, 0);
  ring.transform().SetPosition(cell);
  // Picked before either SetTag call, because CompareTag reads the tag that is about to be
  // replaced.
  const char* tag = ring.CompareTag(RingTags::BigRing) ? RingTags::BigRingPlaced : RingTags::SmallRingPlaced;
  ring.gameObject().SetTag(tag);
  ring.transform().GetChild(0)->gameObject().SetTag(tag);
}

// Occupancy is rescanned first so that it includes the dropped rings when matching starts; the
// half second afterwards lets the removal finish.
void Resolve(Board& board) {
  board.grid->CheckAvailablePositions();
  board.matchDetector->CheckForMatches();
  board.StepSeconds(0.5f);
}

// Preset board rings carry placed tags, so the two waiting tags pick out the player's rings. The
// order is that of FindObjectsOfType, and the level 2 test relies on it: small red, big blue,
// small blue.
std::vector<Ring*> PlayerRings(Board&) {
  std::vector<Ring*> out;
  for (Ring* r : engine::Object::FindObjectsOfType<Ring>()) {
    if (r->CompareTag(RingTags::BigRing) || r->CompareTag(RingTags::SmallRing)) out.push_back(r);
  }
  return out;
}

TEST(TutorialBoards, LevelOneIsSolvedOnTheMiddleCell) {
  Board board(WithShapes({}, 1));
  int announced = 0;
  // Subscribed before the first Step, because the event is raised during it.
  board.generator->OnGenerateTutorialRings.Subscribe([&] { ++announced; });
  board.Step();
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(board.grid->bigOccupiedPositions.size(), 2u);
  board.StepSeconds(0.6f);
  auto mine = PlayerRings(board);
  ASSERT_EQ(mine.size(), 1u);
  Vector3 s3 = board.slot3->transform().position();
  EXPECT_NEAR(mine[0]->transform().position().x, s3.x, 1e-4f);
  EXPECT_TRUE(Vector3::ExactlyEqual(mine[0]->transform().GetChild(0)->localScale(), Vector3(2, 2, 0.1f)));
  EXPECT_TRUE(mine[0]->color() == board.Material(Colour::Red).color());
  // Column 1 is the gap between the two preset rings, so this drop completes a run of three.
  Drop(board, *mine[0], 1);
  Resolve(board);
  EXPECT_TRUE(board.grid->bigOccupiedPositions.empty());
  EXPECT_TRUE(engine::Object::FindObjectsOfType<Ring>().empty());
}

TEST(TutorialBoards, LevelTwoIsSolvedWithTwoDrops) {
  Board board(WithShapes({}, 2));
  board.Step();
  EXPECT_EQ(board.grid->bigOccupiedPositions.size(), 3u);
  EXPECT_EQ(board.grid->smallOccupiedPositions.size(), 3u);
  board.StepSeconds(0.6f);
  auto mine = PlayerRings(board);
  ASSERT_EQ(mine.size(), 3u);
  Ring* smallRed = mine[0];
  Drop(board, *smallRed, 2);  // x = 0: a red run of four cells
  Resolve(board);
  // Six preset rings and the drop make seven; five red ones go and two big ones stay. Those two
  // and the last two drops make the four blue rings that empty the board.
  EXPECT_EQ(board.points->numberOfRedTilesDestroyed, 5);
  EXPECT_EQ(board.grid->bigOccupiedPositions.size(), 2u);
  Drop(board, *mine[1], 1);  // big blue at x = -1
  Drop(board, *mine[2], 2);  // small blue at x = 0
  Resolve(board);
  EXPECT_EQ(board.points->numberOfBlueTilesDestroyed, 4);
  EXPECT_TRUE(board.grid->bigOccupiedPositions.empty());
  EXPECT_TRUE(board.grid->smallOccupiedPositions.empty());
}

}  // namespace

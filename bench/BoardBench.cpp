// One full board pass on an 8 x 8 board half full — occupancy scan, match pass and one
// piece generation with its validation — on the real board (physics queries at the cell
// centres) and on a plain-array model of the same rules, in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "game/puzzle/RingTags.h"
#include "tests/game/BoardFixture.h"

using engine::Vector3;
using game_test::Board;
using game_test::Colour;
using game_test::Kind;

namespace {

// Colour of the ring at a cell: (x + 2y) mod 3 never repeats along a row or a column, so
// the pass finds no line and the board stays the same from one iteration to the next.
Colour CellColour(int x, int y) {
  switch ((x + 2 * y) % 3) {
    case 0: return Colour::Red;
    case 1: return Colour::Blue;
    default: return Colour::Green;
  }
}

bool HalfFull(int x, int y) { return (x + y) % 2 == 0; }

void BM_BoardPass(benchmark::State& state) {
  Board::Options options;
  options.level = 0;
  options.groundScale = Vector3(8, 8, 1);
  options.withGenerator = true;
  options.shapes = {{"Single", {{0, 0, 0}}}, {"Domino", {{0, 0, 0}, {1, 0, 0}}},
                    {"Tromino", {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}},
                    {"L", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
                    {"Square", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}}};
  Board board(options);
  board.Step();
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 8; ++y) {
      if (HalfFull(x, y)) board.Place(Kind::Big, CellColour(x, y), x, y);
      if (HalfFull(x, y) && y % 4 == 0) board.Place(Kind::Small, CellColour(x, y), x, y);
    }
  }
  board.Settle();
  for (auto _ : state) {
    board.grid->CheckAvailablePositions();
    board.matchDetector->CheckForMatches();
    board.generator->GenerateRing(1);
    engine::Transform& waiting = board.waiting->transform();
    engine::GameObject& piece = waiting.GetChild(waiting.childCount() - 1)->gameObject();
    board.generator->DoesGeneratedRingHave3Matches(&piece);
    benchmark::DoNotOptimize(board.grid->bigAvailablePositions.size());
    board.generator->StopAllCoroutines();
    board.matchDetector->StopAllCoroutines();
    for (engine::Transform* t : std::vector<engine::Transform*>(waiting.children())) {
      engine::Object::DestroyImmediate(&t->gameObject());
    }
  }
}
BENCHMARK(BM_BoardPass)->Unit(benchmark::kMicrosecond);

// The same rules on plain arrays: colour 0 = empty, 1..3 = red, blue, green.
struct ArrayBoard {
  static constexpr int N = 8;
  std::array<std::array<std::array<int, 2>, N>, N> cell{};  // [x][y][big=0/small=1]
  std::vector<int> bigFree, smallFree;                      // x * N + y
  std::mt19937 random{12345u};

  void Scan() {
    bigFree.clear();
    smallFree.clear();
    for (int x = 0; x < N; ++x) {
      for (int y = 0; y < N; ++y) {
        if (!cell[x][y][0]) bigFree.push_back(x * N + y);
        if (!cell[x][y][1]) smallFree.push_back(x * N + y);
      }
    }
  }

  bool SameColourAt(int x, int y, int colour) const {
    return x >= 0 && y >= 0 && x < N && y < N && (cell[x][y][0] == colour || cell[x][y][1] == colour);
  }

  // Flood fill of one colour group from (x, y), then the straight runs of three cells.
  int MatchFrom(int sx, int sy, int colour) {
    std::array<std::array<bool, N>, N> inGroup{};
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    inGroup[sx][sy] = true;
    while (!stack.empty()) {
      auto [x, y] = stack.back();
      stack.pop_back();
      const int dx[] = {0, 0, -1, 1}, dy[] = {1, -1, 0, 0};
      for (int k = 0; k < 4; ++k) {
        int nx = x + dx[k], ny = y + dy[k];
        if (SameColourAt(nx, ny, colour) && !inGroup[nx][ny]) {
          inGroup[nx][ny] = true;
          stack.emplace_back(nx, ny);
        }
      }
    }
    int removed = 0;
    for (int line = 0; line < 2; ++line) {
      for (int a = 0; a < N; ++a) {
        int run = 0;
        for (int b = 0; b < N; ++b) {
          bool in = line == 0 ? inGroup[b][a] : inGroup[a][b];
          run = in ? run + 1 : 0;
          if (run >= 3) ++removed;
        }
      }
    }
    return removed;
  }

  int MatchPass() {
    int removed = 0;
    for (int x = 0; x < N; ++x) {
      for (int y = 0; y < N; ++y) {
        for (int k = 0; k < 2; ++k) {
          if (cell[x][y][k]) removed += MatchFrom(x, y, cell[x][y][k]);
        }
      }
    }
    return removed;
  }

  bool Fits(const std::vector<std::array<int, 3>>& piece) const {
    for (int gx = 0; gx < N; ++gx) {
      for (int gy = 0; gy < N; ++gy) {
        bool ok = true;
        for (auto& r : piece) {
          int x = gx + r[0], y = gy + r[1];
          ok = ok && x < N && y < N && !cell[x][y][r[2]];
        }
        if (ok) return true;
      }
    }
    return false;
  }

  // A random shape, random kinds and colours; redrawn until valid, as the generator does.
  int Generate(const std::vector<std::vector<std::pair<int, int>>>& shapes) {
    for (int tries = 1;; ++tries) {
      const auto& shape = shapes[random() % shapes.size()];
      std::vector<std::array<int, 3>> piece;
      std::array<int, 4> counts{};
      for (auto [x, y] : shape) {
        int kind = static_cast<int>(random() % 3) + 1;
        if (kind != 2) piece.push_back({x, y, 0});
        if (kind != 1) piece.push_back({x, y, 1});
      }
      for (size_t i = 0; i < piece.size(); ++i) ++counts[random() % 3 + 1];
      bool repeated = counts[1] >= 3 || counts[2] >= 3 || counts[3] >= 3;
      if ((Fits(piece) && !repeated) || tries >= 12) return tries;
    }
  }
};

void BM_ArrayBoardPass(benchmark::State& state) {
  ArrayBoard board;
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 8; ++y) {
      int colour = static_cast<int>(CellColour(x, y)) + 1;
      if (HalfFull(x, y)) board.cell[x][y][0] = colour;
      if (HalfFull(x, y) && y % 4 == 0) board.cell[x][y][1] = colour;
    }
  }
  const std::vector<std::vector<std::pair<int, int>>> shapes = {
      {{0, 0}}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}, {0, 2}}, {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
  for (auto _ : state) {
    board.Scan();
    benchmark::DoNotOptimize(board.MatchPass());
    board.Scan();
    benchmark::DoNotOptimize(board.Generate(shapes));
  }
}
BENCHMARK(BM_ArrayBoardPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

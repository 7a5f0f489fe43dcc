/*
 * Works out a column count, then places the children in equal cells as one block aligned inside
 * the padding. A short last row starts at the block's left edge.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflector.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Reflect(Reflector<GridLayoutGroup>& r) {
  r.template Base<LayoutGroup>();
  r.Field("cellSize", &GridLayoutGroup::cellSize_);
  r.Field("spacing", &GridLayoutGroup::spacing_);
  r.Field("constraint", &GridLayoutGroup::constraint_);
  r.Field("constraintCount", &GridLayoutGroup::constraintCount_);
}

int GridLayoutGroup::ColumnCount() const {
  int n = static_cast<int>(LayoutChildren().size());
  int count = std::max(1, constraintCount_);
  if (constraint_ == Constraint::FixedColumnCount) return count;
  // Rounds up so that every child gets a cell: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
  if (constraint_ == Constraint::FixedRowCount) return std::max(1, (n + count - 1) / count);
  float width = InnerSize().x;
  float step = cellSize_.x + spacing_.x;
  // A row has one gap fewer than cells, so one spacing is added to the width: 320 wide with cells
  // of 100 and spacing 10 gives 330 / 110 = 3. The small extra absorbs rounding error.
  int fit = step > 0.0f ? static_cast<int>(std::floor((width + spacing_.x + 0.001f) / step)) : 1;
  return std::clamp(fit, 1, std::max(1, n));
}

void GridLayoutGroup::SetLayout() {
  std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  int n = static_cast<int>(children.size());
  // Unused columns would widen the block and shift its alignment.
  int columns = std::min(ColumnCount(), n);
  int rows = (n + columns - 1) / columns;
  Vector2 block(columns * cellSize_.x + (columns - 1) * spacing_.x, rows * cellSize_.y + (rows - 1) * spacing_.y);
  Vector2 start = AlignedStart(block);
  for (int i = 0; i < n; ++i) {
    int col = i % columns;
    int row = i / columns;
    Place(*children[static_cast<size_t>(i)], start.x + col * (cellSize_.x + spacing_.x),
          start.y + row * (cellSize_.y + spacing_.y), cellSize_.x, cellSize_.y);
  }
}

}  // namespace engine

#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places its children in cells of cellSize, row by row from the top-left, `spacing` apart.
// The column count follows the width (Flexible) or is fixed by a column or row count.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(const Vector2& value) { cellSize_ = value; }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(const Vector2& value) { spacing_ = value; }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint value) { constraint_ = value; }
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int value) { constraintCount_ = value < 1 ? 1 : value; }

  // Columns used for the current children and width.
  int ColumnCount() const;
  void SetLayout() override;

  static void Reflect(Reflector<GridLayoutGroup>& r);

 private:
  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_{0.0f, 0.0f};
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine

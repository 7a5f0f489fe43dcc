/*
 * Checks where horizontal and grid layout groups put their children inside a 500 x 200 group. The
 * tests set up a group, add children and run the layout, either directly through SetLayout or by
 * stepping a frame of the UI system. Results are read as world rects and converted to distances
 * from the group's top-left corner, which is the corner the expected numbers are counted from.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Child rects relative to the group's top-left corner: x right, y down.
Rect FromTopLeft(const RectTransform& group, const RectTransform& child) {
  Rect g = group.worldRect();
  Rect c = child.worldRect();
  // World y points up, so the distance down is the difference between the two top edges.
  return Rect(c.x - g.x, g.yMax() - c.yMax(), c.width, c.height);
}

class LayoutGroupTest : public ::testing::Test {
 protected:
  LayoutGroupTest() {
    canvas = testing::MakeCanvas();
    group = testing::MakeElement(*canvas, "Group", {500, 200});
  }
  std::vector<RectTransform*> Children(int n, Vector2 size) {
    std::vector<RectTransform*> out;
    // Children are created in index order, which is also the order in which the groups place them.
    for (int i = 0; i < n; ++i) out.push_back(testing::MakeElement(*group, "Child" + std::to_string(i), size));
    return out;
  }
  testing::World world;
  Canvas* canvas = nullptr;
  RectTransform* group = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalPlacesChildrenSideBySide) {
  struct Case {
    const char* name;
    TextAnchor alignment;
    float firstX, y;
  };
  // Three 100 x 50 children 10 apart: 320 wide; padding left 5, top 8 (inner 485 x 182).
  const Case cases[] = {{"upper left", TextAnchor::UpperLeft, 5, 8},
                        {"middle center", TextAnchor::MiddleCenter, 5 + (485 - 320) / 2.0f, 8 + 66},
                        {"lower right", TextAnchor::LowerRight, 5 + 485 - 320, 8 + 132}};
  auto* layout = group->gameObject().AddComponent<HorizontalLayoutGroup>();
  layout->SetSpacing(10);
  layout->SetPadding(RectOffset{5, 10, 8, 10});
  auto kids = Children(3, {100, 50});
  for (const Case& c : cases) {
    layout->SetChildAlignment(c.alignment);
    // Applies the layout at once, so no frame is needed before the rects are read.
    layout->SetLayout();
    for (int i = 0; i < 3; ++i) {
      Rect r = FromTopLeft(*group, *kids[static_cast<size_t>(i)]);
      // Each child starts its own width of 100 plus the spacing of 10 after the one before it.
      EXPECT_NEAR(r.x, c.firstX + 110.0f * i, 1e-3f) << c.name << " child " << i;
      EXPECT_NEAR(r.y, c.y, 1e-3f) << c.name;
      EXPECT_NEAR(r.width, 100, 1e-3f);
    }
  }
}

TEST_F(LayoutGroupTest, HorizontalSkipsInactiveChildrenAndCanShareTheWidth) {
  auto* layout = group->gameObject().AddComponent<HorizontalLayoutGroup>();
  auto kids = Children(3, {100, 50});
  kids[1]->gameObject().SetActive(false);
  layout->SetLayout();
  // The hidden child leaves no gap: the third one moves up to x = 100 instead of 200.
  EXPECT_NEAR(FromTopLeft(*group, *kids[2]).x, 100, 1e-3f);
  layout->SetChildControlWidth(true);
  layout->SetChildForceExpandWidth(true);
  layout->SetChildControlHeight(true);
  layout->SetChildForceExpandHeight(true);
  layout->SetSpacing(20);
  layout->SetLayout();
  Rect r = FromTopLeft(*group, *kids[2]);
  // Two active children share what the spacing leaves: (500 - 20) / 2 = 240. The second of them
  // then starts at 240 + 20 = 260.
  EXPECT_NEAR(r.width, 240, 1e-3f);
  EXPECT_NEAR(r.height, 200, 1e-3f);
  EXPECT_NEAR(r.x, 260, 1e-3f);
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheTopLeft) {
  struct Case {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    int columns;
  };
  // Four flexible columns take 4 * 110 + 3 * 10 = 470 of the 500 available, and a fifth would need
  // 590. With two fixed rows, five children need three columns, as 5 / 2 is rounded up.
  const Case cases[] = {{"flexible", GridLayoutGroup::Constraint::Flexible, 0, 4},
                        {"two columns", GridLayoutGroup::Constraint::FixedColumnCount, 2, 2},
                        {"two rows", GridLayoutGroup::Constraint::FixedRowCount, 2, 3}};
  auto* grid = group->gameObject().AddComponent<GridLayoutGroup>();
  grid->SetCellSize({110, 40});
  grid->SetSpacing({10, 5});
  auto kids = Children(5, {10, 10});
  for (const Case& c : cases) {
    grid->SetConstraint(c.constraint);
    // The flexible case has no count of its own, so it passes 1 as the smallest count used here.
    grid->SetConstraintCount(std::max(1, c.count));
    grid->SetLayout();
    EXPECT_EQ(grid->ColumnCount(), c.columns) << c.name;
    for (int i = 0; i < 5; ++i) {
      Rect r = FromTopLeft(*group, *kids[static_cast<size_t>(i)]);
      // The stride is cell plus spacing, 120 across and 45 down. With three columns child 4 is in
      // column 1 of row 1, at (120, 45).
      EXPECT_NEAR(r.x, (i % c.columns) * 120.0f, 1e-3f) << c.name << " child " << i;
      EXPECT_NEAR(r.y, (i / c.columns) * 45.0f, 1e-3f) << c.name << " child " << i;
      // The grid imposes its cell size on the children, which were created 10 wide.
      EXPECT_NEAR(r.width, 110, 1e-3f);
    }
  }
}

TEST_F(LayoutGroupTest, TheUiSystemLaysOutGroupsEveryFrame) {
  auto* grid = group->gameObject().AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100, 100});
  auto kids = Children(2, {10, 10});
  // SetLayout is never called in this test, so the positions can only come from the frame update.
  world.Step();
  EXPECT_NEAR(FromTopLeft(*group, *kids[1]).x, 100, 1e-3f);
  RectTransform* late = testing::MakeElement(*group, "Late", {1, 1});
  world.Step();
  // A child added after the first layout is picked up by the next frame without any notice to the
  // group, and takes the third cell.
  EXPECT_NEAR(FromTopLeft(*group, *late).x, 200, 1e-3f);
}

}  // namespace
}  // namespace engine

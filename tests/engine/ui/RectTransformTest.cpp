/*
 * Checks how anchors, pivot, offset and size become rectangles in screen pixels, and how a moved
 * transform is turned back into an anchored position. The tests build a canvas with MakeCanvas,
 * change its screen fit or hang elements on it, and compare the results with numbers worked out by
 * hand. Screen resolution is global state that the tests share, so the fixture resets it. Tests
 * that set no resolution count on a default screen whose centre is (540, 960) and whose canvas
 * scale is 1.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeElement;

class RectTransformTest : public ::testing::Test {
 protected:
  // The resolution is static and outlives the fixture, so a 540 x 960 screen left behind would
  // upset later tests that expect the default.
  void TearDown() override { Screen::Reset(); }
  testing::World world;
};

TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionToTheScreen) {
  struct Case {
    int width, height;
    float match;
    float scale;
  };
  // At 2160 x 1920 the width is twice the reference and the height equals it. Match 0 follows the
  // width (2), match 1 the height (1), and 0.5 gives the geometric mean, sqrt(2 * 1) = 1.414, not
  // the average 1.5.
  const Case cases[] = {
      {1080, 1920, 0.5f, 1.0f}, {540, 960, 0.5f, 0.5f}, {2160, 1920, 0.0f, 2.0f},
      {2160, 1920, 1.0f, 1.0f}, {2160, 1920, 0.5f, 1.41421356f},
  };
  Canvas* canvas = MakeCanvas();
  for (const Case& c : cases) {
    Screen::SetResolution(c.width, c.height);
    canvas->SetMatchWidthOrHeight(c.match);
    // No frame runs in this loop, so the canvas is refitted by hand before its scale and rect are
    // read.
    canvas->UpdateScreenFit();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
    Rect screen = canvas->rectTransform().worldRect();
    EXPECT_NEAR(screen.x, 0.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 0.0f, 1e-2f);
    EXPECT_NEAR(screen.width, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(screen.height, static_cast<float>(c.height), 1e-2f);
  }
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetPlaceTheRectInScreenPixels) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, size, anchored;
    Rect expected;  // screen pixels on a 540 x 960 screen (scale 0.5)
  };
  // Worked case "offset": the screen centre is (270, 480), the offset (100, -200) halves to (50,
  // -100), so the pivot lands on (320, 380). Half of the 100 x 50 pixel size is then taken off,
  // giving (270, 355). For "stretched" the size is added to the anchored span: (1080 - 100) * 0.5
  // = 490 wide.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {220, 455, 100, 50}},
      {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, -200}, {270, 355, 100, 50}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -40}, {430, 890, 100, 50}},
      {"bottom left pivot", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 10}, {5, 5, 100, 50}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {25, 50, 490, 860}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 160}, {0, 0}, {0, 880, 540, 80}},
  };
  Screen::SetResolution(540, 960);
  Canvas* canvas = MakeCanvas();
  for (const Case& c : cases) {
    RectTransform* rt = MakeElement(*canvas, c.name, c.size);
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchored);
    Rect r = rt->worldRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.name;
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << c.name;
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.name;
    // The rect is in pixels, but the anchored position must read back in canvas units, exactly as
    // it was set.
    EXPECT_EQ(rt->anchoredPosition(), c.anchored) << c.name;
  }
}

TEST_F(RectTransformTest, CornersFollowRotationAndScale) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeElement(*canvas, "Box", {100, 50});
  rt->transform().SetLocalScale(Vector3(2, 2, 1));
  auto corners = rt->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 440.0f, 1e-3f);  // bottom-left: 540 - 100
  EXPECT_NEAR(corners[2].y, 1010.0f, 1e-3f);  // top-right: 960 + 50
  // The scaled box is 200 x 100 around (540, 960). Turned by 90 degrees it spans x 490 to 590 and
  // y 860 to 1060, so both answers below are the reverse of the unrotated ones.
  rt->transform().SetLocalEulerAngles(Vector3(0, 0, 90));
  EXPECT_TRUE(rt->Contains(Vector2(540, 1050)));   // now tall: 100 high, 200 wide rotated
  EXPECT_FALSE(rt->Contains(Vector2(600, 960)));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeElement(*canvas, "Flyer", {50, 50});
  // With centre anchors and scale 1, the anchored position is the distance from the canvas centre:
  // (-440, -760).
  rt->transform().SetPosition(Vector3(100, 200, 0));  // screen pixels
  EXPECT_EQ(rt->anchoredPosition(), Vector2(100 - 540, 200 - 960));
  rt->SetAnchoredPosition(Vector2(10, 20));
  EXPECT_EQ(Vector2(rt->transform().position().x, rt->transform().position().y), Vector2(550, 980));
}

TEST_F(RectTransformTest, AnchoredPositionSurvivesAResizeOfTheParent) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeElement(*canvas, "Panel", {400, 400});
  RectTransform* corner = MakeElement(*panel, "Corner", {20, 20});
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetAnchoredPosition({-10, -10});
  // The corner's centre lies 10 left of the panel's right edge and its half width of 10 reaches
  // back to it, so its xMax equals the edge, 540 + 200.
  EXPECT_NEAR(corner->worldRect().xMax(), 540 + 200, 1e-3f);
  panel->SetSizeDelta({600, 400});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
  EXPECT_NEAR(corner->worldRect().xMax(), 540 + 300, 1e-3f);
  // A new screen size moves it through the canvas the same way.
  Screen::SetResolution(540, 960);
  // The layout pass refits the canvas to the new screen. At scale 0.5 the panel's half width of
  // 300 becomes 150 pixels, measured from the new centre, 270.
  UiSystem::Get()->UpdateLayout();
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
  EXPECT_NEAR(corner->worldRect().xMax(), 270 + 150, 1e-3f);
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsSetsTheRectSize) {
  Canvas* canvas = MakeCanvas();
  RectTransform* bar = MakeElement(*canvas, "Bar", {0, 0});
  bar->SetAnchorMin({0, 0});
  bar->SetAnchorMax({0.5f, 0});
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40);
  EXPECT_FLOAT_EQ(bar->rect().width, 300);
  EXPECT_FLOAT_EQ(bar->rect().height, 40);
  // The anchors span half of the 1080-unit canvas, 540, so a width of 300 has to be stored as a
  // delta of -240.
  EXPECT_FLOAT_EQ(bar->sizeDelta().x, 300 - 540);
}

}  // namespace
}  // namespace engine

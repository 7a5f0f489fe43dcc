/*
 * Checks the triangles that UI elements turn into, first from the plain geometry functions and
 * then from whole canvases. The geometry tests append vertices to a list and compare its area,
 * extents and texture coordinates with a 200 x 100 rect centred on the origin. The canvas test
 * builds two canvases in a test world and checks how their elements are ordered and split into
 * batches. Vertex counts are compared exactly, at six to a quad, so a change in how shapes are cut
 * up shows here even if the picture stays the same.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

const Rect kRect(-100, -50, 200, 100);
const Rect kUv(0, 0, 1, 1);

float MaxX(const std::vector<UiVertex>& v) {
  // The start value lies far below the coordinates used here and is what an empty list returns.
  float m = -1e9f;
  for (auto& p : v) m = std::max(m, p.position.x);
  return m;
}
float MinX(const std::vector<UiVertex>& v) {
  float m = 1e9f;
  for (auto& p : v) m = std::min(m, p.position.x);
  return m;
}

TEST(UiGeometryTest, FilledAreasFollowTheAmount) {
  struct Case {
    const char* name;
    FillMethod method;
    float amount;
    int origin;
    // Multiplied by 200 * 100 = 20000 below, so a quarter stands for 5000 square units.
    float area;  // fraction of the rect
  };
  // The radial amounts are whole quarters that start at the middle of a side. Each quarter is then
  // one 100 x 50 quadrant, so the area equals the amount although the rect isn't square.
  const Case cases[] = {
      {"horizontal quarter", FillMethod::Horizontal, 0.25f, 0, 0.25f},
      {"horizontal from right", FillMethod::Horizontal, 0.6f, 1, 0.6f},
      {"vertical half", FillMethod::Vertical, 0.5f, 0, 0.5f},
      {"radial quarter", FillMethod::Radial360, 0.25f, 0, 0.25f},
      {"radial half from top", FillMethod::Radial360, 0.5f, 2, 0.5f},
      {"radial three quarters", FillMethod::Radial360, 0.75f, 1, 0.75f},
      {"radial full", FillMethod::Radial360, 1.0f, 3, 1.0f},
      {"empty", FillMethod::Radial360, 0.0f, 0, 0.0f},
      {"over full clamps", FillMethod::Horizontal, 1.7f, 0, 1.0f},
  };
  for (const Case& c : cases) {
    std::vector<UiVertex> v;
    UiGeometry::Filled(kRect, kUv, c.method, c.amount, c.origin, true, v);
    // The output is a plain triangle list without shared vertices.
    EXPECT_EQ(v.size() % 3, 0u) << c.name;
    EXPECT_NEAR(UiGeometry::Area(v), c.area * kRect.width * kRect.height, 1.0f) << c.name;
  }
}

TEST(UiGeometryTest, HorizontalFillCutsPositionsAndUvsTogether) {
  std::vector<UiVertex> left;
  // The texture rect covers u from 0.5 to 1, like a sprite in the right half of a sheet. A quarter
  // fill ends at u = 0.5 + 0.25 * 0.5 = 0.625 and at x = -100 + 0.25 * 200 = -50.
  UiGeometry::Filled(kRect, Rect(0.5f, 0, 0.5f, 1), FillMethod::Horizontal, 0.25f, 0, true, left);
  EXPECT_FLOAT_EQ(MinX(left), -100);
  EXPECT_FLOAT_EQ(MaxX(left), -50);
  for (auto& p : left) EXPECT_LE(p.uv.x, 0.625f + 1e-6f);
  std::vector<UiVertex> right;
  UiGeometry::Filled(kRect, kUv, FillMethod::Horizontal, 0.25f, 1, true, right);
  // Origin 1 fills from the right, so the same quarter now starts at 100 - 50 = 50.
  EXPECT_FLOAT_EQ(MinX(right), 50);
}

TEST(UiGeometryTest, RadialFillSweepsFromItsOriginInItsDirection) {
  // A clockwise quarter from the bottom covers the bottom-left quadrant; counter-clockwise
  // the bottom-right one.
  std::vector<UiVertex> cw;
  UiGeometry::Filled(kRect, kUv, FillMethod::Radial360, 0.25f, 0, true, cw);
  // The small margin allows for rounding on the edge that runs along x = 0.
  EXPECT_LE(MaxX(cw), 0.001f);
  std::vector<UiVertex> ccw;
  UiGeometry::Filled(kRect, kUv, FillMethod::Radial360, 0.25f, 0, false, ccw);
  EXPECT_GE(MinX(ccw), -0.001f);
  for (auto& p : ccw) {
    // Texture coordinates must follow position linearly across the rect, or the picture would warp
    // as the fill changes: the centre (0, 0) maps to (0.5, 0.5).
    EXPECT_NEAR(p.uv.x, (p.position.x + 100) / 200, 1e-5f);
    EXPECT_NEAR(p.uv.y, (p.position.y + 50) / 100, 1e-5f);
  }
}

TEST(UiGeometryTest, NineSliceKeepsCornersAndShrinksThemWhenTooSmall) {
  std::vector<UiVertex> v;
  UiGeometry::Sliced(kRect, kUv, Vector4(20, 10, 20, 10), Vector4(0.1f, 0.1f, 0.1f, 0.1f), v);
  EXPECT_EQ(v.size(), 9u * 6u);
  EXPECT_NEAR(UiGeometry::Area(v), 200.0f * 100.0f, 0.5f);
  bool cornerFound = false;
  // The inner corner lies one border in from the outer one, at (-100 + 20, -50 + 10), and must
  // carry the border's texture coordinate of 0.1 whatever the size of the rect.
  for (auto& p : v) cornerFound |= (p.position == Vector2(-80, -40) && p.uv == Vector2(0.1f, 0.1f));
  EXPECT_TRUE(cornerFound);
  std::vector<UiVertex> small;
  // The side borders want 20 + 20 = 40 but the rect is only 20 wide. They must shrink to fit,
  // since overlapping columns would give more than the expected area.
  UiGeometry::Sliced(Rect(0, 0, 20, 100), kUv, Vector4(20, 10, 20, 10), Vector4(0.1f, 0.1f, 0.1f, 0.1f), small);
  EXPECT_NEAR(UiGeometry::Area(small), 20.0f * 100.0f, 0.5f);
  // Two columns of three rows remain, which is 6 quads.
  EXPECT_EQ(small.size(), 6u * 6u);  // the empty middle column is dropped
}

TEST(UiMeshTest, CanvasesBuildBatchedTrianglesInDrawOrder) {
  // Created before the canvases, which need a world to live in.
  testing::World world;
  Canvas* back = testing::MakeCanvas("Back");
  Canvas* front = testing::MakeCanvas("Front");
  front->SetSortingOrder(5);
  back->SetSortingOrder(-1);
  RectTransform* a = testing::MakeElement(*front, "A", {100, 100});
  a->gameObject().AddComponent<Image>();
  RectTransform* b = testing::MakeElement(*back, "B", {100, 100});
  Image* filled = b->gameObject().AddComponent<Image>();
  filled->SetSprite(Sprite::Builtin("Circle"));
  filled->SetType(Image::Type::Filled);
  filled->SetFillAmount(0.5f);
  RectTransform* label = testing::MakeElement(*back, "Label", {400, 100});
  Text* text = label->gameObject().AddComponent<Text>();
  text->SetText("Hi!");

  const auto& meshes = UiSystem::Get()->BuildMeshes();
  ASSERT_EQ(meshes.size(), 2u);
  // Back first: the half circle (a fan of 3 triangles, turning two corners, on its own
  // texture), then 3 glyph quads.
  ASSERT_EQ(meshes[0].batchCount(), 2u);
  EXPECT_EQ(meshes[0].batch(0).texture, Sprite::Builtin("Circle")->texture.get());
  EXPECT_EQ(meshes[0].batch(0).vertices.size(), 9u);
  EXPECT_EQ(meshes[0].batch(1).vertices.size(), 3u * 6u);
  EXPECT_EQ(meshes[1].triangleCount(), 2);
  EXPECT_EQ(meshes[1].batch(0).texture, nullptr);
  // Vertices are screen pixels.
  for (const Vertex2D& v : meshes[1].batch(0).vertices) {
    // The 100 pixel image is centred on a 1080 wide screen, so its sides are at 540 - 50 and 540 +
    // 50.
    EXPECT_TRUE(v.position.x == 490 || v.position.x == 590);
  }

  text->SetOutlineWidth(2);
  filled->SetAlpha(0);  // invisible elements add nothing
  const auto& again = UiSystem::Get()->BuildMeshes();
  // With the circle gone only text is left: 3 glyphs of 2 triangles each, drawn five times, once
  // for the face and four times for the outline.
  EXPECT_EQ(again[0].triangleCount(), 5 * 3 * 2);
  a->gameObject().SetActive(false);
  // A canvas with nothing to draw keeps its place in the list and has an empty mesh, so the index
  // is still valid.
  EXPECT_EQ(UiSystem::Get()->BuildMeshes()[1].triangleCount(), 0);
}

}  // namespace
}  // namespace engine

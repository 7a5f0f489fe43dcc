/*
 * Pins down the numeric behaviour of the engine's vectors, colours, scalar helpers, matrices,
 * rays, rectangles and bounds. The tests are pure calculation against values worked by hand, set
 * out in tables where one rule has many cases. Near compares within a tolerance and explains a
 * mismatch, while ExactlyEqual is used where no slack is wanted, because operator== on the float
 * vectors is itself approximate. The matrix tests build on vector and quaternion arithmetic, so
 * when several tests fail together it pays to look at the vector ones first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_set>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

using namespace engine;

namespace {

std::string Str(Vector3 v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

// Asks for distance <= tol, so a NaN result fails instead of slipping through. The tolerance
// covers the whole vector, not each axis.
testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-5f) {
  if (Vector3::Distance(a, b) <= tol) return testing::AssertionSuccess();
  return testing::AssertionFailure() << Str(a) << " vs " << Str(b);
}

testing::AssertionResult Near(Vector2 a, Vector2 b, float tol = 1e-5f) {
  if (Vector2::Distance(a, b) <= tol) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Compares element by element. Storage is column-major, so a reported index i means row i % 4,
// column i / 4: element 12 is row 0, column 3.
testing::AssertionResult Near(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-5f) {
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(a.m[i] - b.m[i]) > tol)
      return testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
  }
  return testing::AssertionSuccess();
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

// ---- Vectors ----

TEST(Vector3, ArithmeticAndCompoundOperators) {
  Vector3 a(1, 2, 3), b(4, -5, 6);
  EXPECT_TRUE(Vector3::ExactlyEqual(a + b, {5, -3, 9}));
  EXPECT_TRUE(Vector3::ExactlyEqual(a - b, {-3, 7, -3}));
  EXPECT_TRUE(Vector3::ExactlyEqual(-a, {-1, -2, -3}));
  EXPECT_TRUE(Vector3::ExactlyEqual(a * 2.0f, {2, 4, 6}));
  EXPECT_TRUE(Vector3::ExactlyEqual(2.0f * a, {2, 4, 6}));
  EXPECT_TRUE(Vector3::ExactlyEqual(b / 2.0f, {2, -2.5f, 3}));
  EXPECT_TRUE(Vector3::ExactlyEqual(Vector3::Scale(a, b), {4, -10, 18}));
  // Runs through (5, -3, 9), (4, -4, 8) and (8, -8, 16) to (2, -2, 4). These values are exact in
  // binary, so the exact comparison holds.
  Vector3 c = a;
  c += b;
  c -= Vector3(1, 1, 1);
  c *= 2.0f;
  c /= 4.0f;
  EXPECT_TRUE(Vector3::ExactlyEqual(c, {2, -2, 4}));
  EXPECT_TRUE(Vector3::ExactlyEqual(Vector3(), Vector3::zero()));
  // Index and name must reach the same storage: the write through c[1] is read back as c.y.
  c[1] = 8.0f;
  EXPECT_EQ(c[0], 2.0f);
  EXPECT_EQ(c.y, 8.0f);
  EXPECT_EQ(c[2], 4.0f);
}

// The limit of 1e-5 applies to the distance over all axes together: an offset of 0.6e-5 would pass
// on one axis, but on three it gives 3 * 0.36e-10 = 1.08e-10 and fails.
TEST(Vector3, EqualityUsesSquaredDistanceBelow1e10) {
  EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(0, 0, 0.9e-5f));               // 8.1e-11
  EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(0, 0, 1.1e-5f));              // 1.21e-10
  EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(0.5e-5f, 0.5e-5f, 0.5e-5f));   // 7.5e-11
  EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(0.6e-5f, 0.6e-5f, 0.6e-5f));  // 1.08e-10
  EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.001f));
  EXPECT_FALSE(Vector3::ExactlyEqual(Vector3(0, 0, 0), Vector3(0, 0, 1e-7f)));
  EXPECT_TRUE(Vector2(0, 0) == Vector2(0.9e-5f, 0));
  EXPECT_FALSE(Vector2(0, 0) == Vector2(1.1e-5f, 0));
  EXPECT_TRUE(Vector4(0, 0, 0, 0) == Vector4(0, 0, 0, 0.9e-5f));
  EXPECT_FALSE(Vector4(0, 0, 0, 0) == Vector4(0, 0, 0, 1.1e-5f));
}

// The order of operands matters, as swapping them flips the sign. For the numeric case x = 2*6 -
// 3*5 = -3, y = 3*4 - 1*6 = 6 and z = 1*5 - 2*4 = -3.
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
  EXPECT_TRUE(Vector3::ExactlyEqual(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward()));
  EXPECT_TRUE(Vector3::ExactlyEqual(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right()));
  EXPECT_TRUE(Vector3::ExactlyEqual(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up()));
  EXPECT_TRUE(Vector3::ExactlyEqual(Vector3::Cross({1, 2, 3}, {4, 5, 6}), {-3, 6, -3}));
  EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
}

TEST(Vector3, MagnitudeAndNormalisation) {
  Vector3 v(3, 0, 4);
  EXPECT_EQ(v.sqrMagnitude(), 25.0f);
  EXPECT_EQ(v.magnitude(), 5.0f);
  EXPECT_TRUE(Near(v.normalized(), {0.6f, 0, 0.8f}));
  v.Normalize();
  EXPECT_NEAR(v.magnitude(), 1.0f, 1e-6f);
  // A vector this short counts as having no direction: the result is zero, not a unit vector.
  EXPECT_TRUE(Vector3::ExactlyEqual(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero()));
  EXPECT_TRUE(Near(Vector3::Normalize({0, -2, 0}), Vector3::down()));
  EXPECT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(Vector3, LerpMoveTowardsAndClampMagnitude) {
  Vector3 a(0, 0, 0), b(10, -20, 30);
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.25f), {2.5f, -5, 7.5f}));
  // Lerp limits t to 0..1, so 2 and -1 give the end points; LerpUnclamped carries on past b.
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 2.0f), b));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, -1.0f), a));
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2.0f), {20, -40, 60}));
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 10, 0}, 3.0f), {0, 3, 0}));
  // The step of 30 exceeds the distance of 10, so it stops on the target instead of passing it.
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 10, 0}, 30.0f), {0, 10, 0}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2.0f), {0, 0, 2}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 1, 0}, 2.0f), {0, 1, 0}));
  // Min and Max work per component, so the result can be a mix of both inputs.
  EXPECT_TRUE(Near(Vector3::Min({1, 5, -3}, {2, -1, 0}), {1, -1, -3}));
  EXPECT_TRUE(Near(Vector3::Max({1, 5, -3}, {2, -1, 0}), {2, 5, 0}));
}

TEST(Vector3, AnglesAndProjections) {
  struct Case {
    Vector3 a, b;
    float degrees;
  };
  // A zero vector has no angle and must give 0, not the NaN of 0 / 0. The last row needs the
  // cosine limited to 1 before acos, which returns NaN above that.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 90},
      {{1, 0, 0}, {-1, 0, 0}, 180},
      {{1, 0, 0}, {2, 0, 0}, 0},
      {{1, 0, 0}, {1, 1, 0}, 45},
      {{0, 0, 0}, {1, 0, 0}, 0},
      {{1, 1, 1}, {-1, -1, -1}, 180},
      {{0, 0, 3}, {0, 2, 2}, 45},
      // Parallel, but the rounded cosine comes out just above 1.
      {{9.98999977f, 3.97000003f, 6.10000038f}, {20.4894905f, 8.14247036f, 12.5111017f}, 0}};
  for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.degrees, 1e-3f) << Str(c.a) << Str(c.b);
  // Turning forward to right about up is positive, matching Euler(0, 90, 0).
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-3f);
  // The sign tells whether the cross product points along the axis or against it: forward x left
  // points down, against up.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-3f);

  // The target need not be a unit vector: dot 10 over squared length 25, times 5, gives 2.
  // ProjectOnPlane below returns what is left over, (1, 0, 3).
  EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, {0, 5, 0}), {0, 2, 0}));
  // Projecting onto a zero vector must give zero rather than divide by its zero length.
  EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, {0, 0, 0}), {0, 0, 0}));
  EXPECT_TRUE(Near(Vector3::Project({2, 0, 0}, {1, 1, 0}), {1, 1, 0}));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
  // The part along the normal is reversed: the dot product is -1, so twice the normal is added and
  // y goes from -1 to 1.
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
}

TEST(Vector2, OperationsAndAngles) {
  Vector2 a(3, 4);
  EXPECT_EQ(a.magnitude(), 5.0f);
  EXPECT_TRUE(Near(a.normalized(), {0.6f, 0.8f}));
  EXPECT_TRUE(Near(a + Vector2(1, 1) - Vector2(2, 0), {2, 5}));
  EXPECT_TRUE(Near(-a * 2.0f / 4.0f, {-1.5f, -2}));
  EXPECT_TRUE(Near(Vector2::Scale(a, {2, -1}), {6, -4}));
  EXPECT_EQ(Vector2::Dot(Vector2::up(), Vector2::right()), 0.0f);
  EXPECT_NEAR(Vector2::Angle(Vector2::right(), {-1, 1}), 135.0f, 1e-3f);
  // Counterclockwise is positive, from +x towards +y. Perpendicular below turns the same way.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::down()), -90.0f, 1e-3f);
  EXPECT_TRUE(Near(Vector2::Perpendicular(Vector2::right()), Vector2::up()));
  EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {4, 0}, 1.0f), {1, 0}));
  EXPECT_TRUE(Near(Vector2::Lerp({0, 0}, {4, 8}, 5.0f), {4, 8}));
  EXPECT_TRUE(Near(Vector2::ClampMagnitude({0, -9}, 3.0f), {0, -3}));
  EXPECT_TRUE(Near(Vector2::Min({1, 5}, {2, -1}), {1, -1}));
  EXPECT_TRUE(Near(Vector2::Max({1, 5}, {2, -1}), {2, 5}));
  Vector2 b(1, 2);
  b[0] = 7.0f;
  EXPECT_EQ(b.x, 7.0f);
  EXPECT_EQ(b[1], 2.0f);
}

TEST(Vectors, ConversionsBetweenTypes) {
  // Copy initialisation makes these tests of implicit conversion: they stop compiling if a
  // conversion becomes explicit.
  Vector3 fromV2 = Vector2(1, 2);
  EXPECT_TRUE(Vector3::ExactlyEqual(fromV2, {1, 2, 0}));
  Vector2 fromV3 = Vector3(1, 2, 3);
  EXPECT_TRUE(Vector2::ExactlyEqual(fromV3, {1, 2}));
  // w becomes 0, so a point that a matrix should translate needs its w = 1 given explicitly.
  Vector4 fromV3w = Vector3(1, 2, 3);
  EXPECT_TRUE(Vector4::ExactlyEqual(fromV3w, {1, 2, 3, 0}));
  Vector2 fromInt = Vector2Int(-3, 4);
  EXPECT_TRUE(Vector2::ExactlyEqual(fromInt, {-3, 4}));
  Vector4 fromColor = Color(0.1f, 0.2f, 0.3f);
  EXPECT_TRUE(Vector4::ExactlyEqual(fromColor, {0.1f, 0.2f, 0.3f, 1.0f}));
}

TEST(Vector4, Basics) {
  Vector4 v(1, 2, 3, 4);
  EXPECT_EQ(Vector4::Dot(v, v), 30.0f);
  EXPECT_TRUE(Vector4::ExactlyEqual(v + v - Vector4::one(), {1, 3, 5, 7}));
  EXPECT_TRUE(Vector4::ExactlyEqual(Vector4::Lerp(Vector4::zero(), v, 0.5f), {0.5f, 1, 1.5f, 2}));
  EXPECT_EQ(v[3], 4.0f);
  EXPECT_NEAR(Vector4(2, 0, 0, 0).normalized().x, 1.0f, 1e-6f);
}

TEST(Vector2Int, ArithmeticAndHashing) {
  Vector2Int a(1, 2), b(3, -4);
  EXPECT_EQ(a + b, Vector2Int(4, -2));
  EXPECT_EQ(a - b, Vector2Int(-2, 6));
  EXPECT_EQ(a * 3, Vector2Int(3, 6));
  EXPECT_EQ(3 * a, Vector2Int(3, 6));
  // The product of two vectors is taken per component; it is not a dot product.
  EXPECT_EQ(a * b, Vector2Int(3, -8));
  EXPECT_EQ(-a, Vector2Int(-1, -2));
  EXPECT_NE(a, Vector2Int(2, 1));
  EXPECT_EQ(b.sqrMagnitude(), 25);
  // The tie 2.5 goes to the even 2. For -1.6, floor and ceil differ from each other as -2 and -1,
  // which truncation would not show.
  EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -1.6f}), Vector2Int(2, -2));
  EXPECT_EQ(Vector2Int::FloorToInt({2.5f, -1.6f}), Vector2Int(2, -2));
  EXPECT_EQ(Vector2Int::CeilToInt({2.5f, -1.6f}), Vector2Int(3, -1));

  // Six entries with (1, 2) given twice leave five. The swapped pairs check that x and y are not
  // interchangeable.
  std::unordered_set<Vector2Int> cells{{1, 2}, {2, 1}, {1, 2}, {-1, 0}, {0, -1}, {0, 0}};
  EXPECT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells.count({2, 1}), 1u);
  EXPECT_EQ(cells.count({-2, 1}), 0u);
  // A symmetric hash such as x + y would make this pair collide.
  EXPECT_NE(std::hash<Vector2Int>{}({1, 2}), std::hash<Vector2Int>{}({2, 1}));
}

// ---- Colour ----

TEST(Color, ConstructionAndNamedColours) {
  Color none;
  EXPECT_TRUE(Color::ExactlyEqual(none, {0, 0, 0, 0}));
  EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
  EXPECT_TRUE(Color::ExactlyEqual(Color::clear(), {0, 0, 0, 0}));
  EXPECT_TRUE(Color::ExactlyEqual(Color::white(), {1, 1, 1, 1}));
  EXPECT_TRUE(Color::ExactlyEqual(Color::black(), {0, 0, 0, 1}));
  // Addition includes alpha and does not clamp, so two opaque colours give alpha 2.
  EXPECT_TRUE(Color::ExactlyEqual(Color::red() + Color::green(), {1, 1, 0, 2}));
  EXPECT_TRUE(Color::ExactlyEqual(Color::magenta(), {1, 0, 1, 1}));
  EXPECT_TRUE(Color::ExactlyEqual(Color::cyan(), {0, 1, 1, 1}));
  EXPECT_TRUE(Color::ExactlyEqual(Color::blue(), {0, 0, 1, 1}));
  EXPECT_TRUE(Color::ExactlyEqual(Color::yellow(), {1, 1, 0, 1}));
  EXPECT_TRUE(Color::ExactlyEqual(Color::gray(), {0.5f, 0.5f, 0.5f, 1}));
}

TEST(Color, ArithmeticLerpAndEquality) {
  Color c(0.2f, 0.4f, 0.6f, 0.8f);
  EXPECT_TRUE(c * 0.5f == Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_TRUE(2.0f * c == Color(0.4f, 0.8f, 1.2f, 1.6f));
  EXPECT_TRUE(c * Color(0.5f, 0, 1, 1) == Color(0.1f, 0, 0.6f, 0.8f));
  EXPECT_TRUE(c - c == Color::clear());
  EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 0.25f) == Color(0.25f, 0.25f, 0.25f, 1));
  EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 3.0f) == Color::white());
  // Equality has the same 1e-5 distance limit as the vectors, and alpha counts towards it.
  EXPECT_TRUE(Color(0, 0, 0, 0) == Color(0, 0, 0, 0.9e-5f));
  EXPECT_TRUE(Color(0, 0, 0, 0) != Color(0, 0, 0, 1.1e-5f));
}

TEST(Color, ToRGBA8RoundsAndClamps) {
  // 0.5 * 255 = 127.5 rounds up to 128, and values outside 0..1 stop at 0 or 255 instead of
  // wrapping.
  auto bytes = Color(0.5f, 1.5f, -1.0f, 1.0f).ToRGBA8();
  EXPECT_EQ(bytes[0], 128);
  EXPECT_EQ(bytes[1], 255);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 255);
  // Converting NaN to an integer is undefined in C++, so it needs a result of its own, 0.
  EXPECT_EQ(Color(kNaN, 0, 0).ToRGBA8()[0], 0);
  // 51 / 255 = 0.2, and alpha is opaque when left out.
  EXPECT_TRUE(Color::FromRGBA8(255, 0, 51) == Color(1, 0, 0.2f, 1));
}

// ---- Mathf ----

TEST(Mathf, Constants) {
  EXPECT_FLOAT_EQ(Mathf::PI, 3.14159265f);
  EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
  EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  // Compared as a ratio because EXPECT_FLOAT_EQ allows 4 steps between floats, and at this size
  // that would accept even 0.
  EXPECT_FLOAT_EQ(Mathf::Epsilon / 1.401298e-45f, 1.0f);
  // Half the smallest subnormal rounds to zero. This and the line above need subnormals enabled,
  // as a flush-to-zero mode would break them.
  EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);  // nothing smaller is representable
  EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0.0f);
}

TEST(Mathf, RoundHalfToEven) {
  struct Case {
    float in;
    int out;
  };
  // Ties go to the even neighbour. 0.49999997 catches rounding by adding 0.5 and taking the floor:
  // that sum rounds to 1 in float and would give 1 instead of 0.
  const Case cases[] = {
      {0.5f, 0},        {1.5f, 2},  {2.5f, 2},   {3.5f, 4}, {-0.5f, 0},  {-1.5f, -2}, {-2.5f, -2},
      {2.4f, 2},        {2.6f, 3},  {-2.6f, -3}, {0.0f, 0}, {-0.49f, 0}, {7.0f, 7},   {1e7f + 1, 10000001},
      {0.49999997f, 0}, {-3.5f, -4}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    // For -0.5 the float result may be -0, which still compares equal to 0.
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
  }
}

TEST(Mathf, FloorCeilAndSaturatingIntConversions) {
  // Floor goes towards negative infinity, where a plain cast to int would give 0.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
  EXPECT_EQ(Mathf::CeilToInt(2.01f), 3);
  EXPECT_EQ(Mathf::Floor(-1.2f), -2.0f);
  EXPECT_EQ(Mathf::Ceil(-1.2f), -1.0f);
  // A cast of an out-of-range float to int is undefined, so the conversions stop at the int limits
  // and turn NaN into 0.
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
}

TEST(Mathf, ClampLerpAndFriends) {
  static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
  static_assert(std::is_same_v<decltype(Mathf::Max(0, 2.5f)), float>);  // mixed picks float
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
  EXPECT_EQ(Mathf::Max(0, 2.5f), 2.5f);
  EXPECT_EQ(Mathf::Min(-1, 4), -1);
  EXPECT_EQ(Mathf::Abs(-3), 3);
  EXPECT_EQ(Mathf::Abs(-3.5f), 3.5f);
  EXPECT_EQ(Mathf::Lerp(10, 20, 0.5f), 15.0f);
  EXPECT_EQ(Mathf::Lerp(10, 20, 1.5f), 20.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25.0f);
  // (12.5 - 10) / (20 - 10) = 0.25. The result is limited to 1 in the next check, and equal ends
  // give 0 instead of dividing by zero.
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  // The step size is given as positive; its direction comes from the target.
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  // 3 * 0.25 - 2 * 0.125 = 0.5, halfway from 0 to 10.
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
}

TEST(Mathf, SignTreatsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // -0.0 equals 0 in a comparison, so it counts as positive; a test of the sign bit would fail
  // here.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(Mathf, RepeatPingPongAndAngles) {
  struct Case {
    float t, length, repeat;
  };
  // The result lies in [0, length) for negative input too: -4 + 2 * 3 = 2, where fmod would give
  // -1. An exact multiple such as -3 gives 0, not the length.
  const Case repeats[] = {{5, 3, 2}, {-1, 3, 2},      {-3, 3, 0},           {-4, 3, 2},   {7.5f, 2.5f, 0},
                          {0, 3, 0}, {2.9f, 3, 2.9f}, {-0.5f, 360, 359.5f}, {725, 360, 5}};
  for (const Case& c : repeats)
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-4f) << c.t << " % " << c.length;

  // With length 2 the pattern repeats every 4: it climbs to 2 and falls back, so 3 gives 1.
  // Negative input is wrapped first, taking -1 to 3 and so to 1.
  const float pingPong[][2] = {{0, 0}, {1, 1},  {2, 2},  {3, 1},      {4, 0},
                               {5, 1}, {-1, 1}, {-3, 1}, {0.5f, 0.5f}};
  for (const auto& c : pingPong) EXPECT_NEAR(Mathf::PingPong(c[0], 2), c[1], 1e-5f) << c[0];

  // The difference 340 is more than half a turn, so the short way round is 340 - 360 = -20. An
  // exact half turn stays +180, as the case of 540 shows.
  EXPECT_NEAR(Mathf::DeltaAngle(10, 350), -20.0f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(0, 540), 180.0f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(-720, 90), 90.0f, 1e-4f);
  // 350 plus half of the 20 degree difference: the result is not wrapped back to 0.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
  // The step of 50 covers the remaining 20, so the target itself is returned, 10 and not 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
}

TEST(Mathf, ApproximatelyUsesRelativeToleranceWithTinyFloor) {
  const float ulp1 = std::ldexp(1.0f, -23);  // spacing of floats just above 1
  struct Case {
    float a, b;
    bool expected;
  };
  // The tolerance is the greater of 1e-6 times the larger magnitude and 8 * Epsilon, and the
  // difference must be strictly below it: 6 and 7 steps of Epsilon pass, 8 fail.
  const Case cases[] = {
      {1.0f, 1.0f, true},
      {1.0f, 1.0f + 8 * ulp1, true},   // 9.5e-7 < 1e-6 * max
      {1.0f, 1.0f + 9 * ulp1, false},  // 1.07e-6 is not
      {1e6f, 1e6f + 0.5f, true},       // tolerance scales: 1.0 here
      {1e6f, 1e6f + 1.5f, false},
      {-1e6f, -1e6f - 0.5f, true},
      {0.0f, 1e-7f, false},  // no absolute slack near zero beyond 8 * Epsilon
      {0.0f, 7 * Mathf::Epsilon, true},
      {0.0f, 8 * Mathf::Epsilon, false},
      {-3 * Mathf::Epsilon, 3 * Mathf::Epsilon, true},
      {1.0f, -1.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
    // Swapping the arguments must not change the answer, so the scale cannot come from one side
    // alone.
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " ~ " << c.a;
  }
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
  float value = 0.0f, velocity = 0.0f, previous = 0.0f;
  for (int i = 0; i < 200; ++i) {
    // The velocity is carried from call to call, so the same variable must be passed each time.
    // 200 steps of 0.02 s make 4 s, over 13 times the smoothing time.
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 0.02f);
    ASSERT_LE(value, 10.0f) << "step " << i;
    // Together with the upper limit this demands a steady climb: any dip or overshoot on the way
    // fails, not just a wrong end value.
    ASSERT_GE(value, previous) << "step " << i;
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
  float limited = 0.0f, v2 = 0.0f;
  // Uses its own velocity, so the speed left over from the first run has no effect.
  limited = Mathf::SmoothDamp(limited, 100.0f, v2, 1.0f, 0.1f, 5.0f);
  EXPECT_LE(limited, 0.5f + 1e-4f);  // maxSpeed 5 for 0.1 s
  EXPECT_GT(limited, 0.0f);
}

TEST(Mathf, ScalarWrappers) {
  EXPECT_EQ(Mathf::Sqrt(16.0f), 4.0f);
  EXPECT_EQ(Mathf::Pow(2.0f, 10.0f), 1024.0f);
  EXPECT_NEAR(Mathf::Sin(Mathf::PI / 2), 1.0f, 1e-6f);
  EXPECT_NEAR(Mathf::Cos(Mathf::PI), -1.0f, 1e-6f);
  EXPECT_NEAR(Mathf::Atan2(1, 1) * Mathf::Rad2Deg, 45.0f, 1e-4f);
  // The second argument is the base: 2 to the power of 3 is 8.
  EXPECT_NEAR(Mathf::Log(8.0f, 2.0f), 3.0f, 1e-5f);
}

// ---- Matrix4x4 ----

TEST(Matrix4x4, LayoutIsColumnMajor) {
  // Element (row, column) sits at row + 4 * column, so the translation in column 3 fills m[12] to
  // m[14].
  Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
  EXPECT_EQ(t.m[12], 1.0f);
  EXPECT_EQ(t.m[13], 2.0f);
  EXPECT_EQ(t.m[14], 3.0f);
  EXPECT_EQ(t(0, 3), 1.0f);
  EXPECT_EQ(t.data()[15], 1.0f);
  EXPECT_TRUE(Vector4::ExactlyEqual(t.GetColumn(3), {1, 2, 3, 1}));
  EXPECT_TRUE(Vector4::ExactlyEqual(t.GetRow(1), {0, 1, 0, 2}));
  EXPECT_TRUE(Near(Matrix4x4::Transpose(t).GetColumn(1), Vector4(0, 1, 0, 2)));
  EXPECT_TRUE(Near(Matrix4x4::Transpose(Matrix4x4::Transpose(t)), t));
}

TEST(Matrix4x4, TRSMatchesScaleRotateTranslate) {
  struct Case {
    Vector3 pos, euler, scale;
  };
  // The rows cover a plain turn, uneven scale with rotation on three axes, and a mirroring scale
  // of -1.
  const Case cases[] = {{{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
                        {{-4, 0.5f, 7}, {30, -45, 170}, {2, 0.5f, 3}},
                        {{0, 0, 0}, {89, 10, -20}, {-1, 1, 1}}};
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, -2, 5}};
  for (const Case& c : cases) {
    Quaternion q = Quaternion::Euler(c.euler);
    Matrix4x4 m = Matrix4x4::TRS(c.pos, q, c.scale);
    // Reads from right to left: scale, then rotate, then translate. Another order would give a
    // different matrix once the scale is uneven.
    Matrix4x4 composed = Matrix4x4::Translate(c.pos) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale);
    EXPECT_TRUE(Near(m, composed));
    for (Vector3 p : points) {
      Vector3 expected = c.pos + q * Vector3::Scale(c.scale, p);
      EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-4f)) << Str(c.euler) << Str(p);
      EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-4f)) << Str(c.euler) << Str(p);
      // A direction is scaled and rotated but not moved, so c.pos is left out of the expected
      // value.
      EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(c.scale, p), 1e-4f)) << Str(c.euler) << Str(p);
      // w = 1 lets the translation take effect, and an affine matrix leaves it at 1.
      Vector4 h = m * Vector4(p, 1.0f);
      EXPECT_TRUE(Near(Vector3(h), expected, 1e-4f));
      EXPECT_NEAR(h.w, 1.0f, 1e-6f);
    }
  }
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
  Matrix4x4 m = Matrix4x4::TRS({3, -2, 5}, Quaternion::Euler(20, 40, 60), {2, 3, 0.5f});
  Matrix4x4 inv = Matrix4x4::Inverse(m);
  EXPECT_TRUE(Near(m * inv, Matrix4x4::identity(), 1e-5f));
  EXPECT_TRUE(Near(inv * m, Matrix4x4::identity(), 1e-5f));
  EXPECT_TRUE(Near(m.inverse(), inv));
  Vector3 p(1, 2, 3);
  EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f));
  // Rotation and translation do not change volume, so only the scale factors count.
  EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);  // 2 * 3 * 0.5
  EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f, 1e-5f);

  // A projection mixes z into w, so this fails if the inverse assumes a matrix made of
  // translation, rotation and scale.
  Matrix4x4 p2 = Matrix4x4::Perspective(60, 1.5f, 0.1f, 100);
  EXPECT_TRUE(Near(p2 * Matrix4x4::Inverse(p2), Matrix4x4::identity(), 1e-4f));
  // A zero scale cannot be undone, so the inverse is the zero matrix instead of infinities.
  EXPECT_TRUE(Near(Matrix4x4::Inverse(Matrix4x4::Scale({1, 0, 1})), Matrix4x4::zero()));  // singular
}

TEST(Matrix4x4, ProductAppliesRightOperandFirst) {
  Matrix4x4 a = Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1});
  Matrix4x4 b = Matrix4x4::TRS({0, 2, 0}, Quaternion::Euler(90, 0, 0), {2, 2, 2});
  Vector3 p(0.5f, -1, 3);
  // b acts on the point first and a on the result.
  EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
  EXPECT_TRUE(Near(Matrix4x4::identity() * a, a));
}

TEST(Matrix4x4, OrthoAndPerspectiveUseGLClipSpace) {
  // The view looks along -z, so the near plane at z = -0.1 maps to -1 and the far plane to 1. The
  // midpoint is -(0.1 + 100) / 2 = -50.05.
  Matrix4x4 o = Matrix4x4::Ortho(0, 800, 0, 600, 0.1f, 100);
  EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -0.1f}), {-1, -1, -1}));
  EXPECT_TRUE(Near(o.MultiplyPoint({800, 600, -100}), {1, 1, 1}, 1e-5f));
  EXPECT_TRUE(Near(o.MultiplyPoint({400, 300, -50.05f}), {0, 0, 0}, 1e-5f));

  const float n = 0.5f, f = 50.0f, fov = 90.0f, aspect = 2.0f;
  Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, n, f);
  EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -n}), {0, 0, -1}, 1e-5f));
  EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -f}), {0, 0, 1}, 1e-4f));
  // tan(45 deg) = 1: the top edge at depth d is y = d, the right edge x = d * aspect.
  EXPECT_TRUE(Near(p.MultiplyPoint({0, 10, -10}), {0, 1, p.MultiplyPoint({0, 0, -10}).z}, 1e-5f));
  // At depth 10 half the width is 10 * 2 = 20. z is taken from the matrix itself, as perspective
  // depth is not linear.
  EXPECT_TRUE(Near(p.MultiplyPoint({20, 0, -10}), {1, 0, p.MultiplyPoint({0, 0, -10}).z}, 1e-5f));
  // w comes out as -z, the distance in front of the eye by which MultiplyPoint divides.
  EXPECT_EQ((p * Vector4(0, 0, -3, 1)).w, 3.0f);
}

TEST(Matrix4x4, LookAtPlacesObjectFacingTarget) {
  // The matrix goes from local to world space: the origin lands on the first argument and forward
  // turns towards the second. A view matrix would do the opposite.
  Matrix4x4 m = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10});
  EXPECT_TRUE(Near(m.MultiplyPoint3x4({0, 0, 0}), {1, 2, 3}));
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), Vector3::forward()));
  Matrix4x4 side = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0});
  EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward()), Vector3::right()));
}

// ---- Ray, Rect, Bounds ----

TEST(Ray, NormalisesDirection) {
  // Since the direction is scaled to length 1, GetPoint takes a true distance: 2.5 from z = 1
  // gives 3.5, although 5 was passed in.
  Ray r({1, 1, 1}, {0, 0, 5});
  EXPECT_TRUE(Near(r.direction, Vector3::forward()));
  EXPECT_TRUE(Near(r.GetPoint(2.5f), {1, 1, 3.5f}));
  EXPECT_TRUE(Near(Ray().direction, Vector3::forward()));
}

TEST(Rect, EdgesAndHalfOpenContains) {
  Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.xMin(), 10.0f);
  EXPECT_EQ(r.xMax(), 40.0f);
  EXPECT_EQ(r.yMin(), 20.0f);
  EXPECT_EQ(r.yMax(), 60.0f);
  EXPECT_TRUE(Near(r.center(), {25, 40}));
  EXPECT_TRUE(Near(r.size(), {30, 40}));
  struct Case {
    Vector2 p;
    bool inside;
  };
  // The minimum edges are inside and the maximum edges outside, so a point on the border of two
  // adjoining rectangles belongs to only one.
  const Case cases[] = {{{10, 20}, true},  {{25, 40}, true},    {{39.9f, 59.9f}, true}, {{40, 30}, false},
                        {{20, 60}, false}, {{9.9f, 30}, false}, {{20, 19.9f}, false}};
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_TRUE(r == Rect::MinMaxRect(10, 20, 40, 60));
  EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));  // touching edges only
}

TEST(Bounds, ExtentsMinMaxAndContains) {
  // The constructor takes the full size, but extents holds half of it: a size of (2, 4, 6) gives
  // (1, 2, 3).
  Bounds b({1, 2, 3}, {2, 4, 6});  // centre, size
  EXPECT_TRUE(Near(b.extents, {1, 2, 3}));
  EXPECT_TRUE(Near(b.size(), {2, 4, 6}));
  EXPECT_TRUE(Near(b.min(), {0, 0, 0}));
  EXPECT_TRUE(Near(b.max(), {2, 4, 6}));
  // Unlike Rect, both the minimum and the maximum faces count as inside.
  EXPECT_TRUE(b.Contains({0, 0, 0}));  // faces are inside
  EXPECT_TRUE(b.Contains({2, 4, 6}));
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  EXPECT_FALSE(b.Contains({2.01f, 1, 1}));
  EXPECT_FALSE(b.Contains({1, -0.01f, 1}));
  Bounds mm = Bounds::FromMinMax({-1, -1, -1}, {3, 1, 1});
  EXPECT_TRUE(Near(mm.center, {1, 0, 0}));
  EXPECT_TRUE(Near(mm.extents, {2, 1, 1}));
}

TEST(Bounds, IntersectsAndEncapsulate) {
  Bounds a({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(a.Intersects(Bounds({1.5f, 0, 0}, {1, 1, 1})));
  EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
  // The centres are 3.1 apart and the half sizes add up to 2, so a gap remains. In the case above
  // both are 2, which still counts as a hit.
  EXPECT_FALSE(a.Intersects(Bounds({3.1f, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(a.Intersects(Bounds({0, 0, -5}, {2, 2, 2})));

  Bounds grow = a;
  grow.Encapsulate(Vector3(3, -2, 0));
  EXPECT_TRUE(Near(grow.min(), {-1, -2, -1}));
  EXPECT_TRUE(Near(grow.max(), {3, 1, 1}));
  // This box spans z from 4 to 6, so only the upper z limit moves.
  grow.Encapsulate(Bounds({0, 0, 5}, {2, 2, 2}));
  EXPECT_TRUE(Near(grow.min(), {-1, -2, -1}));
  EXPECT_TRUE(Near(grow.max(), {3, 1, 6}));
  grow.Encapsulate(Vector3(0, 0, 0));  // already inside: unchanged
  EXPECT_TRUE(Near(grow.max(), {3, 1, 6}));
}

TEST(Bounds, IntersectRay) {
  Bounds box({0, 0, 10}, {2, 2, 2});
  // Starts at a value no hit can give, so the next check shows that the call wrote it.
  float d = -1.0f;
  EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 0}, Vector3::forward()), d));
  // The near face is at z = 10 - 1 = 9.
  EXPECT_NEAR(d, 9.0f, 1e-5f);
  EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 10}, Vector3::up()), d));
  EXPECT_EQ(d, 0.0f);  // starts inside
  // The line through this ray meets the box, but only behind the origin, which is not a hit.
  EXPECT_FALSE(box.IntersectRay(Ray({0, 0, 0}, Vector3::back()), d));
  EXPECT_FALSE(box.IntersectRay(Ray({5, 0, 0}, Vector3::forward()), d));
  EXPECT_TRUE(box.IntersectRay(Ray({-5, 0, 5}, {1, 0, 1}), d));
  // x reaches -1 and z reaches 9 together after 4 units on each axis, so the ray enters at the
  // box's edge. The distance is measured along the unit direction, hence 4 times the square root
  // of 2.
  EXPECT_NEAR(d, std::sqrt(2.0f) * 4.0f, 1e-4f);
}

/*
 * Pins down the rotation conventions of the engine's quaternion type and the accuracy of its
 * conversions, products, interpolation and look-at construction. The helpers in the unnamed
 * namespace return an AssertionResult that carries the differing values, so a failed EXPECT_TRUE
 * prints them. Most rotations are compared by what they do to vectors, because q and -q are the
 * same rotation with different components. Angles are in degrees throughout. The tests share no
 * state, so each can run alone and in any order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// A default stream prints six significant digits, so two vectors that fail a tight tolerance can
// still print the same text.
std::string Str(Vector3 v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

std::string Str(Quaternion q) {
  std::ostringstream s;
  s << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
  return s.str();
}

// The tolerance bounds the length of the difference, not each component. A NaN distance fails as
// well, because the comparison with tol is then false.
testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-5f) {
  if (Vector3::Distance(a, b) <= tol) return testing::AssertionSuccess();
  return testing::AssertionFailure() << Str(a) << " vs " << Str(b);
}

// Compares what the rotations do to the basis, so q and -q match and the tolerance is linear.
testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float tol = 1e-5f) {
  // Three basis axes fix a rotation completely, so agreement on them is enough. A difference of t
  // radians moves a perpendicular axis by about t, which makes the default 1e-5 roughly 0.0006
  // degrees.
  for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
    if (Vector3::Distance(a * axis, b * axis) > tol)
      return testing::AssertionFailure() << Str(a) << " vs " << Str(b) << " differ on axis " << Str(axis);
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult InZeroTo360(Vector3 angles) {
  for (int i = 0; i < 3; ++i) {
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // reported as out of range.
    if (!(angles[i] >= 0.0f && angles[i] < 360.0f))
      return testing::AssertionFailure() << "component " << i << " out of [0,360): " << Str(angles);
  }
  return testing::AssertionSuccess();
}

// Euler angles compared modulo 360, each also required to lie in [0, 360).
testing::AssertionResult SameAngles(Vector3 actual, Vector3 expected, float tolDeg) {
  // The range has to be checked separately, since a comparison modulo 360 would accept 360 where 0
  // is required.
  if (testing::AssertionResult inRange = InZeroTo360(actual); !inRange) return inRange;
  for (int i = 0; i < 3; ++i) {
    // The wrapped difference keeps values on either side of the seam close: 359.9999 against 0
    // counts as 0.0001 degrees, not 359.9999.
    if (Mathf::Abs(Mathf::DeltaAngle(actual[i], expected[i])) > tolDeg)
      return testing::AssertionFailure() << Str(actual) << " vs " << Str(expected);
  }
  return testing::AssertionSuccess();
}

}  // namespace

TEST(Quaternion, DefaultAndIdentityLeaveVectorsAlone) {
  Vector3 v(1.0f, -2.0f, 3.0f);
  // No tolerance here: identity has to return the vector unchanged, without any rounding error.
  EXPECT_TRUE(Vector3::ExactlyEqual(Quaternion() * v, v));
  EXPECT_TRUE(Vector3::ExactlyEqual(Quaternion::identity() * v, v));
  EXPECT_TRUE(Near(Quaternion::identity().eulerAngles(), Vector3::zero()));
}

TEST(Quaternion, QuarterTurnsMoveAxesLeftHanded) {
  struct Case {
    Vector3 euler, input, expected;
  };
  // Each row turns about a single axis. A positive y angle takes forward to right, and a positive
  // x angle tips forward down, so a flipped sign on any axis fails at least one row.
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()}, {{0, 90, 0}, Vector3::right(), Vector3::back()},
      {{0, 90, 0}, Vector3::up(), Vector3::up()},         {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{90, 0, 0}, Vector3::up(), Vector3::forward()},    {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{0, 0, 90}, Vector3::up(), Vector3::left()},       {{0, -90, 0}, Vector3::forward(), Vector3::left()},
      {{0, 180, 0}, Vector3::forward(), Vector3::back()},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << "Euler" << Str(c.euler);
  }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // z first, then x, then y, worked by hand:
  // right -z90-> up -x90-> forward -y0-> forward.
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward()));
  // forward -z90-> forward -x90-> down -y90-> down.
  EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down()));
  // right -z0-> right -x90-> right -y90-> back.
  EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::right(), Vector3::back()));

  const Vector3 angles[] = {{10, 20, 30}, {-45, 120, 200}, {80, -10, 5}, {300, 15, 359}};
  for (Vector3 e : angles) {
    // In a product the rightmost factor acts first, so the z turn is written last. The sample
    // angles turn about all three axes, where a different order gives a different rotation.
    Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                          Quaternion::AngleAxis(e.x, Vector3::right()) *
                          Quaternion::AngleAxis(e.z, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << Str(e);
    // The three-float overload must agree with the vector one, including the order of its
    // arguments.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e.x, e.y, e.z), composed)) << Str(e);
  }
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 input, expected;
    // Allowed error in degrees. It is wider close to x = +-90, where the y and z turns act about
    // nearly the same axis and small rounding errors grow into larger angle errors.
    float tol;
  };
  // Inputs outside the range wrap by whole turns: 400 becomes 40 and -370 becomes 350. In the pole
  // rows with z = 20, y reads back as 30 - 20 = 10 at x = 90 and as 30 + 20 = 50 at x = -90.
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}, 1e-3f},
      {{-30, -45, -60}, {330, 315, 300}, 1e-3f},
      {{0, -90, 0}, {0, 270, 0}, 1e-3f},
      {{45, 400, -370}, {45, 40, 350}, 1e-3f},
      {{89.9f, 30, 40}, {89.9f, 30, 40}, 1e-2f},
      {{-89.9f, 200, 10}, {270.1f, 200, 10}, 1e-2f},
      {{89.0f, 30, 40}, {89.0f, 30, 40}, 1e-3f},
      // At the poles only y - z (or y + z) is defined; it is reported in y with z = 0.
      {{90, 30, 0}, {90, 30, 0}, 1e-2f},
      {{-90, 30, 0}, {270, 30, 0}, 1e-2f},
      {{90, 30, 20}, {90, 10, 0}, 1e-2f},
      {{-90, 30, 20}, {270, 50, 0}, 1e-2f},
      // Tiny negatives must not come back as exactly 360.
      {{0, -1e-6f, 0}, {0, 0, 0}, 1e-3f},
      {{-1e-6f, -1e-6f, -1e-6f}, {0, 0, 0}, 1e-3f},
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::Euler(c.input);
    Vector3 back = q.eulerAngles();
    EXPECT_TRUE(SameAngles(back, c.expected, c.tol)) << "input " << Str(c.input);
    // Checks the three angles together. 1e-4 is about 0.006 degrees, tighter than the 1e-2 allowed
    // per angle in the pole rows, so errors in y and z there have to nearly cancel.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 1e-4f)) << "input " << Str(c.input);
  }
}

TEST(Quaternion, EulerAnglesRebuildTheSameRotationForAnyInput) {
  // x beyond +-90 reads back as an equivalent triple, not the same numbers.
  for (float x = -400.0f; x <= 400.0f; x += 37.0f) {
    for (float y = -200.0f; y <= 200.0f; y += 61.0f) {
      Vector3 input(x, y, x * 0.5f - y);
      Quaternion q = Quaternion::Euler(input);
      Vector3 back = q.eulerAngles();
      EXPECT_TRUE(InZeroTo360(back)) << Str(input);
      EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 1e-4f)) << Str(input) << " -> " << Str(back);
    }
  }
  // Pitch past the pole folds back: 180 - 120 = 60, while y and z each gain half a turn, 10 to 190
  // and 20 to 200.
  Vector3 flipped = Quaternion::Euler(120, 10, 20).eulerAngles();
  EXPECT_TRUE(SameAngles(flipped, {60, 190, 200}, 1e-3f)) << Str(flipped);
}

TEST(Quaternion, InverseUndoesRotation) {
  const Quaternion qs[] = {Quaternion::Euler(10, 20, 30), Quaternion::Euler(-80, 170, 5),
                           Quaternion(0.2f, -0.4f, 0.1f, 2.0f)};  // last is not unit length
  Vector3 v(3.0f, -1.0f, 2.0f);
  for (Quaternion q : qs) {
    // Compared component-wise: rotating a vector by a scaled identity would hide a missing 1/|q|^2.
    Quaternion product = q * Quaternion::Inverse(q);
    // For the last quaternion |q|^2 is 0.04 + 0.16 + 0.01 + 4 = 4.21, so an inverse that only
    // negated x, y and z would leave w at 4.21 instead of 1.
    EXPECT_NEAR(product.w, 1.0f, 1e-5f) << Str(q);
    EXPECT_NEAR(Vector3(product.x, product.y, product.z).magnitude(), 0.0f, 1e-5f) << Str(q);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity()));
  }
  Quaternion q = qs[0];
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
  EXPECT_TRUE(Near(Quaternion::Inverse(Quaternion::Euler(0, 90, 0)) * Vector3::right(), Vector3::forward()));
}

TEST(Quaternion, ProductComposesRightToLeft) {
  Quaternion a = Quaternion::Euler(0, 90, 0), b = Quaternion::Euler(90, 0, 0);
  Vector3 v(0.3f, 0.5f, -2.0f);
  // Rotating by the product has to equal rotating by b and then by a. Code that chains rotations,
  // such as parent * child, depends on this order.
  EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
  // b first sends forward down, then a keeps it down; the other order ends at right.
  EXPECT_TRUE(Near((a * b) * Vector3::forward(), Vector3::down()));
  // Here a acts first and sends forward to right. Then b turns about the x axis, which leaves
  // right where it is.
  EXPECT_TRUE(Near((b * a) * Vector3::forward(), Vector3::right()));
}

TEST(Quaternion, AngleAxisRoundTrip) {
  Vector3 axis = Vector3(1, 2, 3).normalized();
  Quaternion q = Quaternion::AngleAxis(37.0f, Vector3(1, 2, 3));  // axis need not be unit
  float angle = 0.0f;
  Vector3 outAxis;
  q.ToAngleAxis(angle, outAxis);
  EXPECT_NEAR(angle, 37.0f, 1e-3f);
  EXPECT_TRUE(Near(outAxis, axis, 1e-5f));
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0)));

  // Identity has no axis of its own, so the reported pair is fixed by convention: angle 0 and the
  // right axis, which gives callers a unit vector to work with.
  Quaternion::identity().ToAngleAxis(angle, outAxis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_TRUE(Near(outAxis, Vector3::right()));
  // A zero axis cannot be normalised. The result is then identity, whatever the angle.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity()));
}

TEST(Quaternion, AngleBetweenRotationsTakesShortWay) {
  Quaternion q = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 90.0f, 1e-3f);
  // A turn of 270 is the same as -90, so the distance is 90. The second check below relies on the
  // same rule: q and -q have a dot product of -1 yet are zero degrees apart.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(10, 0, 0), Quaternion::Euler(40, 0, 0)), 30.0f, 1e-3f);
}

TEST(Quaternion, EqualityMeansSameRotation) {
  Quaternion q = Quaternion::Euler(20, 30, 40);
  EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
  // |dot| > 1 - 1e-6 allows about 0.16 degrees.
  EXPECT_TRUE(Quaternion::identity() == Quaternion::Euler(0, 0.1f, 0));
  // The dot product of two unit quaternions t degrees apart is cos(t/2). At 0.1 degrees it falls
  // short of 1 by about 4e-7 and passes; at 0.3 degrees the gap is about 3.4e-6 and fails. Because
  // of this slack, equality is not transitive.
  EXPECT_TRUE(Quaternion::identity() != Quaternion::Euler(0, 0.3f, 0));
  EXPECT_FALSE(q == Quaternion::Euler(20, 30, 41));
}

TEST(Quaternion, NormalizeGivesUnitLength) {
  Quaternion q = Quaternion(1, 2, 3, 4).normalized();
  EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
  Quaternion z(0, 0, 0, 0);
  // A zero quaternion has no direction to keep, so it becomes exactly identity rather than NaN.
  z.Normalize();
  EXPECT_TRUE(Quaternion::ExactlyEqual(z, Quaternion::identity()));
}

TEST(Quaternion, LerpIsClampedNormalisedAndShortWay) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  Quaternion negB(-b.x, -b.y, -b.z, -b.w);  // same rotation, opposite hemisphere
  for (Quaternion target : {b, negB}) {
    // The dot product with negB is negative, so one end has to be negated before blending. Without
    // that, the midpoint would land at 225 degrees about y instead of 45.
    Quaternion mid = Quaternion::Lerp(a, target, 0.5f);
    // The plain average of these two ends has a length of only about 0.92, so the result must be
    // rescaled.
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(mid, Quaternion::Euler(0, 45, 0), 1e-4f)) << Str(mid);
    // Factors outside 0 to 1 are clamped, so 2 gives the target and -1 gives the start.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, target, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, target, -1.0f), a));
  }
}

TEST(Quaternion, SlerpKeepsConstantAngularSpeed) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 160, 0);
  // A plain normalised lerp would give about 34.5 degrees here.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 40.0f, 0.05f);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 40, 0), 1e-4f));
  // 270 is reached the short way as -90, so halfway is -45 and not 135.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 270, 0), 0.5f),
                           Quaternion::Euler(0, -45, 0), 1e-4f));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.5f), b));
  // The unclamped version extrapolates at the same speed: twice a 40 degree turn is 80 degrees.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, Quaternion::Euler(0, 40, 0), 2.0f),
                           Quaternion::Euler(0, 80, 0), 1e-4f));
}

TEST(Quaternion, RotateTowardsStepsAtMostMaxDegrees) {
  Quaternion from = Quaternion::identity(), to = Quaternion::Euler(0, 90, 0);
  Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
  EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 0.05f);
  EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 30, 0), 1e-4f));
  // The 120 degree limit exceeds the 90 that remain, so the result stops at the target without
  // overshooting.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 120.0f), to));
}

TEST(Quaternion, LookRotationPointsZAlongForward) {
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));
  // Looking down is a positive x angle, matching the quarter turn about x that takes forward to
  // down.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(0, -1, 1)), Quaternion::Euler(45, 0, 0)));
  EXPECT_TRUE(SameAngles(Quaternion::LookRotation(Vector3::left()).eulerAngles(), {0, 270, 0}, 1e-3f));

  // The directions are not unit length, and one points almost straight down. Its up vector has a y
  // of only about 0.01, which still has to be positive.
  const Vector3 dirs[] = {{1, 2, 3}, {-4, 0.5f, -1}, {0, -1, 0.01f}, {0.3f, 0, -0.2f}};
  for (Vector3 d : dirs) {
    Quaternion q = Quaternion::LookRotation(d);
    Vector3 up = q * Vector3::up();
    EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized(), 1e-5f)) << Str(d);
    EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0.0f, 1e-5f) << Str(d);
    EXPECT_GT(up.y, 0.0f) << Str(d);                               // stays upright
    EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f) << Str(d);  // no roll
  }
}

TEST(Quaternion, LookRotationHonoursUpAndDegenerateCases) {
  Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
  EXPECT_TRUE(Near(rolled * Vector3::up(), Vector3::right()));
  EXPECT_TRUE(Near(rolled * Vector3::forward(), Vector3::forward()));
  // Forward parallel to up still yields a rotation that looks the right way.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down()));
  // A zero direction gives nothing to look along, so identity is returned.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
}

TEST(Quaternion, FromToRotationTurnsFromOntoTo) {
  struct Case {
    Vector3 from, to;
  };
  // Three rows are exact opposites, one along each axis. Their cross product is zero, so a
  // perpendicular axis has to be picked, and one fixed choice would be parallel to from in one of
  // these rows. Lengths differ in some rows because only direction counts.
  const Case cases[] = {{{1, 0, 0}, {0, 1, 0}},  {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, 0, 1}, {0, 0, -1}},
                        {{1, 0, 0}, {-2, 0, 0}}, {{0, 3, 0}, {0, 1, 0}},     {{0, 1, 0}, {0, -1, 0}}};
  for (const Case& c : cases) {
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-5f))
        << Str(c.from) << " -> " << Str(c.to);
    // Many rotations carry from onto to. Requiring the turn to equal the angle between them admits
    // only the shortest one, without extra twist about the target.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 0.05f);
  }
}

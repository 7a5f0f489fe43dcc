/*
 * Checks how an animation curve orders its keys and interpolates between them. Curves are built
 * from key lists, by inserting keys or through the factory functions, then sampled with Evaluate
 * and compared with values worked by hand. Samples clamped to an end key are compared exactly,
 * while most samples inside a segment get a tolerance because the Hermite arithmetic rounds. The
 * tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

// Keeps the stored order, so comparing the result with a list checks sorting as well as content.
std::vector<float> Times(const AnimationCurve& c) {
  std::vector<float> t;
  for (const Keyframe& k : c.keys()) t.push_back(k.time);
  return t;
}

}  // namespace

TEST(AnimationCurve, EmptyAndSingleKey) {
  AnimationCurve empty;
  EXPECT_EQ(empty.length(), 0);
  EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);

  // The tangents 5 and -5 would tilt the result if a lone key were extrapolated.
  AnimationCurve single({Keyframe(2.0f, 7.0f, 5.0f, -5.0f)});
  for (float t : {-10.0f, 2.0f, 3.0f, 100.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f) << t;
}

TEST(AnimationCurve, AddKeyKeepsKeysSortedAndRejectsDuplicateTimes) {
  AnimationCurve c;
  // AddKey returns the index where the key lands: 2 goes in at 0, then 0 pushes in before it, 1
  // fits between them at 1, and 3 goes to the end.
  EXPECT_EQ(c.AddKey(2.0f, 20.0f), 0);
  EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(c.AddKey(1.0f, 10.0f), 1);
  EXPECT_EQ(c.AddKey(Keyframe(3.0f, 30.0f)), 3);
  EXPECT_EQ(c.AddKey(1.0f, 99.0f), -1);
  // NaN compares false with every time, so it has no place in a sorted list and is refused like a
  // duplicate.
  EXPECT_EQ(c.AddKey(std::numeric_limits<float>::quiet_NaN(), 1.0f), -1);
  EXPECT_EQ(Times(c), (std::vector<float>{0, 1, 2, 3}));
  EXPECT_EQ(c.length(), 4);
  EXPECT_EQ(c[1].value, 10.0f);

  // For value 3 to win over 4, sorting must keep keys with equal times in the order given.
  AnimationCurve fromList({Keyframe(5, 1), Keyframe(-1, 2), Keyframe(3, 3), Keyframe(3, 4)});
  EXPECT_EQ(Times(fromList), (std::vector<float>{-1, 3, 5}));
  EXPECT_EQ(fromList.Evaluate(3.0f), 3.0f);  // first of the duplicates wins
}

TEST(AnimationCurve, MoveAndRemoveKeys) {
  AnimationCurve c({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 2)});
  // The key is taken out before it is placed again: times 1 and 2 remain, so 3 lands at index 2,
  // not 3.
  EXPECT_EQ(c.MoveKey(0, Keyframe(3, 3)), 2);
  EXPECT_EQ(Times(c), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(c.MoveKey(0, Keyframe(2, 9)), -1);  // time taken: unchanged
  EXPECT_EQ(Times(c), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(c[0].value, 1.0f);
  c.RemoveKey(1);
  // Only two keys are left, so index 7 is out of range and must change nothing.
  c.RemoveKey(7);
  EXPECT_EQ(Times(c), (std::vector<float>{1, 3}));
}

TEST(AnimationCurve, HermiteUsesLeftOutAndRightInTangents) {
  // Tangents that must be ignored are set to 100.
  AnimationCurve c({Keyframe(0.0f, 0.0f, 100.0f, 2.0f), Keyframe(2.0f, 1.0f, 3.0f, 100.0f)});
  // p(t) = h00*0 + h10*dt*2 + h01*1 + h11*dt*3 with dt = 2 and s = t / 2, worked by hand.
  struct Case {
    float t, expected;
  };
  // The factors 4 and 6 are the tangents 2 and 3 times dt, which turns slopes per unit of time
  // into slopes per unit of s. At t=0.5 the terms are 0.5625 + 0.15625 - 0.28125 = 0.4375.
  const Case cases[] = {
      {0.0f, 0.0f},    {0.5f, 0.4375f},  // s=0.25: 0.140625*4 + 0.15625 - 0.046875*6
      {1.0f, 0.25f},                     // s=0.5: 0.125*4 + 0.5 - 0.125*6
      {1.5f, 0.1875f},                   // s=0.75: 0.046875*4 + 0.84375 - 0.140625*6
      {2.0f, 1.0f},
  };
  for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-6f) << "t=" << k.t;
}

TEST(AnimationCurve, PicksTheSegmentContainingTime) {
  AnimationCurve c({Keyframe(0, 0), Keyframe(1, 1), Keyframe(3, 5)});
  EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(c.Evaluate(2.0f), 3.0f, 1e-6f);    // midpoint of [1,3] with flat tangents
  EXPECT_NEAR(c.Evaluate(1.5f), 1.625f, 1e-6f);  // s=0.25: 0.84375*1 + 0.15625*5
  // Time 1 borders both segments, and either one must give the key's exact value.
  EXPECT_EQ(c.Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurve, ClampsOutsideTheKeyRange) {
  AnimationCurve c({Keyframe(1.0f, 2.0f, 10.0f, 10.0f), Keyframe(3.0f, -4.0f, 10.0f, 10.0f)});
  EXPECT_EQ(c.Evaluate(-5.0f), 2.0f);
  // Following the tangent of 10 out of range would give 1.99 here.
  EXPECT_EQ(c.Evaluate(0.999f), 2.0f);
  EXPECT_EQ(c.Evaluate(3.001f), -4.0f);
  EXPECT_EQ(c.Evaluate(1e9f), -4.0f);
  EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2.0f);
}

TEST(AnimationCurve, LinearIsAStraightLine) {
  AnimationCurve c = AnimationCurve::Linear(1.0f, 1.0f, 3.0f, 5.0f);
  ASSERT_EQ(c.length(), 2);
  for (const Keyframe& k : c.keys()) {
    EXPECT_EQ(k.inTangent, 2.0f);
    EXPECT_EQ(k.outTangent, 2.0f);
  }
  for (float t : {1.0f, 1.25f, 1.5f, 2.0f, 2.7f, 3.0f})
    EXPECT_NEAR(c.Evaluate(t), 1.0f + 2.0f * (t - 1.0f), 1e-5f) << t;
  EXPECT_EQ(c.Evaluate(0.0f), 1.0f);
  EXPECT_EQ(c.Evaluate(4.0f), 5.0f);

  // Once sorted the keys are (0, 4) and (2, 0), so the slope is -2 and time 0.5 gives 4 - 1 = 3.
  AnimationCurve reversed = AnimationCurve::Linear(2.0f, 0.0f, 0.0f, 4.0f);  // keys given end first
  EXPECT_NEAR(reversed.Evaluate(0.5f), 3.0f, 1e-5f);
  EXPECT_EQ(AnimationCurve::Linear(1.0f, 3.0f, 1.0f, 9.0f).length(), 1);
}

TEST(AnimationCurve, ConstantAndEaseInOut) {
  AnimationCurve flat = AnimationCurve::Constant(1.0f, 3.0f, 7.0f);
  EXPECT_EQ(flat.length(), 2);
  for (float t : {0.0f, 1.0f, 1.7f, 3.0f, 9.0f}) EXPECT_EQ(flat.Evaluate(t), 7.0f) << t;

  AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 10.0f);
  EXPECT_NEAR(ease.Evaluate(1.0f), 5.0f, 1e-5f);
  EXPECT_NEAR(ease.Evaluate(0.5f), 1.5625f, 1e-5f);  // 10 * h01(0.25)
  EXPECT_NEAR(ease.Evaluate(1.5f), 8.4375f, 1e-5f);  // symmetric
  // Zero slope at both ends: the first small step moves far less than a line would.
  EXPECT_LT(ease.Evaluate(0.02f), 0.01f);
  // s = 0.99 mirrors s = 0.01: both samples lie about 0.003 from their end value, where a line
  // would be 0.1 away.
  EXPECT_GT(ease.Evaluate(1.98f), 9.99f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
  const float inf = std::numeric_limits<float>::infinity();
  // Put into the Hermite sum, an infinite tangent would give infinity inside the segment and NaN
  // at s = 0, so the segment must hold the left value until the next key.
  AnimationCurve c({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 2.0f, 0.0f, 0.0f)});
  EXPECT_EQ(c.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(c.Evaluate(0.999f), 1.0f);
  EXPECT_EQ(c.Evaluate(1.0f), 2.0f);
}

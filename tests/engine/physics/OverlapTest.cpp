/*
 * Checks which colliders Physics::OverlapBox and Physics::OverlapSphere report for boxes, spheres
 * and capsules: surfaces that just touch count as found, while a separation of about 0.001 does
 * not. Each test builds its scene inside a World of its own and compares the names that come back,
 * mostly through Probe. Results arrive in the order the objects were created, so the expected
 * lists are written in that order. Queries follow a move, resize or switch directly, with no frame
 * run in between; Object::Destroy is the case that needs World::Step first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ProjectSettings.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Quaternion;
using engine::Vector3;
using engine::testing::MakeBox;
using engine::testing::Names;
using Strings = std::vector<std::string>;

// Half-sizes, so the default probe is a cube 0.2 wide. Many positions below add 0.1 to a surface
// coordinate to put the probe's face exactly on that surface.
const Vector3 kProbe(0.1f, 0.1f, 0.1f);

// Keeps the order of the query's result, so a comparison checks order as well as membership.
Strings Probe(const Vector3& center, const Vector3& half = kProbe, const Quaternion& rotation = Quaternion::identity(),
              int mask = Physics::AllLayers) {
  return Names(Physics::OverlapBox(center, half, rotation, mask));
}

// Two neighbours of half-size h with a gap g between their facing sides, probed three ways.
struct GapCase {
  float half;
  float gap;
};

class NeighbourGap : public ::testing::TestWithParam<GapCase> {};

// A spans -h to h in x and B starts at h + g. With h = 0.45 and g = 0.001, a box the size of A
// ends at 0.45 and B starts at 0.451, so B must not be reported.
TEST_P(NeighbourGap, OnlyTouchingCountsAsOverlap) {
  engine::testing::World world;
  const float h = GetParam().half;
  const float g = GetParam().gap;
  const Vector3 size(2 * h, 2 * h, 2 * h);
  MakeBox("A", Vector3(0, 0, -1), size);
  MakeBox("B", Vector3(2 * h + g, 0, -1), size);
  // An exact float comparison works here because the gap is the literal 0.0f from the case table,
  // with no arithmetic done on it.
  bool touching = g == 0.0f;

  // A's own footprint reaches B only when they touch.
  EXPECT_EQ(Probe(Vector3(0, 0, -1), Vector3(h, h, h)), touching ? Strings({"A", "B"}) : Strings({"A"}));
  // A small probe left of A, the same gap away from A's face.
  EXPECT_EQ(Probe(Vector3(-(h + g + 0.1f), 0, -1)), touching ? Strings({"A"}) : Strings{});
  // A cell-centre probe sees its own cell only.
  EXPECT_EQ(Probe(Vector3(0, 0, -1)), Strings({"A"}));
  EXPECT_EQ(Probe(Vector3(2 * h + g, 0, -1)), Strings({"B"}));
  // A probe in the middle of the gap bridges gaps narrower than its size.
  EXPECT_EQ(Probe(Vector3(h + g / 2, 0, -1)), Strings({"A", "B"}));
}

// New gaps must stay below 0.2: the probe in the middle reaches 0.1 each way, so at 0.15 it still
// passes both faces, 0.075 away, but a wider gap would break that expectation. The half-size must
// stay above 0.1, or the cell-centre probe would no longer fit inside its own cell.
INSTANTIATE_TEST_SUITE_P(Gaps, NeighbourGap,
                         ::testing::Values(GapCase{0.45f, 0.0f}, GapCase{0.45f, 0.001f}, GapCase{0.45f, 0.05f},
                                           GapCase{0.45f, 0.1f}, GapCase{0.45f, 0.15f}, GapCase{0.5f, 0.0f},
                                           GapCase{0.5f, 0.001f}, GapCase{0.5f, 0.05f}, GapCase{0.5f, 0.1f},
                                           GapCase{0.5f, 0.15f}));

TEST(Overlap, BoardCellCentresAndCorners) {
  // Cells stand one unit apart, so a half-size of 0.45 leaves gaps of 0.1 between them and 0.5
  // makes the faces meet.
  for (float h : {0.45f, 0.5f}) {
    engine::testing::World world;
    const Vector3 size(2 * h, 2 * h, 2 * h);
    for (int x = 0; x < 3; ++x) {
      for (int y = 0; y < 3; ++y) MakeBox("c" + std::to_string(x) + std::to_string(y), Vector3(x, y, -1), size);
    }
    for (int x = 0; x < 3; ++x) {
      for (int y = 0; y < 3; ++y) {
        std::string cell = "c" + std::to_string(x) + std::to_string(y);
        EXPECT_EQ(Probe(Vector3(x, y, -1)), Strings({cell})) << "h=" << h << " cell " << cell;
      }
    }
    // The probe covers 0.4 to 0.6 on both axes. With h = 0.45 the cells end at 0.45 and resume at
    // 0.55, so all four are still reached. The names follow the creation loops, x outside and y
    // inside.
    EXPECT_EQ(Probe(Vector3(0.5f, 0.5f, -1)), Strings({"c00", "c01", "c10", "c11"})) << "h=" << h;
    // Off the board's depth nothing is found.
    EXPECT_TRUE(Probe(Vector3(1, 1, -1.0f - h - 0.1f - 0.001f)).empty());
    // With h = 0.5 the probe's centre is at z = -1.6 and its face at -1.5, flush with the cell's
    // face, which counts as found. The extra 0.001 in the check above is enough to lose it.
    EXPECT_EQ(Probe(Vector3(1, 1, -1.0f - h - 0.1f)), Strings({"c11"}));
  }
}

// Shared by the box test and the sphere and capsule test. The hit flag says whether the probe
// finds anything, not which collider it finds.
struct ShapeCase {
  const char* what;
  Vector3 probe;
  Quaternion probeRotation;
  bool hit;
};

TEST(Overlap, RotatedBoxesAreTestedByShapeNotBounds) {
  engine::testing::World world;
  BoxCollider* diamond = MakeBox("diamond", Vector3::zero());
  diamond->transform().SetRotation(Quaternion::Euler(0, 0, 45));
  // Ten units away from the diamond, so a probe meant for one box cannot be answered by the other.
  MakeBox("square", Vector3(10, 0, 0));
  // Half the diagonal of a unit square, about 0.7071: how far the turned corner reaches along x.
  // The first probe's near face is at 0.6971 and hits, the second's is at 0.7091 and misses. The
  // probe at (0.55, 0.55) has its nearest corner at (0.45, 0.45); those add up to 0.9, beyond the
  // diamond's side where x + y = 0.7071, although the bounds overlap.
  const float corner = 0.5f * std::sqrt(2.0f);
  const ShapeCase cases[] = {
      {"probe over the turned corner", Vector3(corner + 0.09f, 0, 0), Quaternion::identity(), true},
      {"probe just past the turned corner", Vector3(corner + 0.1f + 0.002f, 0, 0), Quaternion::identity(), false},
      {"probe inside the bounds but off the turned side", Vector3(0.55f, 0.55f, 0), Quaternion::identity(), false},
      {"turned probe near a square's corner, inside its bounds", Vector3(10.58f, 0.58f, 0),
       Quaternion::Euler(0, 0, 45), false},
      {"turned probe touching a square's corner", Vector3(10.5f + 0.0707f, 0.5f + 0.0707f, 0),
       Quaternion::Euler(0, 0, 45), true},
  };
  for (const ShapeCase& c : cases) {
    EXPECT_EQ(!Probe(c.probe, kProbe, c.probeRotation).empty(), c.hit) << c.what;
  }
}

// The corner cases separate true shape from bounds. A probe at (0.5, 0.5) has its nearest corner
// at (0.4, 0.4), about 0.566 from the sphere's centre and so outside the radius of 0.5.
TEST(Overlap, SpheresAndCapsules) {
  engine::testing::World world;
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  GameObject* pill = GameObject::Create("pill");
  pill->transform().SetPosition(Vector3(10, 0, 0));
  auto* capsule = pill->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.5f);
  // The height includes both caps: with radius 0.5 the straight part runs from y = -0.5 to 0.5 and
  // the top is at y = 1. A probe at y = 1.1 therefore touches the cap and one at 1.102 does not.
  capsule->SetHeight(2.0f);
  const ShapeCase cases[] = {
      {"touching the sphere", Vector3(0.6f, 0, 0), Quaternion::identity(), true},
      {"just off the sphere", Vector3(0.602f, 0, 0), Quaternion::identity(), false},
      {"inside the sphere's bounds, off its surface", Vector3(0.5f, 0.5f, 0), Quaternion::identity(), false},
      {"touching the capsule's cap", Vector3(10, 1.1f, 0), Quaternion::identity(), true},
      {"just above the capsule's cap", Vector3(10, 1.102f, 0), Quaternion::identity(), false},
      {"beside the capsule's straight side", Vector3(10.6f, 0.3f, 0), Quaternion::identity(), true},
      {"inside the capsule's bounds, off its cap", Vector3(10.55f, 0.95f, 0), Quaternion::identity(), false},
  };
  for (const ShapeCase& c : cases) {
    EXPECT_EQ(!Probe(c.probe, kProbe, c.probeRotation).empty(), c.hit) << c.what;
  }
  capsule->SetDirection(0);  // lying along x now
  // The capsule's end has moved to x = 11, where the probe's near face lies. Above the centre the
  // surface is now only 0.5 high, so the spot that used to touch the cap is empty.
  EXPECT_TRUE(Probe(Vector3(11.1f, 0, 0)).size() == 1);
  EXPECT_TRUE(Probe(Vector3(10, 1.1f, 0)).empty());
}

TEST(Overlap, ScaledAndTurnedParentsShapeTheCollider) {
  engine::testing::World world;
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition(Vector3(10, 0, 0));
  parent->transform().SetLocalScale(Vector3(2, 2, 2));
  BoxCollider* child = MakeBox("child", Vector3::zero());
  // Passing false keeps the child's local scale at 1, so the parent's scale of 2 applies and the
  // unit box gets a half-size of 1. The checks at 13.1 and 13.102 depend on that.
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition(Vector3(1, 0, 0));  // world centre (12, 0, 0), half-size 1
  EXPECT_EQ(Probe(Vector3(13.1f, 0, 0)), Strings({"child"}));
  EXPECT_TRUE(Probe(Vector3(13.102f, 0, 0)).empty());
  child->transform().SetLocalScale(Vector3(1, 3, 1));  // half-height 3 now
  EXPECT_EQ(Probe(Vector3(12, 3.1f, 0)), Strings({"child"}));
  EXPECT_TRUE(Probe(Vector3(12, 3.102f, 0)).empty());
  child->SetCenter(Vector3(0, 1, 0));  // local units: two world units up
  EXPECT_EQ(Probe(Vector3(12, 5.1f, 0)), Strings({"child"}));
  parent->transform().SetRotation(Quaternion::Euler(0, 0, 90));  // the child swings round the parent
  // TransformPoint takes the collider's local centre through the child's and the parent's
  // transforms, so the probe follows the swing without worked-out coordinates.
  EXPECT_EQ(Probe(child->transform().TransformPoint(child->center())), Strings({"child"}));
  EXPECT_TRUE(Probe(Vector3(12, 5.1f, 0)).empty());
}

// Switches the collider off by three separate routes: its own enabled flag, its object's active
// flag and its parent's active flag. Finding it again after each one is undone shows that the
// empty result came from that switch.
TEST(Overlap, DisabledInactiveAndDestroyedCollidersAreNeverFound) {
  engine::testing::World world;
  BoxCollider* box = MakeBox("box", Vector3::zero());
  GameObject* parent = GameObject::Create("parent");
  box->transform().SetParent(&parent->transform());
  // An assert, because the empty results below would prove nothing if the box were never found to
  // begin with.
  ASSERT_EQ(Probe(Vector3::zero()).size(), 1u);

  box->SetEnabled(false);
  EXPECT_TRUE(Probe(Vector3::zero()).empty());
  box->SetEnabled(true);
  EXPECT_EQ(Probe(Vector3::zero()).size(), 1u);

  box->gameObject().SetActive(false);
  EXPECT_TRUE(Probe(Vector3::zero()).empty());
  box->gameObject().SetActive(true);
  parent->SetActive(false);
  EXPECT_TRUE(Probe(Vector3::zero()).empty());
  parent->SetActive(true);
  EXPECT_EQ(Probe(Vector3::zero()).size(), 1u);

  // Destroy takes effect at the end of the frame.
  engine::Object::Destroy(&box->gameObject());
  EXPECT_EQ(Probe(Vector3::zero()).size(), 1u);
  world.Step();
  EXPECT_TRUE(Probe(Vector3::zero()).empty());

  BoxCollider* other = MakeBox("other", Vector3::zero());
  // This destroys the collider component rather than its game object, and the effect shows at
  // once, without a Step.
  engine::Object::DestroyImmediate(other);
  EXPECT_TRUE(Probe(Vector3::zero()).empty());
}

// The three boxes share one position and size, so the mask alone decides which are found.
TEST(Overlap, LayerMasksSelectBothWays) {
  engine::testing::World world;
  // The names must be registered before MakeBox runs, since NameToLayer returns -1 for a name it
  // doesn't know.
  world.project().SetLayerName(8, "Ring");
  world.project().SetLayerName(9, "Red Block");
  MakeBox("ring", Vector3::zero(), Vector3::one(), LayerMask::NameToLayer("Ring"));
  MakeBox("block", Vector3::zero(), Vector3::one(), LayerMask::NameToLayer("Red Block"));
  MakeBox("plain", Vector3::zero());

  EXPECT_EQ(LayerMask::GetMask("Ring"), 1 << 8);
  EXPECT_EQ(LayerMask::GetMask("Ring", "Red Block"), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::LayerToName(9), "Red Block");
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::GetMask("Nope"), 0);
  EXPECT_TRUE(world.Logged("no layer named 'Nope'"));

  const Vector3 c = Vector3::zero();
  const Quaternion id = Quaternion::identity();
  EXPECT_EQ(Probe(c, kProbe, id, LayerMask::GetMask("Ring")), Strings({"ring"}));
  EXPECT_EQ(Probe(c, kProbe, id, LayerMask::GetMask("Red Block")), Strings({"block"}));
  // The complement clears bit 8 and leaves the rest set, so layer 0, where "plain" sits by
  // default, stays selected.
  EXPECT_EQ(Probe(c, kProbe, id, ~LayerMask::GetMask("Ring")), Strings({"block", "plain"}));
  EXPECT_EQ(Probe(c, kProbe, id, Physics::AllLayers), Strings({"ring", "block", "plain"}));
  EXPECT_TRUE(Probe(c, kProbe, id, 0).empty());
}

TEST(Overlap, MovedObjectIsFoundAtItsNewPlaceInTheSameFrame) {
  engine::testing::World world;
  BoxCollider* ring = MakeBox("ring", Vector3(0, 0, -1));
  GameObject* group = GameObject::Create("group");
  ring->transform().SetParent(&group->transform());
  ASSERT_EQ(Probe(Vector3(0, 0, -1)), Strings({"ring"}));

  ring->transform().SetPosition(Vector3(3, 2, -1));
  EXPECT_TRUE(Probe(Vector3(0, 0, -1)).empty());
  EXPECT_EQ(Probe(Vector3(3, 2, -1)), Strings({"ring"}));

  group->transform().SetPosition(Vector3(-10, 0, 0));  // moving the parent moves the child
  EXPECT_TRUE(Probe(Vector3(3, 2, -1)).empty());
  // The ring stood at x = 3 and its parent moved by -10, which puts it at -7.
  EXPECT_EQ(Probe(Vector3(-7, 2, -1)), Strings({"ring"}));

  ring->SetSize(Vector3(5, 5, 5));
  // A size of 5 reaches 2.5 from the centre, so the box now extends from x = -7 to -4.5 and covers
  // the probe at -5. At its former size it ended at -6.5.
  EXPECT_EQ(Probe(Vector3(-5, 2, -1)), Strings({"ring"}));
}

TEST(Overlap, SphereQueryAndResultOrder) {
  engine::testing::World world;
  MakeBox("first", Vector3(0, 0, 0));
  MakeBox("second", Vector3(1, 0, 0));
  MakeBox("third", Vector3(2.5f, 0, 0));
  // The boxes meet at x = 0.5, so a small sphere centred on the shared face reaches both.
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0.5f, 0, 0), 0.1f)), Strings({"first", "second"}));
  // The box's top is at y = 0.5 and the sphere's lowest point is 1.0 - 0.5 = 0.5, a bare touch
  // that counts. Raising the sphere by 0.001 loses it.
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(2.5f, 1.0f, 0), 0.5f)), Strings({"third"}));
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(2.5f, 1.001f, 0), 0.5f).empty());
}

}  // namespace

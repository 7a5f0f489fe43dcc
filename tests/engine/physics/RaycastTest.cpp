/*
 * Checks what Physics::Raycast and Physics::RaycastAll hit, at what distance and with which
 * normal, against boxes, spheres and capsules. Expected distances are worked out from the shapes'
 * sizes: a unit box at the origin seen from z = -5 is hit at 4.5. A ray that starts inside a
 * collider does not hit it, and the default layers leave out layer 2. Moves take effect for the
 * next ray without a frame being run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;
using engine::testing::MakeBox;

// Distance and normal matter only when a hit is expected; the missing cases fill them with zeros.
struct RayCase {
  const char* what;
  Vector3 origin;
  Vector3 direction;
  float maxDistance;
  bool hit;
  float distance;
  Vector3 normal;
};

TEST(Raycast, FacesEdgesAndMissesOfABox) {
  engine::testing::World world;
  MakeBox("box", Vector3::zero());
  const float inf = Physics::Infinity;
  // The box reaches 0.5 from the origin. A ray exactly along its edge at x = 0.5 hits, while one
  // at 0.5005 misses. The range is inclusive: 4.5 just reaches the front face and 4.49 does not.
  // The diagonal case passes a direction that is not of unit length, yet its distance is the true
  // length from (-1.5, -1.5) to the corner (-0.5, -0.5), about 1.414.
  const RayCase cases[] = {
      {"front face", Vector3(0, 0, -5), Vector3::forward(), inf, true, 4.5f, Vector3::back()},
      {"top face from above", Vector3(0.2f, 3, 0.1f), Vector3::down(), inf, true, 2.5f, Vector3::up()},
      {"right face from the right", Vector3(4, 0.3f, 0), Vector3::left(), inf, true, 3.5f, Vector3::right()},
      {"along the edge", Vector3(0.5f, 0, -5), Vector3::forward(), inf, true, 4.5f, Vector3::back()},
      {"a hair outside the edge", Vector3(0.5005f, 0, -5), Vector3::forward(), inf, false, 0, {}},
      {"outside the face, long ray", Vector3(0.505f, 0.2f, -1000), Vector3::forward(), inf, false, 0, {}},
      {"outside the corner, long ray", Vector3(0.503f, 0.503f, -1000), Vector3::forward(), inf, false, 0, {}},
      {"inside the face, long ray", Vector3(0.495f, 0.495f, -1000), Vector3::forward(), inf, true, 999.5f,
       Vector3::back()},
      {"pointing away", Vector3(0, 0, -5), Vector3::back(), inf, false, 0, {}},
      {"too short", Vector3(0, 0, -5), Vector3::forward(), 4.49f, false, 0, {}},
      {"exactly long enough", Vector3(0, 0, -5), Vector3::forward(), 4.5f, true, 4.5f, Vector3::back()},
      {"starting inside", Vector3(0, 0, 0), Vector3::forward(), inf, false, 0, {}},
      {"diagonal onto the corner", Vector3(-1.5f, -1.5f, 0), Vector3(1, 1, 0), inf, true, std::sqrt(2.0f),
       Vector3::left()},
  };
  for (const RayCase& c : cases) {
    RaycastHit hit;
    bool got = Physics::Raycast(Ray(c.origin, c.direction), hit, c.maxDistance);
    ASSERT_EQ(got, c.hit) << c.what;
    // After an expected miss there is no hit data to compare.
    if (!got) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    // The direction is normalized first because the distance is in world units. Without that, the
    // diagonal case would scale its path by 1.414.
    EXPECT_NEAR(hit.point.z, (c.origin + c.direction.normalized() * c.distance).z, 1e-3f) << c.what;
    // At the corner two faces are reached at the same moment, so no single normal can be demanded
    // there.
    if (c.normal.sqrMagnitude() > 0 && std::string(c.what) != "diagonal onto the corner") {
      EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0.0f, 1e-4f) << c.what;
    }
    ASSERT_TRUE(hit.collider) << c.what;
    EXPECT_EQ(hit.collider->gameObject().name(), "box");
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
  }
}

TEST(Raycast, SpheresCapsulesAndTurnedBoxes) {
  engine::testing::World world;
  GameObject* ball = GameObject::Create("ball");
  ball->transform().SetPosition(Vector3(0, 0, 10));
  ball->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
  GameObject* pill = GameObject::Create("pill");
  pill->transform().SetPosition(Vector3(5, 0, 0));
  pill->AddComponent<engine::CapsuleCollider>();  // radius 0.5, height 2, along y
  auto* turned = MakeBox("turned", Vector3(-5, 0, 0));
  turned->transform().SetRotation(engine::Quaternion::Euler(0, 45, 0));

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3::forward()), hit));
  // The centre is 10 away and the radius is 1. The normal points back at the ray's origin.
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(5, 5, 0), Vector3::down()), hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);  // the cap's top at y = 1
  EXPECT_EQ(hit.collider->gameObject().name(), "pill");
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(5.4f, 5, 0), Vector3::down()), hit));
  // At 0.4 from the axis the round cap has dropped to 0.5 + sqrt(0.25 - 0.16) = 0.8, so the
  // distance is 4.2. At 0.51 the ray is outside the radius and misses.
  EXPECT_GT(hit.distance, 4.0f);
  EXPECT_FALSE(Physics::Raycast(Ray(Vector3(5.51f, 5, 0), Vector3::down()), hit));
  // A box turned 45 degrees about y shows its edge: sqrt(0.5) from its centre.
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(-5, 0, -5), Vector3::forward()), hit));
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 1e-4f);
  // The turned box reaches about 0.7071 sideways, so 0.72 passes beside it.
  EXPECT_FALSE(Physics::Raycast(Ray(Vector3(-5 + 0.72f, 0, -5), Vector3::forward()), hit));
}

TEST(Raycast, AllHitsNearestFirstAndLayerMasks) {
  engine::testing::World world;
  world.project().SetLayerName(8, "RingBig");
  int big = engine::LayerMask::NameToLayer("RingBig");
  // The blocks stand at y = 0 to 4 with their faces meeting, each reaching 0.5 above and below its
  // centre.
  for (int i = 0; i < 5; ++i) MakeBox("b" + std::to_string(i), Vector3(0, static_cast<float>(i), 0), Vector3::one(), big);
  MakeBox("other", Vector3(0, 5, 0));
  MakeBox("ignored", Vector3(0, 6, 0), Vector3::one(), 2);  // "Ignore Raycast"

  // Down from inside the top block of the column: its own collider is not counted.
  auto all = Physics::RaycastAll(Ray(Vector3(0, 4, 0), Vector3::down()), 100.0f, engine::LayerMask::GetMask("RingBig"));
  ASSERT_EQ(all.size(), 4u);
  // The ray starts in b4, so the first hit is b3 and the last is b0. The top of b3 is at 3.5,
  // which gives the 0.5 checked next.
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].collider->gameObject().name(), "b" + std::to_string(3 - i));
  EXPECT_NEAR(all[0].distance, 0.5f, 1e-4f);

  // The five blocks and "other" make six. Asking for AllLayers adds the box on layer 2.
  EXPECT_EQ(Physics::RaycastAll(Ray(Vector3(0, 10, 0), Vector3::down())).size(), 6u);  // default layers skip "ignored"
  EXPECT_EQ(Physics::RaycastAll(Ray(Vector3(0, 10, 0), Vector3::down()), Physics::Infinity, Physics::AllLayers).size(),
            7u);
  // From y = 10 the tops of "other", b4 and b3 are 4.5, 5.5 and 6.5 away, so a range of 6.4 takes
  // in the first two.
  EXPECT_EQ(Physics::RaycastAll(Ray(Vector3(0, 10, 0), Vector3::down()), 6.4f).size(), 2u);  // stops short of b3
  EXPECT_TRUE(Physics::RaycastAll(Ray(Vector3(2, 10, 0), Vector3::down())).empty());

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 10, 0), Vector3::down()), hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "other");
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit, 20.0f, Physics::AllLayers));
  // With every layer included, the higher box is nearer: its top at 6.5 is 3.5 away, against 4.5
  // for "other".
  EXPECT_EQ(hit.collider->gameObject().name(), "ignored");
}

TEST(Raycast, MovedColliderIsHitAtItsNewPlace) {
  engine::testing::World world;
  auto* box = MakeBox("box", Vector3::zero());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, -5), Vector3::forward()), hit));
  box->transform().SetPosition(Vector3(3, 0, 0));
  EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, -5), Vector3::forward()), hit));
  // Besides checking the new place, this fills the hit record again after the miss, so there is a
  // stored collider for the next step to destroy.
  EXPECT_TRUE(Physics::Raycast(Ray(Vector3(3, 0, -5), Vector3::forward()), hit));
  engine::Object::DestroyImmediate(&box->gameObject());
  EXPECT_FALSE(hit.collider);  // a stored hit reads as empty once its collider is gone
}

}  // namespace

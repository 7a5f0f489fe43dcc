/*
 * Checks which contact hooks the physics step raises, on which objects and in what order.
 * ContactRecorder components write a line per hook into one shared journal; a test places or moves
 * colliders, steps the world and compares what Take drains. Since Take empties the journal, each
 * comparison covers just the time since the previous one. Triggers, solid collisions, kinematic
 * bodies, child colliders and 2D shapes are covered this way, while the force test reads
 * velocities from the body directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using engine::testing::MakeBox;
using Strings = std::vector<std::string>;

// One list for all recorders, so the order of calls across different objects can be compared.
// Being static, it outlives a single test, which is why SetUp clears it.
Strings& Journal() {
  static Strings j;
  return j;
}

// Writes "<object>.<Hook>(<other object>)" for every contact hook.
class ContactRecorder : public engine::Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other.gameObject().name()); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other.gameObject().name()); }
  // Keeps the first contact's normal and the relative velocity for later checks, as the Collision
  // is handed over by reference for the call. Without contact points the normal becomes zero.
  void OnCollisionEnter(engine::Collision& c) override {
    Note("CollisionEnter", c.gameObject().name());
    lastNormal = c.contactCount() > 0 ? c.GetContact(0).normal : Vector3::zero();
    lastRelativeVelocity = c.relativeVelocity();
  }
  void OnCollisionExit(engine::Collision& c) override { Note("CollisionExit", c.gameObject().name()); }
  // Enter is the one 2D hook overridden here, so 2D stays and exits leave no line in the journal.
  void OnTriggerEnter2D(engine::Collider2D& other) override { Note("TriggerEnter2D", other.gameObject().name()); }
  Vector3 lastNormal;
  Vector3 lastRelativeVelocity;

 private:
  void Note(const std::string& hook, const std::string& other) {
    Journal().push_back(gameObject().name() + "." + hook + "(" + other + ")");
  }
};

class Contacts : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    // With physics and frames both at 60 per second, a Step(n) can be read as n physics steps in
    // the expectations below.
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);  // one physics step per frame
  }
  // Journal lines since the last call.
  Strings Take() {
    Strings out = Journal();
    Journal().clear();
    return out;
  }
  engine::testing::World world;
};

TEST_F(Contacts, TriggerEnterStayExitWithoutRigidBodies) {
  BoxCollider* zone = MakeBox("zone", Vector3::zero(), Vector3(2, 2, 2));
  zone->SetIsTrigger(true);
  zone->gameObject().AddComponent<ContactRecorder>();
  BoxCollider* mover = MakeBox("mover", Vector3(5, 0, 0));
  mover->gameObject().AddComponent<ContactRecorder>();
  world.Step();
  EXPECT_TRUE(Take().empty());

  // The zone reaches to x = 1 and the mover half a unit from its centre, so at 1.5 the faces just
  // meet, which counts as contact. At 1.501 a gap of 0.001 ends it.
  mover->transform().SetPosition(Vector3(1.5f, 0, 0));  // touching the zone's face
  world.Step();
  EXPECT_EQ(Take(), Strings({"zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"}));
  world.Step();
  EXPECT_EQ(Take(), Strings({"zone.TriggerStay(mover)", "mover.TriggerStay(zone)"}));
  mover->transform().SetPosition(Vector3(1.501f, 0, 0));
  world.Step();
  EXPECT_EQ(Take(), Strings({"zone.TriggerExit(mover)", "mover.TriggerExit(zone)"}));
  world.Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(Contacts, DisablingOrDestroyingASideEndsThePair) {
  BoxCollider* zone = MakeBox("zone", Vector3::zero(), Vector3(2, 2, 2));
  zone->SetIsTrigger(true);
  zone->gameObject().AddComponent<ContactRecorder>();
  BoxCollider* mover = MakeBox("mover", Vector3::zero());
  mover->gameObject().AddComponent<ContactRecorder>();
  world.Step();
  // Drains the two enter lines, so the next Take shows what disabling alone caused.
  ASSERT_EQ(Take().size(), 2u);

  mover->SetEnabled(false);  // its object's behaviours still hear of it
  // Read without a Step in between: disabling a collider sends the exits at once. The Step after
  // it must not send them again.
  EXPECT_EQ(Take(), Strings({"zone.TriggerExit(mover)", "mover.TriggerExit(zone)"}));
  world.Step();
  EXPECT_TRUE(Take().empty());
  mover->SetEnabled(true);
  world.Step();
  EXPECT_EQ(Take(), Strings({"zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"}));

  engine::Object::Destroy(&mover->gameObject());
  world.Step();  // still there for this frame's step; the exit comes as it is destroyed
  Strings lines = Take();
  // At least three lines, because the test leaves open whether the mover still hears of its own
  // exit while being destroyed.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Strings(lines.begin(), lines.begin() + 3),
            Strings({"zone.TriggerStay(mover)", "mover.TriggerStay(zone)", "zone.TriggerExit(mover)"}));
  world.Step(3);
  EXPECT_TRUE(Take().empty());

  BoxCollider* second = MakeBox("second", Vector3::zero());
  world.Step();
  // The new box has no recorder, so the zone's side is all that gets written.
  EXPECT_EQ(Take(), Strings({"zone.TriggerEnter(second)"}));
  second->gameObject().SetActive(false);
  EXPECT_EQ(Take(), Strings({"zone.TriggerExit(second)"}));
}

TEST_F(Contacts, TwoTriggersMeetOncePerStep) {
  BoxCollider* a = MakeBox("a", Vector3::zero());
  a->SetIsTrigger(true);
  a->gameObject().AddComponent<ContactRecorder>();
  BoxCollider* b = MakeBox("b", Vector3(0.5f, 0, 0));
  b->SetIsTrigger(true);
  b->gameObject().AddComponent<ContactRecorder>();
  world.Step();
  // Both sides are triggers, yet the pair is handled once, giving one line per object instead of
  // two.
  EXPECT_EQ(Take(), Strings({"a.TriggerEnter(b)", "b.TriggerEnter(a)"}));
  // Two solid colliders without rigid bodies raise nothing.
  a->SetIsTrigger(false);
  b->SetIsTrigger(false);
  world.Step();
  // The boxes still overlap, so it is the loss of both trigger flags that ends the pair, and no
  // collision enter takes its place.
  EXPECT_EQ(Take(), Strings({"a.TriggerExit(b)", "b.TriggerExit(a)"}));
}

TEST_F(Contacts, FallingBodyCollidesWithTheFloorAndLeavesIt) {
  BoxCollider* floor = MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));  // top at y = 0
  auto* floorRecorder = floor->gameObject().AddComponent<ContactRecorder>();
  BoxCollider* crate = MakeBox("crate", Vector3(0, 3, 0));
  auto* body = crate->gameObject().AddComponent<Rigidbody>();
  auto* crateRecorder = crate->gameObject().AddComponent<ContactRecorder>();

  // Holds the first frame that wrote to the journal; it stays -1 if the crate never lands, which
  // fails the lower bound below.
  int enteredAt = -1;
  for (int frame = 0; frame < 120 && enteredAt < 0; ++frame) {
    world.Step();
    if (!Journal().empty()) enteredAt = frame;
  }
  // Free fall from 2.5 units takes about 0.71 s.
  ASSERT_GE(enteredAt, 35);
  // 0.71 s at 60 frames per second is about frame 43, and the bounds leave room for the way the
  // solver integrates.
  ASSERT_LE(enteredAt, 50);
  EXPECT_EQ(Take(), Strings({"floor.CollisionEnter(crate)", "crate.CollisionEnter(floor)"}));
  EXPECT_GT(crateRecorder->lastNormal.y, 0.9f);  // from the floor towards the crate
  EXPECT_LT(floorRecorder->lastNormal.y, -0.9f);
  // The velocity is that of the other side relative to the receiver: the crate lands at about 7
  // units per second downwards, so it sees the floor coming at roughly +7.
  EXPECT_GT(crateRecorder->lastRelativeVelocity.y, 5.0f);  // the floor comes at the crate from below

  world.Step(60);
  // The recorder has no hook for collision stays, so silence here rules out enters and exits but
  // says nothing about stays.
  EXPECT_TRUE(Take().empty());  // resting: no further enter or exit
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);

  // Ten steps are 1/6 s: the crate rises about 1 unit less 0.14 lost to gravity, from 0.5 to
  // around 1.36, well clear of the floor.
  body->SetVelocity(Vector3(0, 6, 0));
  world.Step(10);
  EXPECT_EQ(Take(), Strings({"floor.CollisionExit(crate)", "crate.CollisionExit(floor)"}));
  EXPECT_GT(crate->transform().position().y, 0.8f);
}

TEST_F(Contacts, KinematicBodyMovedOntoATrigger) {
  BoxCollider* zone = MakeBox("zone", Vector3::zero(), Vector3(2, 2, 2));
  zone->SetIsTrigger(true);
  zone->gameObject().AddComponent<ContactRecorder>();
  MakeBox("wall", Vector3(0, 5, 0))->gameObject().AddComponent<ContactRecorder>();
  BoxCollider* figure = MakeBox("figure", Vector3(0, 5, -5));
  auto* body = figure->gameObject().AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  figure->gameObject().AddComponent<ContactRecorder>();
  world.Step(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_NEAR(figure->transform().position().y, 5.0f, 1e-6f);  // kinematic: gravity does not move it

  figure->transform().SetPosition(Vector3(0, 5, 0));  // inside the solid wall: kinematic bodies raise no collisions
  world.Step();
  EXPECT_TRUE(Take().empty());
  // The figure's lower face is now at 0.7, below the zone's top at 1, so the two overlap. A
  // kinematic body still raises trigger hooks, though the wall gave none.
  figure->transform().SetPosition(Vector3(0, 1.2f, 0));
  world.Step();
  EXPECT_EQ(Take(), Strings({"zone.TriggerEnter(figure)", "figure.TriggerEnter(zone)"}));
  body->SetIsKinematic(false);
  // Without gravity the height stays at 1.2, so movement along z alone decides when the pair ends.
  body->SetUseGravity(false);
  body->SetVelocity(Vector3(0, 0, 30));  // half a unit per step: touching after 3, apart after 4
  world.Step(5);
  // Contact lasts until z = 1 + 0.5 = 1.5, reached exactly in step 3 and still counted as
  // touching. Step 4 puts the figure at z = 2 and sends the exits; step 5 adds nothing.
  EXPECT_EQ(Take(), Strings({"zone.TriggerStay(figure)", "figure.TriggerStay(zone)", "zone.TriggerStay(figure)",
                             "figure.TriggerStay(zone)", "zone.TriggerStay(figure)", "figure.TriggerStay(zone)",
                             "zone.TriggerExit(figure)", "figure.TriggerExit(zone)"}));
}

TEST_F(Contacts, ChildColliderReportsToItsBodyObjectToo) {
  MakeBox("floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
  GameObject* figure = GameObject::Create("figure");
  figure->transform().SetPosition(Vector3(0, 1, 0));
  figure->AddComponent<Rigidbody>();
  // The recorder and the body sit on the parent while the collider is on the child, so a line from
  // figure proves the hook reached the body's object.
  figure->AddComponent<ContactRecorder>();
  BoxCollider* foot = MakeBox("foot", Vector3::zero());
  foot->transform().SetParent(&figure->transform(), false);
  EXPECT_EQ(foot->attachedRigidbody(), figure->GetComponent<Rigidbody>());
  world.Step(60);
  Strings lines = Take();
  // Searches for the line rather than comparing the whole journal, so other hooks raised while the
  // figure settles do not matter.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "figure.CollisionEnter(floor)"), lines.end());
  EXPECT_NEAR(foot->transform().position().y, 0.5f, 0.05f);
}

TEST_F(Contacts, ForcesGravityAndExplosions) {
  auto* go = GameObject::Create("ball");
  go->AddComponent<engine::SphereCollider>();
  auto* body = go->AddComponent<Rigidbody>();
  body->SetMass(2.0f);
  world.Step();
  // One step of gravity gives about -0.1635; the mass of 2 plays no part in it.
  EXPECT_NEAR(body->velocity().y, -9.81f * engine::Time::fixedDeltaTime(), 1e-3f);

  body->SetUseGravity(false);
  body->SetVelocity(Vector3::zero());
  // 4 / 2 = 2. VelocityChange below skips the division, so its 3 arrives as 3 despite the mass.
  body->AddForce(Vector3(4, 0, 0), engine::ForceMode::Impulse);
  EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f);  // impulses act at once, divided by mass
  body->AddForce(Vector3(0, 0, 3), engine::ForceMode::VelocityChange);
  EXPECT_NEAR(body->velocity().z, 3.0f, 1e-5f);
  body->SetVelocity(Vector3::zero());
  body->AddForce(Vector3(120, 0, 0));  // a force over one step
  world.Step();
  // 120 / 2 is an acceleration of 60, which over one step of 1/60 s adds 1 unit per second. Unlike
  // the impulse, it is read after a Step.
  EXPECT_NEAR(body->velocity().x, 120.0f / 2.0f * engine::Time::fixedDeltaTime(), 1e-3f);

  body->SetVelocity(Vector3::zero());
  // Read here because the steps above have moved the ball; the explosion centres must be relative
  // to where it is now.
  Vector3 at = go->transform().position();
  body->AddExplosionForce(10.0f, at + Vector3(-1, 0, 0), 4.0f, 0.0f, engine::ForceMode::Impulse);
  // At distance 1 of radius 4 the strength is 1 - 1/4 = 0.75, so the speed is 10 * 0.75 / 2 =
  // 3.75. At distance 5 the ball lies outside the radius and gets nothing.
  EXPECT_NEAR(body->velocity().x, 10.0f * 0.75f / 2.0f, 1e-4f);  // falls off with distance
  EXPECT_NEAR(body->velocity().y, 0.0f, 1e-5f);
  body->SetVelocity(Vector3::zero());
  body->AddExplosionForce(10.0f, at + Vector3(-5, 0, 0), 4.0f, 0.0f, engine::ForceMode::Impulse);
  EXPECT_EQ(body->velocity().sqrMagnitude(), 0.0f);  // out of reach
  body->AddExplosionForce(10.0f, at + Vector3(-1, 0, 0), 4.0f, 1.0f, engine::ForceMode::Impulse);
  EXPECT_GT(body->velocity().y, 0.0f);  // the upward modifier lifts
  body->SetIsKinematic(true);
  body->SetVelocity(Vector3::zero());
  // The same kind of impulse that moved the ball earlier has no effect once the body is kinematic.
  body->AddForce(Vector3(5, 0, 0), engine::ForceMode::Impulse);
  EXPECT_EQ(body->velocity().sqrMagnitude(), 0.0f);
}

TEST_F(Contacts, TwoDimensionalTriggersMeetWhateverTheirDepth) {
  GameObject* coin = GameObject::Create("coin");
  coin->transform().SetPosition(Vector3(0, 0, 5));
  coin->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
  coin->AddComponent<ContactRecorder>();
  GameObject* player = GameObject::Create("player");
  player->transform().SetPosition(Vector3(3, 0, -7));
  player->AddComponent<engine::BoxCollider2D>();
  player->AddComponent<ContactRecorder>();
  // Shares the coin's position, so the empty journal below shows that overlap alone does not join
  // the two kinds of collider.
  MakeBox("box3d", Vector3(0, 0, 5))->gameObject().AddComponent<ContactRecorder>();  // 3D never meets 2D
  world.Step();
  EXPECT_TRUE(Take().empty());

  player->transform().SetPosition(Vector3(1.0f, 0, -7));  // box edge at 0.5 touches the circle
  world.Step();
  // The objects are 12 units apart in z, which the 2D test ignores.
  EXPECT_EQ(Take(), Strings({"coin.TriggerEnter2D(player)", "player.TriggerEnter2D(coin)"}));
  world.Step(2);
  EXPECT_TRUE(Take().empty());
  // A gap of 0.01 ends the pair without a line in the journal. The fresh enters after the next
  // move prove it did end, since a pair still in contact would not enter again.
  player->transform().SetPosition(Vector3(1.01f, 0, -7));
  world.Step();
  player->transform().SetPosition(Vector3(0.2f, 0.2f, 0));
  world.Step();
  EXPECT_EQ(Take(), Strings({"coin.TriggerEnter2D(player)", "player.TriggerEnter2D(coin)"}));
}

}  // namespace

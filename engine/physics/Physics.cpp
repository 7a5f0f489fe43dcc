/*
 * Forwards static physics queries to the current PhysicsWorld and installs the physics systems on
 * a world. A query without a physics world returns empty or false after logging an error. The
 * screen-to-ray conversion is a separate installed function that works without a physics world.
 */
#include "engine/physics/Physics.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/data/Reflector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/PointerHooks.h"

namespace engine {

namespace {

// The function-local static is built on first use, so it can be installed before other globals of
// this code are initialized.
std::function<bool(Vector2, Ray&)>& ScreenRay() {
  static std::function<bool(Vector2, Ray&)> convert;
  return convert;
}

PhysicsWorld* Require() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    // The flag lasts for the whole run, so a query repeated each frame logs the error once rather
    // than flooding the log.
    static bool warned = false;
    if (!warned) Log::Error("Physics query without physics: call engine::InstallPhysics on the world");
    warned = true;
  }
  return world;
}

}  // namespace

Vector3 Physics::gravity() {
  PhysicsWorld* world = PhysicsWorld::Current();
  // Reading gravity without a physics world is no error and gives the default; setting it goes
  // through Require and logs.
  return world ? world->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& value) {
  if (PhysicsWorld* world = Require()) world->SetGravity(value);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask) {
  std::vector<Collider*> out;
  // Negative half extents are mirrored to positive ones, so (-1, 2, 1) asks for the same box as
  // (1, 2, 1).
  Vector3 half(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
  if (PhysicsWorld* world = Require()) world->Overlap(WorldShape::Box(center, orientation, half), layerMask, out);
  return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask) {
  std::vector<Collider*> out;
  if (PhysicsWorld* world = Require()) world->Overlap(WorldShape::Sphere(position, std::fabs(radius)), layerMask, out);
  return out;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  // The hit is computed as usual and dropped; this form only answers whether there is one.
  RaycastHit hit;
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  PhysicsWorld* world = Require();
  // On false the caller's hit is left unchanged.
  return world && world->Raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
  std::vector<RaycastHit> out;
  if (PhysicsWorld* world = Require()) world->RaycastAll(origin, direction, maxDistance, layerMask, out);
  return out;
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = Require()) world->SyncTransforms();
}

void Physics::SetScreenPointToRay(std::function<bool(Vector2, Ray&)> convert) {
  // Hands the statics registry a callback that empties the converter, so a function installed for
  // one world does not outlive its reset.
  Statics::Register("engine.Physics.screenPointToRay", [] { ScreenRay() = nullptr; });
  ScreenRay() = std::move(convert);
}

bool Physics::ScreenPointToRay(Vector2 screen, Ray& ray) {
  auto& convert = ScreenRay();
  // False covers both no converter installed and a converter that declines the point.
  return convert && convert(screen, ray);
}

void RegisterPhysicsTypes() {
  Reflection::RegisterComponent<BoxCollider>("BoxCollider");
  Reflection::RegisterComponent<SphereCollider>("SphereCollider");
  Reflection::RegisterComponent<CapsuleCollider>("CapsuleCollider");
  Reflection::RegisterComponent<BoxCollider2D>("BoxCollider2D");
  Reflection::RegisterComponent<CircleCollider2D>("CircleCollider2D");
  Reflection::RegisterComponent<Rigidbody>("Rigidbody");
  Reflection::RegisterRecord<LayerMask>("LayerMask");
}

void InstallPhysics(World& world) {
  // Types are registered even when the systems already exist, so a repeated call still leaves the
  // component names known.
  RegisterPhysicsTypes();
  // The pointer hooks read this frame's input, so input comes first.
  InstallInput(world);
  // A second call stops here; two physics worlds in one World would compete for being the current
  // one.
  if (world.GetSystem<PhysicsWorld>()) return;
  world.AddSystem<PhysicsWorld>();
  world.AddSystem<PointerHooks>();
}

}  // namespace engine

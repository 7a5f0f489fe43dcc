#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class World;

// Queries against the colliders of the current world. They always see the transforms as
// they stand at the moment of the call. Overlaps are exact: touching counts, a gap of any
// size does not.
class Physics {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static Vector3 gravity();
  static void SetGravity(const Vector3& value);

  // Colliders (in the order they joined the world) whose shapes overlap or touch the box.
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quaternion::identity(),
                                           int layerMask = AllLayers);
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers);

  // Closest hit along the ray. A collider the ray starts inside is not hit.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);

  // Brings the world up to date with the transforms now (queries do this themselves).
  static void SyncTransforms();

  // The conversion from a screen point to a world ray, installed by the renderer from the
  // main camera; false when there is no camera. Reset with every new world.
  static void SetScreenPointToRay(std::function<bool(Vector2 screen, Ray& ray)> convert);
  static bool ScreenPointToRay(Vector2 screen, Ray& ray);
};

// Adds the physics system (simulation, contacts, pointer-over-collider hooks) to a world.
void InstallPhysics(World& world);
// Registers the physics components and records for scene data; safe to call again.
void RegisterPhysicsTypes();

}  // namespace engine

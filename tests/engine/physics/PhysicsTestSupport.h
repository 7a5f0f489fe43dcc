/*
 * Builds box colliders for the physics tests and turns query results into object names that can be
 * compared.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

namespace engine::testing {

// A game object at `position` carrying a box collider of `size`.
inline BoxCollider* MakeBox(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one(),
                            int layer = 0) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  go->SetLayer(layer);
  BoxCollider* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

// Order and duplicates are kept. The pointers are followed without a check, so each must refer to
// a live collider.
inline std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders) out.push_back(c->gameObject().name());
  return out;
}

}  // namespace engine::testing

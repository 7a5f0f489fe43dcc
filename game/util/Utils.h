#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Larkspur {

// Hierarchy helpers.
class Utils {
 public:
  // The topmost ancestor; the child itself when it has no parent.
  static engine::Transform& RootParent(engine::Transform& child);
  // True when `ascendant` is among the child's ancestors (the child itself is not).
  static bool IsDescendentOf(const engine::Transform& child, const engine::Transform& ascendant);

 private:
  static void GetAllAscendants(const engine::Transform& child, std::vector<engine::GameObject*>& list);
  static void AddAllAscendantsToList(const engine::Transform& child, std::vector<engine::GameObject*>& list);
};

}  // namespace Larkspur

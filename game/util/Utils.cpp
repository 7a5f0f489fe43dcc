/*
 * Answers hierarchy questions by following parent links upwards until a null parent. The
 * descendant test collects the whole ancestor chain and then searches it for the game object's
 * address.
 */
#include "game/util/Utils.h"

#include <algorithm>

namespace Larkspur {

engine::Transform& Utils::RootParent(engine::Transform& child) {
  engine::Transform* t = &child;
  while (t->parent()) t = t->parent();
  return *t;
}

// Appends the nearest parent first and does not clear the list; a root adds nothing.
void Utils::AddAllAscendantsToList(const engine::Transform& child, std::vector<engine::GameObject*>& list) {
  for (engine::Transform* t = child.parent(); t; t = t->parent()) list.push_back(&t->gameObject());
}

void Utils::GetAllAscendants(const engine::Transform& child, std::vector<engine::GameObject*>& list) {
  AddAllAscendantsToList(child, list);
}

bool Utils::IsDescendentOf(const engine::Transform& child, const engine::Transform& ascendant) {
  std::vector<engine::GameObject*> ancestors;
  GetAllAscendants(child, ancestors);
  return std::find(ancestors.begin(), ancestors.end(), &ascendant.gameObject()) != ancestors.end();
}

}  // namespace Larkspur

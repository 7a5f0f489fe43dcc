/*
 * Keeps one process-wide registry of component types, owned by type and indexed by name. Insert
 * updates both maps together; the lookups read them and hand out pointers into the owning map.
 */
#include "engine/core/ComponentTypes.h"

#include <map>

namespace engine {

namespace {
struct Table {
  std::map<std::type_index, std::unique_ptr<ComponentType>> byType;
  std::unordered_map<std::string, ComponentType*> byName;
};
Table& table() {
  // Built on first use, so static initialisers in other files can register types in whatever order
  // they run.
  static Table t;
  return t;
}
}  // namespace

ComponentType& ComponentTypes::Insert(ComponentType type) {
  Table& t = table();
  auto& slot = t.byType[type.type];
  // A known type is overwritten in place, so pointers handed out earlier stay valid.
  if (slot) {
    // Registering again under a real name replaces a compiler-name entry, keeping copiers.
    t.byName.erase(slot->name);
    if (!type.copyFields) type.copyFields = slot->copyFields;
    *slot = std::move(type);
  } else {
    slot = std::make_unique<ComponentType>(std::move(type));
  }
  t.byName[slot->name] = slot.get();
  return *slot;
}

const ComponentType* ComponentTypes::Find(const std::string& name) {
  auto it = table().byName.find(name);
  return it == table().byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentTypes::Find(std::type_index type) {
  auto it = table().byType.find(type);
  return it == table().byType.end() ? nullptr : it->second.get();
}

std::vector<const ComponentType*> ComponentTypes::All() {
  std::vector<const ComponentType*> all;
  for (auto& [_, t] : table().byType) all.push_back(t.get());
  return all;
}

}  // namespace engine

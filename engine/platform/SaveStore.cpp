/*
 * Keeps text records by key in the records table of the current world's platform. The typed Save
 * and Load templates in the header end up in SaveText and LoadText here. Without a platform, saves
 * and deletes do nothing and loads find nothing.
 */
#include "engine/platform/SaveStore.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"

namespace engine {

namespace {
StoreTable* Records() {
  PlatformSystem* platform = PlatformSystem::Find();
  return platform ? &platform->records() : nullptr;
}
}  // namespace

void SaveStore::SaveText(const std::string& key, const std::string& json) {
  if (StoreTable* records = Records()) records->Set(key, StoreValue::String(json));
}

std::optional<std::string> SaveStore::LoadText(const std::string& key) {
  StoreTable* records = Records();
  const StoreValue* value = records ? records->Find(key) : nullptr;
  if (!value) return std::nullopt;
  // Logged, unlike an absent key, so that a lost record leaves a trace.
  if (value->type != StoreValue::Type::String) {
    ReportUnreadable(key, "not a text record");
    return std::nullopt;
  }
  return value->text;
}

// Tests presence only: a record that LoadText rejects still exists here.
bool SaveStore::KeyExists(const std::string& key) {
  StoreTable* records = Records();
  return records && records->Find(key) != nullptr;
}

void SaveStore::DeleteKey(const std::string& key) {
  if (StoreTable* records = Records()) records->Delete(key);
}

void SaveStore::ReportUnreadable(const std::string& key, const std::string& error) {
  Log::Error("The saved record \"" + key + "\" cannot be read and counts as missing: " + error);
}

}  // namespace engine

/*
 * Reads and writes typed values in the settings table of the current world's platform, which is
 * looked up anew on each call. Getters go through Lookup and setters through Store, so the
 * handling of a missing platform sits in the helpers: getters then give their defaults and writes
 * are dropped.
 */
#include "engine/platform/Settings.h"

#include "engine/platform/PlatformSystem.h"

namespace engine {

namespace {

StoreTable* Table() {
  PlatformSystem* platform = PlatformSystem::Find();
  return platform ? &platform->settings() : nullptr;
}

const StoreValue* Lookup(const std::string& key, StoreValue::Type type) {
  StoreTable* table = Table();
  const StoreValue* value = table ? table->Find(key) : nullptr;
  // Types are never converted: after SetInt with 3, GetFloat returns its default and not 3.0.
  return value && value->type == type ? value : nullptr;
}

void Store(const std::string& key, StoreValue value) {
  if (StoreTable* table = Table()) table->Set(key, std::move(value));
}

}  // namespace

int Settings::GetInt(const std::string& key, int defaultValue) {
  const StoreValue* value = Lookup(key, StoreValue::Type::Int);
  return value ? static_cast<int>(value->integer) : defaultValue;
}

float Settings::GetFloat(const std::string& key, float defaultValue) {
  const StoreValue* value = Lookup(key, StoreValue::Type::Float);
  return value ? static_cast<float>(value->real) : defaultValue;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
  const StoreValue* value = Lookup(key, StoreValue::Type::String);
  return value ? value->text : defaultValue;
}

void Settings::SetInt(const std::string& key, int value) { Store(key, StoreValue::Int(value)); }
void Settings::SetFloat(const std::string& key, float value) { Store(key, StoreValue::Float(value)); }
void Settings::SetString(const std::string& key, const std::string& value) { Store(key, StoreValue::String(value)); }

// Ignores the type, so this can be true while a getter of another type returns its default.
bool Settings::HasKey(const std::string& key) {
  StoreTable* table = Table();
  return table && table->Find(key) != nullptr;
}

void Settings::DeleteKey(const std::string& key) {
  if (StoreTable* table = Table()) table->Delete(key);
}

// Clears the settings table alone; saved records and the engine's own state are in other tables.
void Settings::DeleteAll() {
  if (StoreTable* table = Table()) table->DeleteAll();
}

bool Settings::Save() {
  PlatformSystem* platform = PlatformSystem::Find();
  // Commit covers all three tables, so pending saved records and engine state are written too.
  return platform && platform->Commit();
}

}  // namespace engine

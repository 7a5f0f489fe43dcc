#pragma once

#include <optional>
#include <string>

#include "engine/data/RecordJson.h"

namespace engine {

// The keyed save store: one reflected record per key, kept as JSON in the store
// database and committed with the settings. A record that no longer reads as its type
// (damaged, or from an incompatible version) reads as missing, with a logged error.
class SaveStore {
 public:
  template <class T>
  static void Save(const std::string& key, const T& record) {
    SaveText(key, ToJson(record));
  }

  template <class T>
  static std::optional<T> Load(const std::string& key);

  static bool KeyExists(const std::string& key);
  static void DeleteKey(const std::string& key);

  // The stored JSON text itself.
  static void SaveText(const std::string& key, const std::string& json);
  static std::optional<std::string> LoadText(const std::string& key);

 private:
  static void ReportUnreadable(const std::string& key, const std::string& error);
};

template <class T>
std::optional<T> SaveStore::Load(const std::string& key) {
  std::optional<std::string> text = LoadText(key);
  if (!text) return std::nullopt;
  T record{};
  std::string error;
  if (!FromJson(*text, record, error, "saved record \"" + key + "\"")) {
    ReportUnreadable(key, error);
    return std::nullopt;
  }
  return record;
}

}  // namespace engine

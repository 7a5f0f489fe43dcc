#pragma once

#include <string>

namespace engine {

// The persistent settings store of the current world: int, float and string values by
// key. A key holds one type; reading it as another type gives the default. Writes are
// kept in memory and committed at the end of every frame in which something changed,
// and at Save().
class Settings {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Commits now; false when the write failed (the values stay and are retried).
  static bool Save();
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One stored value: a key of the settings store holds exactly one of these types.
struct StoreValue {
  enum class Type { Int = 0, Float = 1, String = 2 };

  Type type = Type::Int;
  int64_t integer = 0;
  double real = 0.0;
  std::string text;

  static StoreValue Int(int64_t v) { return StoreValue{Type::Int, v, 0.0, {}}; }
  static StoreValue Float(double v) { return StoreValue{Type::Float, 0, v, {}}; }
  static StoreValue String(std::string v) { return StoreValue{Type::String, 0, 0.0, std::move(v)}; }

  bool operator==(const StoreValue& other) const = default;
};

}  // namespace engine

/*
 * Keeps one table of names and values per enum type, used to turn data text into enum values and
 * back. RegisterEnum fills the table through Set; until then lookups find nothing and registered()
 * is false. Lookups are linear, case-sensitive scans in registration order.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The names under which an enum's values appear in data.
template <class E>
class EnumNames {
  static_assert(std::is_enum_v<E>, "EnumNames needs an enum type");

 public:
  using Entry = std::pair<std::string, E>;

  static bool registered() { return !entries().empty(); }
  static const std::vector<Entry>& all() { return entries(); }
  static const std::string& typeName() { return name(); }

  // The pointer refers into the table, so it must not be kept across another Set, which replaces
  // the entries.
  static const E* Find(const std::string& text) {
    for (auto& e : entries()) {
      if (e.first == text) return &e.second;
    }
    return nullptr;
  }
  // Empty when the value has no name.
  static const std::string& NameOf(E value) {
    static const std::string none;
    // When two names share a value, the first registered is returned, while Find accepts both.
    for (auto& e : entries()) {
      if (e.second == value) return e.first;
    }
    return none;
  }
  static std::string List() {
    std::string out;
    for (auto& e : entries()) out += (out.empty() ? "" : ", ") + e.first;
    return out;
  }

  static void Set(std::vector<Entry> values, std::string typeName) {
    entries() = std::move(values);
    if (!typeName.empty()) name() = std::move(typeName);
  }

 private:
  // Built on first use, so an enum can be registered from another static initializer whatever the
  // order.
  static std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
  }
  static std::string& name() {
    static std::string n = "enum";
    return n;
  }
};

// Registers the data names of an enum (idempotent: registering again replaces the table).
template <class E>
void RegisterEnum(std::initializer_list<std::pair<const char*, E>> values, const std::string& typeName = "") {
  std::vector<typename EnumNames<E>::Entry> entries;
  for (auto& v : values) entries.emplace_back(v.first, v.second);
  EnumNames<E>::Set(std::move(entries), typeName);
}

}  // namespace engine

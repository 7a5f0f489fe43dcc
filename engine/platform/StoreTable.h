#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/platform/StoreValue.h"

namespace engine {

// The in-memory image of one table of the store database plus the changes not yet
// committed. Reads never touch the disk; the database writes the changes in one
// transaction and clears them only once that transaction succeeded.
class StoreTable {
 public:
  explicit StoreTable(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const StoreValue* Find(const std::string& key) const;
  const std::map<std::string, StoreValue>& values() const { return values_; }

  // Setting the value a key already holds changes nothing.
  void Set(const std::string& key, StoreValue value);
  void Delete(const std::string& key);
  void DeleteAll();

  bool dirty() const { return clearAll_ || !touched_.empty(); }
  bool clearAll() const { return clearAll_; }
  const std::set<std::string>& touched() const { return touched_; }
  void MarkCommitted();

  // Replaces everything with what the database holds (no pending changes).
  void Reset(std::map<std::string, StoreValue> values);

 private:
  std::string name_;
  std::map<std::string, StoreValue> values_;
  std::set<std::string> touched_;
  bool clearAll_ = false;
};

}  // namespace engine

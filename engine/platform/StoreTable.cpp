/*
 * Each change updates the values in memory at once and records what a commit must write: the
 * touched keys and a flag for clearing the whole table.
 */
#include "engine/platform/StoreTable.h"

namespace engine {

const StoreValue* StoreTable::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void StoreTable::Set(const std::string& key, StoreValue value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = std::move(value);
  touched_.insert(key);
}

void StoreTable::Delete(const std::string& key) {
  if (values_.erase(key) > 0) touched_.insert(key);
}

void StoreTable::DeleteAll() {
  if (values_.empty() && !dirty()) return;
  values_.clear();
  // Earlier touched keys are dropped because the clear covers them; keys set afterwards are
  // recorded anew.
  touched_.clear();
  clearAll_ = true;
}

void StoreTable::MarkCommitted() {
  touched_.clear();
  clearAll_ = false;
}

void StoreTable::Reset(std::map<std::string, StoreValue> values) {
  values_ = std::move(values);
  MarkCommitted();
}

}  // namespace engine

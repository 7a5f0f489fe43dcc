/*
 * Keeps a process-wide table of reset functions and runs them in key order.
 */
#include "engine/core/Statics.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, Statics::ResetFunction>& table() {
  // Built on first use, so static initialisers elsewhere can register early.
  static std::map<std::string, Statics::ResetFunction> t;
  return t;
}
}  // namespace

void Statics::Register(const std::string& key, ResetFunction reset) { table()[key] = reset; }

void Statics::ResetAll() {
  for (auto& [_, reset] : table()) reset();
}

int Statics::Count() { return static_cast<int>(table().size()); }

}  // namespace engine

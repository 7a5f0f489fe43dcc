#pragma once

#include <string>

namespace engine {

// Static game state that outlives a scene reload registers how to reset itself here;
// every new World resets all of it, so one launch never leaks into the next.
class Statics {
 public:
  using ResetFunction = void (*)();
  // Registering the same key again replaces its function.
  static void Register(const std::string& key, ResetFunction reset);
  static void ResetAll();
  static int Count();
};

}  // namespace engine

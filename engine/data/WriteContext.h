#pragma once

#include "engine/core/ConfiguredEvent.h"
#include "engine/data/Json.h"

namespace engine {

class Object;

// What writing data needs besides the value: how objects are named in the file.
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  // The id under which the object's game object appears in the file; null by default
  // (saved records hold no references).
  virtual Json IdOf(const Object* object);
  Json ListenerToJson(const WiredListener& listener);
};

}  // namespace engine

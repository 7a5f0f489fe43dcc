/*
 * Writes a listener as JSON. One that holds a WiredCall becomes an object with its target, method
 * and argument; any other callable cannot be taken apart, so only its description string is
 * written.
 */
#include "engine/data/WriteContext.h"

#include "engine/data/WiredCall.h"

namespace engine {

Json WriteContext::IdOf(const Object*) { return Json(); }

Json WriteContext::ListenerToJson(const WiredListener& listener) {
  const WiredCall* call = WiredCall::Of(listener);
  if (!call) return Json(listener.description);
  Json out = Json::object();
  out["target"] = IdOf(call->target.Get());
  // A missing component key means that the target is the object itself, matching the empty name in
  // WiredCall::Make.
  if (!call->component.empty()) out["component"] = call->component;
  out["method"] = call->method;
  if (call->hasObjectArgument) {
    out["argument"] = IdOf(call->argumentObject.Get());
  } else if (!call->argument.is_null()) {
    out["argument"] = call->argument;
  }
  return out;
}

}  // namespace engine

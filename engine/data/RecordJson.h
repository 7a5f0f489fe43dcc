#pragma once

// Any reflected record (or other field-kind value) to JSON text and back, e.g. for the
// keyed save store. References to objects are not saved (they are written as null).

#include <string>
#include <type_traits>
#include <utility>

#include "engine/data/Reflector.h"

namespace engine {

// Saved records keep template and asset paths without loading them.
class RecordReadContext : public ReadContext {
 public:
  bool resolveReferences() const override { return false; }
};

template <class T>
Json ToJsonValue(const T& value) {
  WriteContext ctx;
  return Codec<T>::Write(value, ctx);
}

template <class T>
std::string ToJson(const T& value) {
  return ToJsonValue(value).dump();
}

// Fields missing from the document keep the values `out` has. On any error `out` is left
// as it was and `error` names every problem.
template <class T>
bool FromJsonValue(const Json& doc, T& out, std::string& error, const std::string& what = "record") {
  RecordReadContext ctx;
  ctx.SetFile(what);
  if constexpr (std::is_copy_constructible_v<T>) {
    T copy = out;
    Codec<T>::Read(copy, doc, ctx);
    if (ctx.failed()) {
      error = ctx.JoinedErrors();
      return false;
    }
    out = std::move(copy);
  } else {
    T fresh{};
    Codec<T>::Read(fresh, doc, ctx);
    if (ctx.failed()) {
      error = ctx.JoinedErrors();
      return false;
    }
    out = std::move(fresh);
  }
  return true;
}

template <class T>
bool FromJson(const std::string& text, T& out, std::string& error, const std::string& what = "record") {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::exception& e) {
    error = what + ": not valid JSON (" + e.what() + ")";
    return false;
  }
  return FromJsonValue(doc, out, error, what);
}

}  // namespace engine

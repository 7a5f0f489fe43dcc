/*
 * Builds error messages with their location and turns listener entries into wired calls. Error
 * prefixes a message with Where, which joins the file, the object and the field names pushed by
 * the Scope objects now alive. BindListener finds its target through the virtual ResolveObject, so
 * a derived context can decide which ids are valid.
 */
#include "engine/data/ReadContext.h"

#include "engine/core/GameObject.h"
#include "engine/data/Templates.h"
#include "engine/data/WiredCall.h"

namespace engine {

std::string ReadContext::Where() const {
  std::string where = file_.empty() ? std::string("data") : file_;
  if (!object_.empty()) where += ": " + object_;
  if (!fields_.empty()) {
    std::string path;
    for (const std::string& f : fields_) {
      if (!path.empty() && f[0] != '[') path += '.';
      path += f;
    }
    where += ": field " + path;
  }
  return where;
}

void ReadContext::Error(const std::string& message) { errors_.push_back(Where() + ": " + message); }

std::string ReadContext::JoinedErrors() const {
  std::string out;
  for (const std::string& e : errors_) out += (out.empty() ? "" : "\n") + e;
  return out;
}

// Null means "no object" and gives nullptr silently, so the result alone does not tell a caller
// whether an error was recorded.
GameObject* ReadContext::ResolveObject(const Json& id) {
  if (!id.is_null()) Error("references to objects are not allowed here");
  return nullptr;
}

bool ReadContext::CheckTemplate(const std::string& path) {
  std::string error;
  if (Templates::TryLoad(path, error)) return true;
  Error("template '" + path + "' cannot be loaded: " + error);
  return false;
}

// The out parameter is assigned only at the end, so a false return leaves it as it was.
bool ReadContext::BindListener(const Json& entry, WiredListener& out) {
  if (!entry.is_object()) {
    Error("expected a listener {\"target\": id, \"component\": type, \"method\": name, \"argument\": value}");
    return false;
  }
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    if (key != "target" && key != "component" && key != "method" && key != "argument") {
      Scope scope(*this, key);
      Error("unknown listener key");
      return false;
    }
  }
  auto method = entry.find("method");
  if (method == entry.end() || !method->is_string()) {
    Error("a listener needs a \"method\" name");
    return false;
  }
  std::string component;
  if (auto c = entry.find("component"); c != entry.end()) {
    if (!c->is_string()) {
      Scope scope(*this, "component");
      Error("expected a component type name");
      return false;
    }
    component = c->get<std::string>();
  }
  auto target = entry.find("target");
  if (target == entry.end() || target->is_null()) {
    Error("a listener needs a \"target\" object id");
    return false;
  }
  GameObject* object = nullptr;
  {
    Scope scope(*this, "target");
    // ResolveObject may return nullptr with or without an error of its own. Comparing the count
    // ensures a message without adding a vaguer second one.
    size_t before = errors().size();
    object = ResolveObject(*target);
    if (!object) {
      if (errors().size() == before) Error("the target cannot be resolved");
      return false;
    }
  }
  // Stands in for an absent "argument", so Make receives a null value then.
  static const Json none;
  auto argument = entry.find("argument");
  WiredCall call;
  // Problems found by Make are reported under the method name; the "target" scope has already
  // closed, so it does not appear in their path.
  Scope scope(*this, method->get<std::string>());
  if (!WiredCall::Make(*object, component, method->get<std::string>(), argument == entry.end() ? none : *argument,
                       *this, call)) {
    return false;
  }
  out = call.ToListener();
  return true;
}

}  // namespace engine

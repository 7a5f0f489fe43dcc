/*
 * Builds game objects from a scene or template document, and checks documents by building them and
 * destroying the result. The public functions parse the path and hand the JSON to a FileBuilder,
 * which first validates the structure, then creates objects with their components, and only then
 * reads component fields, so that fields can refer to objects listed later. Problems are collected
 * along the way, and a failed run destroys what it made. Entries point into the parsed JSON, so
 * the document must outlive the builder.
 */
#include "engine/data/SceneFile.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectManager.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Codec.h"
#include "engine/data/DataSystem.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Reflection.h"
#include "engine/data/Templates.h"

namespace engine {

namespace {

// One component from the file. component stays null when it could not be created, and info is null
// when the type has no reflected description. fields points into the document and is null when the
// entry has no "fields" key.
struct Part {
  Component* component = nullptr;
  const TypeInfo* info = nullptr;
  const Json* fields = nullptr;
  std::string typeName;
};

// One object from the file, filled in stages: ReadId sets json and id, ReadEntry the rest of the
// description, and CreateObject the object. object stays null if its template cannot be loaded or
// its parent was not built.
struct Entry {
  const Json* json = nullptr;
  long long id = 0;
  bool hasParent = false;
  long long parentId = 0;
  std::string name = "GameObject";
  std::string templatePath;
  GameObject* object = nullptr;
  std::vector<Part> parts;

  std::string Describe() const { return "object '" + name + "' (id " + std::to_string(id) + ")"; }
};

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    if (key == k) return true;
  }
  return false;
}

GameObject* CloneTemplate(const GameObject& original, bool asTemplate) {
  return World::Current().objects().Clone(original, asTemplate);
}

// Being a ReadContext itself, it is passed to the codecs, so their errors land in the same list
// and their object ids are resolved through ResolveObject.
class FileBuilder : public ReadContext {
 public:
  FileBuilder(const std::string& path, bool asTemplates, bool singleRoot)
      : asTemplates_(asTemplates), singleRoot_(singleRoot) {
    SetFile(path);
  }

  // Nothing is created unless the structure is valid. Creation and field reading both run to the
  // end even after an error, so one run reports as much as possible. roots is appended to only on
  // success.
  bool Run(const Json& doc, std::vector<GameObject*>& roots) {
    if (!ReadStructure(doc)) return false;
    for (Entry& e : entries_) CreateObject(e);
    for (Entry& e : entries_) ReadFields(e);
    SetObject("");
    if (failed()) {
      // Undo in reverse order of creation. made_ lists only objects without a parent in the file,
      // and the Ref is tested first because an object may already be gone.
      for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
        if (*it) Object::DestroyImmediate(it->Get());
      }
      return false;
    }
    for (auto& r : made_) roots.push_back(r.Get());
    return true;
  }

  // A null id means no object and is not an error. Since fields are read after creation, the first
  // object can refer to the last one.
  GameObject* ResolveObject(const Json& id) override {
    if (id.is_null()) return nullptr;
    if (!id.is_number_integer()) {
      Error("expected an object id, got " + id.dump());
      return nullptr;
    }
    auto it = byId_.find(id.get<long long>());
    if (it == byId_.end()) {
      Error("dangling id " + id.dump() + ": no object has this id in the file");
      return nullptr;
    }
    // The id exists but its object is null when CreateObject gave up on it, for example because
    // its template failed to load.
    GameObject* object = entries_[it->second].object;
    if (!object) Error("object id " + id.dump() + " could not be built");
    return object;
  }

 private:
  bool ReadStructure(const Json& doc) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
      Error("a scene or template file is {\"objects\": [...]}");
      return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (it.key() != "objects") Error("unknown key '" + it.key() + "'");
    }
    const Json& objects = doc["objects"];
    // Sized once and not resized later, so the indices stored in byId_ and references to entries
    // stay valid.
    entries_.resize(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) ReadId(i, objects[i]);
    // Stop here if an id is bad, because the parent checks in the next loop need a complete id
    // table.
    if (failed()) return false;
    for (size_t i = 0; i < objects.size(); ++i) ReadEntry(i, entries_[i]);
    if (singleRoot_ && entries_.empty()) Error("a template file needs one root object");
    return !failed();
  }

  void ReadId(size_t index, const Json& j) {
    Entry& e = entries_[index];
    e.json = &j;
    SetObject("object #" + std::to_string(index));
    if (!j.is_object()) {
      Error("expected an object entry, got " + std::string(j.type_name()));
      return;
    }
    auto id = j.find("id");
    if (id == j.end() || !id->is_number_integer()) {
      Error("an object needs a whole-number \"id\"");
      return;
    }
    e.id = id->get<long long>();
    // emplace keeps the first owner of an id, so the error is reported on the later object.
    if (!byId_.emplace(e.id, index).second) Error("id " + std::to_string(e.id) + " is used twice");
  }

  void ReadEntry(size_t index, Entry& e) {
    const Json& j = *e.json;
    // The name is taken before anything is checked, so that the messages below can identify the
    // object by it. A name of the wrong type is reported further down, under the default name.
    if (auto name = j.find("name"); name != j.end()) {
      if (name->is_string()) e.name = name->get<std::string>();
    }
    SetObject(e.Describe());
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!IsOneOf(it.key(), {"id", "name", "tag", "layer", "active", "transform", "parent", "components", "template"})) {
        Error("unknown key '" + it.key() + "'");
      }
    }
    if (auto name = j.find("name"); name != j.end() && !name->is_string()) Error("\"name\" must be a string");
    ReadParent(index, e);
    if (auto t = j.find("template"); t != j.end()) {
      std::string error;
      if (!t->is_string()) {
        Error("\"template\" must be a content path");
      } else if (!Assets::CheckPath(t->get<std::string>(), error)) {
        Error(error);
      } else {
        e.templatePath = t->get<std::string>();
      }
      if (j.contains("components")) Error("a template instance takes no components");
    }
    if (auto comps = j.find("components"); comps != j.end()) ReadParts(e, *comps);
    bool root = !e.hasParent;
    // The condition fails in both directions: a first entry with a parent gives false != true, and
    // a third entry without one gives true != false. Both are errors, while a root at index 0
    // gives true != true and passes.
    if (singleRoot_ && root != (index == 0)) {
      Error("a template file has exactly one root object, the first");
    }
  }

  void ReadParent(size_t index, Entry& e) {
    auto parent = e.json->find("parent");
    if (parent == e.json->end() || parent->is_null()) return;
    if (!parent->is_number_integer()) {
      Error("\"parent\" must be an object id or null");
      return;
    }
    // Set before the id is looked up, so a later entry with a dangling parent is not also reported
    // as an extra root.
    e.hasParent = true;
    e.parentId = parent->get<long long>();
    auto it = byId_.find(e.parentId);
    if (it == byId_.end()) {
      Error("dangling parent id " + std::to_string(e.parentId) + ": no object has this id in the file");
    } else if (it->second >= index) {
      Error("parent id " + std::to_string(e.parentId) + " must come before its children");
    }
  }

  void ReadParts(Entry& e, const Json& comps) {
    if (!comps.is_array()) {
      Error("\"components\" must be a list");
      return;
    }
    for (size_t i = 0; i < comps.size(); ++i) {
      const Json& c = comps[i];
      Scope scope(*this, "components" + ReadContext::IndexLabel(i));
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        Error("a component is {\"type\": \"Name\", \"enabled\": true, \"fields\": {...}}");
        // A malformed component adds no Part, so parts and the JSON list may differ in length
        // here. The error makes ReadStructure fail, so AddComponents does not see that mismatch.
        continue;
      }
      for (auto it = c.begin(); it != c.end(); ++it) {
        if (!IsOneOf(it.key(), {"type", "enabled", "fields"})) Error("unknown key '" + it.key() + "'");
      }
      Part part;
      part.typeName = c["type"].get<std::string>();
      // Keeps a pointer to the JSON value inside the document, not a copy.
      if (auto f = c.find("fields"); f != c.end()) part.fields = &*f;
      e.parts.push_back(part);
    }
  }

  // Runs in file order, so a parent has been handled before its children. ReadParent has already
  // checked that the parent id exists and comes earlier.
  void CreateObject(Entry& e) {
    SetObject(e.Describe());
    GameObject* parent = nullptr;
    if (e.hasParent) {
      parent = entries_[byId_[e.parentId]].object;
      if (!parent) return;  // its own error is already reported
    }
    if (!e.templatePath.empty()) {
      std::string error;
      GameObject* tpl = Templates::TryLoad(e.templatePath, error);
      if (!tpl) {
        Error("template '" + e.templatePath + "' cannot be loaded: " + error);
        return;
      }
      // The clone is itself a template when the file is being built as one.
      e.object = CloneTemplate(*tpl, asTemplates_);
      // Without a name in the file the instance takes the template's name. Storing it in the entry
      // makes later messages use it too.
      if (!e.json->contains("name")) e.name = tpl->name();
      e.object->SetName(e.name);
    } else {
      e.object = asTemplates_ ? GameObject::CreateTemplate(e.name) : GameObject::Create(e.name);
    }
    // Parenting comes before ApplyProperties, whose transform values are local to the parent. An
    // object without a parent is recorded at once, so it can be undone if a later step fails.
    if (parent) {
      e.object->transform().SetParent(&parent->transform(), false);
    } else {
      made_.emplace_back(e.object);
    }
    // Properties go first, so an object with "active": false has been switched off before its
    // components are added.
    ApplyProperties(e);
    AddComponents(e);
  }

  void ApplyProperties(Entry& e) {
    const Json& j = *e.json;
    if (auto tag = j.find("tag"); tag != j.end()) {
      Scope scope(*this, "tag");
      if (!tag->is_string()) {
        Error("expected a tag name");
      } else if (!ProjectSettings::Current().HasTag(tag->get<std::string>())) {
        Error("tag '" + tag->get<std::string>() + "' is not defined in project.json");
      } else {
        e.object->SetTag(tag->get<std::string>());
      }
    }
    if (auto layer = j.find("layer"); layer != j.end()) ApplyLayer(e, *layer);
    if (auto t = j.find("transform"); t != j.end()) ApplyTransform(e, *t);
    if (auto active = j.find("active"); active != j.end()) {
      Scope scope(*this, "active");
      bool value = true;
      if (Codec<bool>::Read(value, *active, *this) && !value) e.object->SetActive(false);
    }
  }

  // Accepts a name from the project settings or a number. index stays -1 after an error, and the
  // object then keeps its layer.
  void ApplyLayer(Entry& e, const Json& layer) {
    Scope scope(*this, "layer");
    int index = -1;
    if (layer.is_string()) {
      index = ProjectSettings::Current().NameToLayer(layer.get<std::string>());
      if (index < 0) Error("layer '" + layer.get<std::string>() + "' is not defined in project.json");
    } else if (layer.is_number_integer() && layer.get<long long>() >= 0 &&
               layer.get<long long>() < ProjectSettings::kLayerCount) {
      // The range was checked on the long long value before this narrowing. 4294967297 is
      // therefore rejected, where a 32-bit int could have turned it into layer 1.
      index = layer.get<int>();
    } else {
      Error("expected a layer name or a number 0..31, got " + layer.dump());
    }
    if (index >= 0) e.object->SetLayer(index);
  }

  // Keys are optional, and one that is absent leaves that part as it was, such as the value a
  // template clone brought along. A value that fails to read is not applied either.
  void ApplyTransform(Entry& e, const Json& t) {
    Scope scope(*this, "transform");
    if (!t.is_object()) {
      Error("expected {\"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z]}");
      return;
    }
    Transform& tr = e.object->transform();
    for (auto it = t.begin(); it != t.end(); ++it) {
      Scope field(*this, it.key());
      if (it.key() == "position") {
        Vector3 v;
        if (Codec<Vector3>::Read(v, *it, *this)) tr.SetLocalPosition(v);
      } else if (it.key() == "rotation") {
        Quaternion q;
        if (Codec<Quaternion>::Read(q, *it, *this)) tr.SetLocalRotation(q);
      } else if (it.key() == "scale") {
        Vector3 v;
        if (Codec<Vector3>::Read(v, *it, *this)) tr.SetLocalScale(v);
      } else {
        Error("unknown transform key");
      }
    }
  }

  void AddComponents(Entry& e) {
    const Json* comps = e.json->contains("components") ? &(*e.json)["components"] : nullptr;
    for (size_t i = 0; i < e.parts.size(); ++i) {
      Part& part = e.parts[i];
      Scope scope(*this, part.typeName);
      const ComponentType* type = ComponentTypes::Find(part.typeName);
      // Transform is refused by name before the registry result is used, since the object already
      // has one.
      if (part.typeName == "Transform") {
        Error("the transform is given by the object's \"transform\" entry");
        continue;
      }
      if (!type) {
        Error("unknown component type '" + part.typeName + "'");
        continue;
      }
      if (!type->create) {
        Error("component type '" + part.typeName + "' cannot be created from data");
        continue;
      }
      // Looked up by C++ type, not by the name in the file. A null result is allowed and matters
      // only if the entry has fields.
      part.info = Reflection::Find(type->type);
      part.component = e.object->AddComponent(*type);
      // parts[i] and comps[i] describe the same component, because a list with a malformed entry
      // does not get this far.
      if (comps && i < comps->size()) ApplyEnabled(part, (*comps)[i]);
    }
  }

  // Only a Behaviour has an enabled flag. On other components "enabled": true is accepted without
  // effect, while false is an error because it could not be honoured.
  void ApplyEnabled(Part& part, const Json& c) {
    auto enabled = c.find("enabled");
    if (enabled == c.end() || !part.component) return;
    Scope scope(*this, "enabled");
    bool value = true;
    if (!Codec<bool>::Read(value, *enabled, *this)) return;
    auto* behaviour = dynamic_cast<Behaviour*>(part.component);
    if (behaviour) {
      behaviour->SetEnabled(value);
    } else if (!value) {
      Error("'" + part.typeName + "' has no enabled flag");
    }
  }

  // The second pass over the objects. Components that were not created are skipped, as their error
  // has been reported.
  void ReadFields(Entry& e) {
    SetObject(e.Describe());
    for (Part& part : e.parts) {
      if (!part.component || !part.fields) continue;
      Scope scope(*this, part.typeName);
      // fromObject gives the address as the reflected type, which Reflection::ReadFields needs.
      // Casting the Component* to void* directly could give another address.
      void* self = part.info && part.info->fromObject ? part.info->fromObject(*part.component) : nullptr;
      if (!self) {
        // An empty "fields" object is accepted for a type that has no data.
        if (!part.fields->empty()) Error("'" + part.typeName + "' has no data fields");
        continue;
      }
      Reflection::ReadFields(*part.info, self, *part.fields, *this);
    }
  }

  // asTemplates_ decides whether objects are created and cloned as templates. singleRoot_ turns on
  // the rule that the first entry is the only root.
  bool asTemplates_;
  bool singleRoot_;
  std::vector<Entry> entries_;
  // Maps an object id to its index in entries_, which also gives its position in the file.
  std::unordered_map<long long, size_t> byId_;
  std::vector<Ref<GameObject>> made_;  // the roots, to undo a failed build
};

// A trial build that leaves no objects behind. They are created as templates even when a scene is
// being checked.
bool Dry(const std::string& path, bool isTemplate, std::vector<std::string>& errors) {
  DataSystem& data = DataSystem::Current();
  std::string error;
  std::shared_ptr<const Json> doc = data.Parse(path, error);
  if (!doc) {
    errors.push_back(error);
    return false;
  }
  // Checked before building, because CreateObject loads the templates that the file names.
  if (std::string cycle = data.CycleThrough(path); !cycle.empty()) {
    errors.push_back("template reference cycle: " + cycle);
    return false;
  }
  DataSystem::Building building(data, path);
  FileBuilder builder(path, true, isTemplate);
  std::vector<GameObject*> roots;
  bool ok = builder.Run(*doc, roots);
  // Filled only when Run succeeded, since a failed run has already destroyed its own objects.
  for (GameObject* r : roots) Object::DestroyImmediate(r);
  errors = builder.errors();
  return ok;
}

std::string Joined(const std::vector<std::string>& errors) {
  std::string out;
  for (const std::string& e : errors) out += (out.empty() ? "" : "\n") + e;
  return out;
}
}  // namespace

// A scene validated before is not built again while its document is still parsed. If the document
// has been dropped from the parse store, the check runs once more.
bool SceneFile::Prepare(const std::string& path, std::string& error) {
  if (!Assets::CheckPath(path, error)) return false;
  DataSystem& data = DataSystem::Current();
  if (data.IsParsed(path) && data.validatedScenes().count(path)) return true;
  std::vector<std::string> errors;
  if (!Dry(path, false, errors)) {
    error = Joined(errors);
    return false;
  }
  data.validatedScenes().insert(path);
  return true;
}

// Does not depend on Prepare: the same checks run during the real build, and a failure removes the
// objects made so far. On success roots is replaced, not appended to, and it may be null.
bool SceneFile::Build(const std::string& path, std::string& error, std::vector<GameObject*>* roots) {
  if (!Assets::CheckPath(path, error)) return false;
  DataSystem& data = DataSystem::Current();
  // Holding the shared pointer until the end keeps the JSON alive for the entries that point into
  // it.
  std::shared_ptr<const Json> doc = data.Parse(path, error);
  if (!doc) return false;
  DataSystem::Building building(data, path);
  FileBuilder builder(path, false, false);
  std::vector<GameObject*> made;
  if (!builder.Run(*doc, made)) {
    error = builder.JoinedErrors();
    return false;
  }
  if (roots) *roots = std::move(made);
  return true;
}

GameObject* SceneFile::BuildTemplate(const std::string& path, std::string& error) {
  DataSystem& data = DataSystem::Current();
  std::shared_ptr<const Json> doc = data.Parse(path, error);
  if (!doc) return nullptr;
  FileBuilder builder(path, true, true);
  std::vector<GameObject*> roots;
  // The single-root rule means that success yields exactly one object, which is the one returned.
  if (!builder.Run(*doc, roots) || roots.empty()) {
    error = builder.JoinedErrors();
    return nullptr;
  }
  return roots.front();
}

// An empty result means that the file passed. The outcome is not recorded in validatedScenes, so
// Prepare still does its own check.
std::vector<std::string> SceneFile::Check(const std::string& path, bool isTemplate) {
  std::vector<std::string> errors;
  std::string error;
  if (!Assets::CheckPath(path, error)) return {error};
  Dry(path, isTemplate, errors);
  return errors;
}

}  // namespace engine

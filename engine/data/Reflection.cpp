/*
 * Holds the process-wide registry of type descriptions and runs their field closures to load, save
 * and copy instances. A description enters through Insert, keyed by C++ type, and can be found by
 * name once Rename has given it one. ReadFields, WriteFields and CopyFields then walk its field
 * list over untyped pointers, so those pointers must address exactly the type that the description
 * was built for.
 */
#include "engine/data/Reflection.h"

#include <map>
#include <unordered_map>

#include "engine/data/ReadContext.h"
#include "engine/data/WriteContext.h"

namespace engine {

namespace {
// byType owns the descriptions and byName points into it. Nothing here erases from byType, so
// pointers and references already handed out stay valid as more types are added.
struct Registry {
  std::map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  std::unordered_map<std::string, TypeInfo*> byName;
};
// Created on the first call, so types can be registered during static initialisation of another
// source file.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
  for (auto& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
  for (auto& m : methods) {
    if (m.name == methodName) return &m;
  }
  return nullptr;
}

TypeInfo& Reflection::Insert(std::unique_ptr<TypeInfo> info) {
  auto& slot = registry().byType[info->type];
  if (!slot) slot = std::move(info);
  return *slot;
}

TypeInfo* Reflection::FindMutable(std::type_index type) {
  auto it = registry().byType.find(type);
  return it == registry().byType.end() ? nullptr : it->second.get();
}

void Reflection::Rename(TypeInfo& info, const std::string& name, TypeKind kind) {
  Registry& r = registry();
  if (info.name == name && info.kind == kind) return;
  if (!info.name.empty()) {
    // Drop the old name only while it still leads to this type, because a later type may have
    // taken it over.
    auto it = r.byName.find(info.name);
    if (it != r.byName.end() && it->second == &info) r.byName.erase(it);
  }
  info.name = name;
  info.kind = kind;
  r.byName[name] = &info;
}

const TypeInfo* Reflection::Find(const std::string& name) {
  auto it = registry().byName.find(name);
  return it == registry().byName.end() ? nullptr : it->second;
}

const TypeInfo* Reflection::Find(std::type_index type) { return FindMutable(type); }

std::vector<const TypeInfo*> Reflection::All() {
  std::vector<const TypeInfo*> all;
  for (auto& [_, info] : registry().byType) {
    if (!info->name.empty()) all.push_back(info.get());
  }
  return all;
}

// Fields absent from the object keep their values. An unknown key is reported and the loop goes
// on, so one pass can report several problems.
void Reflection::ReadFields(const TypeInfo& info, void* self, const Json& object, ReadContext& ctx) {
  if (!object.is_object()) {
    ctx.Error("expected an object of fields, got " + std::string(object.type_name()));
    return;
  }
  for (auto it = object.begin(); it != object.end(); ++it) {
    ReadContext::Scope scope(ctx, it.key());
    const FieldInfo* field = info.FindField(it.key());
    if (!field) {
      ctx.Error("unknown field of " + (info.name.empty() ? std::string("this record") : "'" + info.name + "'"));
      continue;
    }
    field->read(self, it.value(), ctx);
  }
}

Json Reflection::WriteFields(const TypeInfo& info, const void* self, WriteContext& ctx) {
  Json out = Json::object();
  for (auto& f : info.fields) out[f.name] = f.write(self, ctx);
  return out;
}

void Reflection::CopyFields(const TypeInfo& info, const void* from, void* to, const CloneMap& map) {
  for (auto& f : info.fields) f.copy(from, to, map);
}

}  // namespace engine

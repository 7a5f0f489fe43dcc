#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/data/Json.h"

namespace engine {

class DataAsset;
class ReadContext;
class WriteContext;
struct WiredCall;
template <class T>
class Reflector;

// A type that describes itself with `static void Reflect(Reflector<T>&)`.
template <class M>
concept ReflectedType = requires(Reflector<M>& r) { M::Reflect(r); };

// One named field of a reflected type. `self` points at an instance of that type.
struct FieldInfo {
  std::string name;
  std::function<void(void* self, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* self, WriteContext& ctx)> write;
  std::function<void(const void* from, void* to, const CloneMap& map)> copy;
};

// A method callable from data with zero or one argument.
struct MethodInfo {
  std::string name;
  std::string argumentType;  // empty for none, else "bool", "int", "float", "string", an enum, ...
  // Decodes the fixed argument and fills the call's invoke/argument; false after an error.
  std::function<bool(const Json& argument, ReadContext& ctx, WiredCall& call)> bind;
};

enum class TypeKind { Record, Component, Asset };

struct TypeInfo {
  std::string name;  // empty for a nested record nobody registered by name
  std::type_index type = typeid(void);
  TypeKind kind = TypeKind::Record;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Components: the instance as the reflected type (void*), or nullptr if it is not one.
  std::function<void*(Object&)> fromObject;
  // Assets: a fresh instance and the instance as the reflected type.
  std::function<std::shared_ptr<DataAsset>()> createAsset;
  std::function<void*(DataAsset&)> fromAsset;

  const FieldInfo* FindField(const std::string& fieldName) const;
  const MethodInfo* FindMethod(const std::string& methodName) const;
};

// The dynamic type of an object (a named helper keeps typeid's operand free of side effects).
inline std::type_index TypeOf(const Object& object) { return std::type_index(typeid(object)); }

// Registry of reflected types, looked up by name or C++ type.
class Reflection {
 public:
  template <class T>
  static const TypeInfo& RegisterComponent(const std::string& name);
  template <class T>
  static const TypeInfo& RegisterAsset(const std::string& name);
  template <class T>
  static const TypeInfo& RegisterRecord(const std::string& name);
  // T's description, built from T::Reflect on first use (nested records need no name).
  template <class T>
  static const TypeInfo& InfoOf();

  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* Find(std::type_index type);
  static std::vector<const TypeInfo*> All();

  // Reads a JSON object onto an instance; unknown fields and bad values are errors.
  static void ReadFields(const TypeInfo& info, void* self, const Json& object, ReadContext& ctx);
  static Json WriteFields(const TypeInfo& info, const void* self, WriteContext& ctx);
  static void CopyFields(const TypeInfo& info, const void* from, void* to, const CloneMap& map);

 private:
  template <class T>
  static TypeInfo& Build(TypeKind kind);
  // Keeps the first description of a type; names it when a name is given.
  static TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
  static TypeInfo* FindMutable(std::type_index type);
  static void Rename(TypeInfo& info, const std::string& name, TypeKind kind);
};

}  // namespace engine

// The registry's templates, so including this header is enough to register types.
#include "engine/data/Reflector.h"

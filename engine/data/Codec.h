/*
 * Chooses at compile time how a value of type M is read, written and copied, by specialising
 * Codec<M> for a type or a constraint. The three functions have the same shape in each
 * specialisation, so containers and unnamed enums delegate to the codec of their inner type, and
 * nested records go back through Reflection. Read reports problems to the ReadContext and returns
 * false; apart from records, which are filled in place, it leaves the value unchanged on failure.
 * Copy passes the CloneMap down so that references and wired listeners inside a value can be
 * remapped.
 */
#pragma once

// How each kind of field value is read from data, written back and copied when cloning.
// Supported: bool, integers, float, double, std::string, enums (by name), Vector2,
// Vector2Int, Vector3, Vector4, Quaternion (Euler degrees), Color, AnimationCurve,
// std::vector<X>, std::map<std::string, X>, nested reflected records, Ref<GameObject>,
// Ref<component>, TemplateRef, AssetRef<A> and ConfiguredEvent<...> (wired listeners).

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/ConfiguredEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/data/AssetRef.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Json.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Reflection.h"
#include "engine/data/TemplateRef.h"
#include "engine/data/WiredCall.h"
#include "engine/data/WriteContext.h"

namespace engine {

namespace codec {
// Each returns false after reporting the problem to the context.
bool ReadBool(const Json& j, bool& out, ReadContext& ctx);
bool ReadInteger(const Json& j, long long min, long long max, long long& out, ReadContext& ctx);
bool ReadUnsigned(const Json& j, unsigned long long max, unsigned long long& out, ReadContext& ctx);
bool ReadNumber(const Json& j, double& out, ReadContext& ctx);
bool ReadString(const Json& j, std::string& out, ReadContext& ctx);
// The list must have exactly count elements, and out must have room for as many.
bool ReadFloats(const Json& j, float* out, int count, ReadContext& ctx);
bool ReadInts(const Json& j, int* out, int count, ReadContext& ctx);
bool ReadColor(const Json& j, Color& out, ReadContext& ctx);
bool ReadCurve(const Json& j, AnimationCurve& out, ReadContext& ctx);
Json WriteCurve(const AnimationCurve& curve);
Json WriteFloat(double value);
// A path string or null (empty path).
bool ReadPath(const Json& j, std::string& out, ReadContext& ctx);
bool CheckAsset(const std::string& path, const std::string& error, ReadContext& ctx);
void ReportNoComponent(const GameObject& object, std::type_index type, ReadContext& ctx);
void ReportEnum(const Json& j, const std::string& typeName, const std::string& names, ReadContext& ctx);
}  // namespace codec

// Depends on its type parameter, so the static_assert below fires only when Codec is instantiated
// for an unsupported type; a plain false could fail the build as soon as the header is included.
template <class>
inline constexpr bool kUnsupportedFieldType = false;

template <class M>
struct Codec {
  static_assert(kUnsupportedFieldType<M>, "this field type cannot be reflected (see engine/data/Codec.h)");
};

// Needed beside the integer codec because std::is_integral_v<bool> is true; the constraint there
// leaves bool out, so 0 and 1 are not accepted for a bool.
template <>
struct Codec<bool> {
  static bool Read(bool& v, const Json& j, ReadContext& ctx) { return codec::ReadBool(j, v, ctx); }
  static Json Write(const bool& v, WriteContext&) { return v; }
  static void Copy(const bool& from, bool& to, const CloneMap&) { to = from; }
};

template <class M>
  requires(std::is_integral_v<M> && !std::is_same_v<M, bool>)
struct Codec<M> {
  static bool Read(M& v, const Json& j, ReadContext& ctx) {
    // The limits of M bound the value before the cast, so nothing is truncated: for uint8_t 255 is
    // read and 256 reported, for int8_t the range is -128..127.
    if constexpr (std::is_unsigned_v<M>) {
      unsigned long long u = 0;
      if (!codec::ReadUnsigned(j, std::numeric_limits<M>::max(), u, ctx)) return false;
      v = static_cast<M>(u);
    } else {
      long long n = 0;
      if (!codec::ReadInteger(j, std::numeric_limits<M>::min(), std::numeric_limits<M>::max(), n, ctx)) return false;
      v = static_cast<M>(n);
    }
    return true;
  }
  static Json Write(const M& v, WriteContext&) { return v; }
  static void Copy(const M& from, M& to, const CloneMap&) { to = from; }
};

template <class M>
  requires std::is_floating_point_v<M>
struct Codec<M> {
  static bool Read(M& v, const Json& j, ReadContext& ctx) {
    double d = 0;
    if (!codec::ReadNumber(j, d, ctx)) return false;
    v = static_cast<M>(d);
    return true;
  }
  // Widening a float to double is exact, which lets WriteFloat see that it was a float and print
  // it with few digits.
  static Json Write(const M& v, WriteContext&) { return codec::WriteFloat(static_cast<double>(v)); }
  static void Copy(const M& from, M& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<std::string> {
  static bool Read(std::string& v, const Json& j, ReadContext& ctx) { return codec::ReadString(j, v, ctx); }
  static Json Write(const std::string& v, WriteContext&) { return v; }
  static void Copy(const std::string& from, std::string& to, const CloneMap&) { to = from; }
};

// Enums are written by name; an enum without registered names is written as its number.
template <class M>
  requires std::is_enum_v<M>
struct Codec<M> {
  using U = std::underlying_type_t<M>;
  static bool Read(M& v, const Json& j, ReadContext& ctx) {
    // Without registered names the number is checked against the range of the underlying type, not
    // against the enumerators.
    if (!EnumNames<M>::registered()) {
      U n{};
      if (!Codec<U>::Read(n, j, ctx)) return false;
      v = static_cast<M>(n);
      return true;
    }
    // With names, a number is refused like an unknown string; both reach ReportEnum, which is
    // given the list of names.
    if (j.is_string()) {
      if (const M* found = EnumNames<M>::Find(j.template get_ref<const std::string&>())) {
        v = *found;
        return true;
      }
    }
    codec::ReportEnum(j, EnumNames<M>::typeName(), EnumNames<M>::List(), ctx);
    return false;
  }
  static Json Write(const M& v, WriteContext& ctx) {
    const std::string& name = EnumNames<M>::NameOf(v);
    if (!name.empty()) return name;
    return Codec<U>::Write(static_cast<U>(v), ctx);
  }
  static void Copy(const M& from, M& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<Vector2> {
  static bool Read(Vector2& v, const Json& j, ReadContext& ctx) {
    // Read into a local array first, so v changes only after both numbers were accepted.
    float f[2];
    if (!codec::ReadFloats(j, f, 2, ctx)) return false;
    v = Vector2(f[0], f[1]);
    return true;
  }
  static Json Write(const Vector2& v, WriteContext&) { return Json::array({codec::WriteFloat(v.x), codec::WriteFloat(v.y)}); }
  static void Copy(const Vector2& from, Vector2& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<Vector2Int> {
  static bool Read(Vector2Int& v, const Json& j, ReadContext& ctx) {
    int n[2];
    if (!codec::ReadInts(j, n, 2, ctx)) return false;
    v = Vector2Int(n[0], n[1]);
    return true;
  }
  static Json Write(const Vector2Int& v, WriteContext&) { return Json::array({v.x, v.y}); }
  static void Copy(const Vector2Int& from, Vector2Int& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<Vector3> {
  static bool Read(Vector3& v, const Json& j, ReadContext& ctx) {
    float f[3];
    if (!codec::ReadFloats(j, f, 3, ctx)) return false;
    v = Vector3(f[0], f[1], f[2]);
    return true;
  }
  static Json Write(const Vector3& v, WriteContext&) {
    return Json::array({codec::WriteFloat(v.x), codec::WriteFloat(v.y), codec::WriteFloat(v.z)});
  }
  static void Copy(const Vector3& from, Vector3& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<Vector4> {
  static bool Read(Vector4& v, const Json& j, ReadContext& ctx) {
    float f[4];
    if (!codec::ReadFloats(j, f, 4, ctx)) return false;
    v = Vector4(f[0], f[1], f[2], f[3]);
    return true;
  }
  static Json Write(const Vector4& v, WriteContext&) {
    return Json::array({codec::WriteFloat(v.x), codec::WriteFloat(v.y), codec::WriteFloat(v.z), codec::WriteFloat(v.w)});
  }
  static void Copy(const Vector4& from, Vector4& to, const CloneMap&) { to = from; }
};

// Rotations appear in data as Euler angles in degrees.
template <>
struct Codec<Quaternion> {
  static bool Read(Quaternion& v, const Json& j, ReadContext& ctx) {
    float f[3];
    if (!codec::ReadFloats(j, f, 3, ctx)) return false;
    v = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
  }
  // The file holds three angles but the field a quaternion, so writing derives the angles anew;
  // they can differ from the ones read and still describe the same rotation.
  static Json Write(const Quaternion& v, WriteContext& ctx) { return Codec<Vector3>::Write(v.eulerAngles(), ctx); }
  static void Copy(const Quaternion& from, Quaternion& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<Color> {
  static bool Read(Color& v, const Json& j, ReadContext& ctx) { return codec::ReadColor(j, v, ctx); }
  // Writes four numbers whichever form was read, so a "#RRGGBB" colour comes back as a list with
  // alpha.
  static Json Write(const Color& v, WriteContext&) {
    return Json::array({codec::WriteFloat(v.r), codec::WriteFloat(v.g), codec::WriteFloat(v.b), codec::WriteFloat(v.a)});
  }
  static void Copy(const Color& from, Color& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<AnimationCurve> {
  static bool Read(AnimationCurve& v, const Json& j, ReadContext& ctx) { return codec::ReadCurve(j, v, ctx); }
  static Json Write(const AnimationCurve& v, WriteContext&) { return codec::WriteCurve(v); }
  static void Copy(const AnimationCurve& from, AnimationCurve& to, const CloneMap&) { to = from; }
};

template <class X>
struct Codec<std::vector<X>> {
  static bool Read(std::vector<X>& v, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected a list, got " + std::string(j.type_name()));
      return false;
    }
    std::vector<X> out;
    out.reserve(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      ReadContext::Scope scope(ctx, ReadContext::IndexLabel(i));
      X item{};
      // Read stands to the left of && so that it still runs after an earlier failure and reports
      // the remaining bad items in one pass; the other order would stop reading at the first.
      ok = Codec<X>::Read(item, j[i], ctx) && ok;
      out.push_back(std::move(item));
    }
    // One bad item discards the whole list and v keeps its old content.
    if (ok) v = std::move(out);
    return ok;
  }
  static Json Write(const std::vector<X>& v, WriteContext& ctx) {
    Json out = Json::array();
    for (const auto& item : v) out.push_back(Codec<X>::Write(item, ctx));
    return out;
  }
  static void Copy(const std::vector<X>& from, std::vector<X>& to, const CloneMap& map) {
    // std::vector<bool> hands out proxy objects, which cannot bind to the bool& that
    // Codec<bool>::Copy takes, and its elements need no remapping.
    if constexpr (std::is_same_v<X, bool>) {
      to = from;
    } else {
      // Clearing first makes resize build new default elements, so nothing of the old ones is left
      // over. from and to must be different objects, or the source would be emptied.
      to.clear();
      to.resize(from.size());
      for (size_t i = 0; i < from.size(); ++i) Codec<X>::Copy(from[i], to[i], map);
    }
  }
};

template <class X>
struct Codec<std::map<std::string, X>> {
  static bool Read(std::map<std::string, X>& v, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) {
      ctx.Error("expected an object, got " + std::string(j.type_name()));
      return false;
    }
    std::map<std::string, X> out;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      ReadContext::Scope scope(ctx, it.key());
      X item{};
      ok = Codec<X>::Read(item, it.value(), ctx) && ok;
      out.emplace(it.key(), std::move(item));
    }
    if (ok) v = std::move(out);
    return ok;
  }
  static Json Write(const std::map<std::string, X>& v, WriteContext& ctx) {
    Json out = Json::object();
    for (const auto& [key, item] : v) out[key] = Codec<X>::Write(item, ctx);
    return out;
  }
  static void Copy(const std::map<std::string, X>& from, std::map<std::string, X>& to, const CloneMap& map) {
    to.clear();
    // to[key] creates a default entry for Copy to fill, so X must be default-constructible.
    for (const auto& [key, item] : from) Codec<X>::Copy(item, to[key], map);
  }
};

// A nested record: a JSON object of its reflected fields.
template <class M>
  requires(ReflectedType<M> && !std::is_base_of_v<Object, M>)
struct Codec<M> {
  static bool Read(M& v, const Json& j, ReadContext& ctx) {
    // Success is judged by whether the number of errors grew. Errors from earlier fields are
    // already in the count, so 2 before and 2 after is a success, 2 and then 3 a failure.
    size_t before = ctx.errors().size();
    Reflection::ReadFields(Reflection::InfoOf<M>(), &v, j, ctx);
    return ctx.errors().size() == before;
  }
  static Json Write(const M& v, WriteContext& ctx) { return Reflection::WriteFields(Reflection::InfoOf<M>(), &v, ctx); }
  // Goes through CopyFields with the map, so that references held in the record can be remapped,
  // which plain assignment would not do.
  static void Copy(const M& from, M& to, const CloneMap& map) {
    Reflection::CopyFields(Reflection::InfoOf<M>(), &from, &to, map);
  }
};

// References by object id inside the same file; a component reference names the object
// that carries the component.
template <class T>
struct Codec<Ref<T>> {
  static_assert(std::is_base_of_v<Object, T>, "Ref fields point at game objects or components");
  static bool Read(Ref<T>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
      v = Ref<T>();
      return true;
    }
    // ResolveObject may have reported the reason already; the general message is added only if the
    // count has not grown, which avoids reporting one problem twice.
    size_t before = ctx.errors().size();
    GameObject* object = ctx.ResolveObject(j);
    if (!object) {
      if (ctx.errors().size() == before) ctx.Error("the reference cannot be resolved here");
      return false;
    }
    // True for T = GameObject and for its bases, where the object itself is the target; for other
    // types the component is looked up on the object.
    if constexpr (std::is_base_of_v<T, GameObject>) {
      v = Ref<T>(static_cast<T*>(object));
      return true;
    } else {
      T* found = object->GetComponent<T>();
      if (!found) {
        codec::ReportNoComponent(*object, typeid(T), ctx);
        return false;
      }
      v = Ref<T>(found);
      return true;
    }
  }
  static Json Write(const Ref<T>& v, WriteContext& ctx) { return ctx.IdOf(v.Get()); }
  // Assigning directly would leave the clone pointing at whatever the original points at; RemapRef
  // is given the map to translate the target.
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) { to = RemapRef(from, map); }
};

template <>
struct Codec<TemplateRef> {
  static bool Read(TemplateRef& v, const Json& j, ReadContext& ctx) {
    std::string path;
    if (!codec::ReadPath(j, path, ctx)) return false;
    // With resolution off only the form of the path is checked. No message is added here when
    // CheckTemplate fails, so the explanation has to come from that call.
    if (!path.empty() && ctx.resolveReferences() && !ctx.CheckTemplate(path)) return false;
    v = TemplateRef(path);
    return true;
  }
  static Json Write(const TemplateRef& v, WriteContext&) { return v.empty() ? Json() : Json(v.path()); }
  static void Copy(const TemplateRef& from, TemplateRef& to, const CloneMap&) { to = from; }
};

template <class A>
struct Codec<AssetRef<A>> {
  static bool Read(AssetRef<A>& v, const Json& j, ReadContext& ctx) {
    std::string path;
    if (!codec::ReadPath(j, path, ctx)) return false;
    if (!path.empty() && ctx.resolveReferences()) {
      std::string error;
      // Loads the asset so that a missing or bad one is reported at this field instead of on first
      // use. The result is dropped, as v stores the path and finds the asset again through the
      // cache. A data asset that refers to another one therefore loads it while being built, which
      // is how reference cycles can arise in Assets::LoadDataAsset.
      if (!Assets::TryLoad<A>(path, error)) return codec::CheckAsset(path, error, ctx);
    }
    v = AssetRef<A>(path);
    return true;
  }
  static Json Write(const AssetRef<A>& v, WriteContext&) { return v.empty() ? Json() : Json(v.path()); }
  static void Copy(const AssetRef<A>& from, AssetRef<A>& to, const CloneMap&) { to = from; }
};

// Configured events: a list of listeners wired in data. Cloning copies the wired
// listeners (remapped); listeners added by code stay with their event.
template <class M>
  requires std::is_base_of_v<ConfiguredEventBase, M>
struct Codec<M> {
  static bool Read(M& v, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected a list of listeners, got " + std::string(j.type_name()));
      return false;
    }
    std::vector<WiredListener> wired;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      ReadContext::Scope scope(ctx, ReadContext::IndexLabel(i));
      WiredListener listener;
      // Listeners are bound into a local list and the loop goes on after a failure, so further bad
      // ones can be reported under their own index.
      if (ctx.BindListener(j[i], listener)) {
        wired.push_back(std::move(listener));
      } else {
        ok = false;
      }
    }
    if (!ok) return false;
    // Old wired listeners go only now that the new ones are bound; a failed read returns above and
    // keeps them.
    v.ClearWiredListeners();
    for (auto& l : wired) v.AddWiredListener(std::move(l));
    return true;
  }
  static Json Write(const M& v, WriteContext& ctx) {
    Json out = Json::array();
    for (const auto& l : v.wiredListeners()) out.push_back(ctx.ListenerToJson(l));
    return out;
  }
  static void Copy(const M& from, M& to, const CloneMap& map) {
    // Clearing first keeps a repeated copy from doubling the listeners.
    to.ClearWiredListeners();
    for (const auto& l : from.wiredListeners()) {
      const WiredCall* call = WiredCall::Of(l);
      // A listener for which WiredCall::Of gives null has no call to remap and is added as it is.
      to.AddWiredListener(call ? call->Remapped(map) : l);
    }
  }
};

}  // namespace engine

/*
 * Converts JSON values to engine values and back for the codecs in Codec.h. The readers check the
 * JSON kind, report a mismatch to the ReadContext with the offending value cut short by Shown, and
 * return false; on success they store to out and return true. Curves are read key by key through
 * ReadKey and ReadTangent, whose plain false ReadCurve turns into a message. The writers aim at
 * short numbers that read back as the same float.
 */
#include "engine/data/Codec.h"

#include <cmath>
#include <cstdio>

namespace engine::codec {

namespace {
std::string Shown(const Json& j) {
  std::string text = j.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}
}  // namespace

bool ReadBool(const Json& j, bool& out, ReadContext& ctx) {
  if (!j.is_boolean()) {
    ctx.Error("expected true or false, got " + Shown(j));
    return false;
  }
  out = j.get<bool>();
  return true;
}

// Accepts a whole number in min..max, both included, in whichever of three forms the parser stored
// it; 3.0 counts as 3. max must not be negative, because it is cast to unsigned for the first
// comparison.
bool ReadInteger(const Json& j, long long min, long long max, long long& out, ReadContext& ctx) {
  long long value = 0;
  // Tested before is_number_integer(), which is also true for unsigned values. Without the
  // unsigned comparison 18446744073709551615 would turn into -1 and could pass the range check.
  if (j.is_number_unsigned()) {
    unsigned long long u = j.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(max)) {
      ctx.Error("number " + Shown(j) + " is out of range");
      return false;
    }
    value = static_cast<long long>(u);
  } else if (j.is_number_integer()) {
    value = j.get<long long>();
  } else if (j.is_number_float()) {
    double d = j.get<double>();
    // NaN fails the floor comparison, and the limits lie just inside the range of long long, so
    // the cast below is defined.
    if (!(d == std::floor(d)) || d < -9.2e18 || d > 9.2e18) {
      ctx.Error("expected a whole number, got " + Shown(j));
      return false;
    }
    value = static_cast<long long>(d);
  } else {
    ctx.Error("expected a whole number, got " + Shown(j));
    return false;
  }
  if (value < min || value > max) {
    ctx.Error("number " + Shown(j) + " is out of range");
    return false;
  }
  out = value;
  return true;
}

// Values above the long long range can pass through the unsigned branch; the other forms go
// through ReadInteger, whose minimum of 0 refuses negatives. out may already be overwritten when
// the limit check fails, so use it only after a true result.
bool ReadUnsigned(const Json& j, unsigned long long max, unsigned long long& out, ReadContext& ctx) {
  if (j.is_number_unsigned()) {
    out = j.get<unsigned long long>();
  } else {
    long long n = 0;
    if (!ReadInteger(j, 0, 9200000000000000000LL, n, ctx)) return false;
    out = static_cast<unsigned long long>(n);
  }
  if (out > max) {
    ctx.Error("number " + Shown(j) + " is out of range");
    return false;
  }
  return true;
}

bool ReadNumber(const Json& j, double& out, ReadContext& ctx) {
  if (!j.is_number()) {
    ctx.Error("expected a number, got " + Shown(j));
    return false;
  }
  out = j.get<double>();
  return true;
}

bool ReadString(const Json& j, std::string& out, ReadContext& ctx) {
  if (!j.is_string()) {
    ctx.Error("expected a string, got " + Shown(j));
    return false;
  }
  out = j.get<std::string>();
  return true;
}

bool ReadFloats(const Json& j, float* out, int count, ReadContext& ctx) {
  bool ok = j.is_array() && static_cast<int>(j.size()) == count;
  // The elements are checked before the first is stored, so a bad list leaves out untouched.
  for (int i = 0; ok && i < count; ++i) ok = j[static_cast<size_t>(i)].is_number();
  if (!ok) {
    ctx.Error("expected a list of " + std::to_string(count) + " numbers, got " + Shown(j));
    return false;
  }
  for (int i = 0; i < count; ++i) out[i] = j[static_cast<size_t>(i)].get<float>();
  return true;
}

bool ReadInts(const Json& j, int* out, int count, ReadContext& ctx) {
  bool ok = j.is_array() && static_cast<int>(j.size()) == count;
  // Stricter than ReadInteger: 3.0 is held as a float and refused here.
  for (int i = 0; ok && i < count; ++i) ok = j[static_cast<size_t>(i)].is_number_integer();
  if (!ok) {
    ctx.Error("expected a list of " + std::to_string(count) + " whole numbers, got " + Shown(j));
    return false;
  }
  for (int i = 0; i < count; ++i) {
    long long n = 0;
    if (!ReadInteger(j[static_cast<size_t>(i)], -2147483648LL, 2147483647LL, n, ctx)) return false;
    out[i] = static_cast<int>(n);
  }
  return true;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  int bytes[4] = {0, 0, 0, 255};
  // i steps over the digit pairs behind the '#'. "#FF8000" gives 255, 128 and 0 at i = 0, 2 and 4,
  // and bytes[3] keeps its opaque 255; nine characters add a fourth pair.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    int hi = HexDigit(text[i + 1]);
    int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) return false;
    bytes[i / 2] = hi * 16 + lo;
  }
  out = Color::FromRGBA8(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                         static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
  return true;
}
}  // namespace

bool ReadColor(const Json& j, Color& out, ReadContext& ctx) {
  // A string that is not a valid hex colour falls through to the list test, which fails and
  // reports it.
  if (j.is_string() && ReadHexColor(j.get_ref<const std::string&>(), out)) return true;
  bool ok = j.is_array() && (j.size() == 3 || j.size() == 4);
  for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number();
  if (!ok) {
    ctx.Error("expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\", got " + Shown(j));
    return false;
  }
  out = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f);
  return true;
}

namespace {
// Tangents may be null in data: an infinite slope, which makes a step.
bool ReadTangent(const Json& j, float& out) {
  if (j.is_null()) {
    out = std::numeric_limits<float>::infinity();
    return true;
  }
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}

bool ReadKey(const Json& j, Keyframe& key) {
  if (j.is_array() && (j.size() == 2 || j.size() == 4)) {
    if (!j[0].is_number() || !j[1].is_number()) return false;
    key = Keyframe(j[0].get<float>(), j[1].get<float>());
    return j.size() == 2 || (ReadTangent(j[2], key.inTangent) && ReadTangent(j[3], key.outTangent));
  }
  if (!j.is_object()) return false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    // Both tangent branches store their value inside the condition, hence the bare continue. An
    // unknown key or a wrong kind of value ends in the last branch and fails the key, while absent
    // keys leave Keyframe's defaults.
    if (k == "time" && it->is_number()) key.time = it->get<float>();
    else if (k == "value" && it->is_number()) key.value = it->get<float>();
    else if (k == "inTangent" && ReadTangent(*it, key.inTangent)) continue;
    else if (k == "outTangent" && ReadTangent(*it, key.outTangent)) continue;
    else return false;
  }
  return true;
}
}  // namespace

bool ReadCurve(const Json& j, AnimationCurve& out, ReadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a curve: a list of keys [time, value] or [time, value, inTangent, outTangent], got " +
              Shown(j));
    return false;
  }
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    Keyframe key;
    // A time such as 1e39 is beyond float range and arrives here as infinity.
    if (!ReadKey(j[i], key) || !std::isfinite(key.time)) {
      ReadContext::Scope scope(ctx, ReadContext::IndexLabel(i));
      ctx.Error("expected a key [time, value] or [time, value, inTangent, outTangent], got " + Shown(j[i]));
      return false;
    }
    for (auto& k : keys) {
      if (k.time == key.time) {
        ctx.Error("two keys at time " + Shown(j[i][0]));
        return false;
      }
    }
    keys.push_back(key);
  }
  out = AnimationCurve(std::move(keys));
  return true;
}

Json WriteFloat(double value) {
  if (!std::isfinite(value)) return Json();  // JSON has no infinities; null reads back as one
  // Floats print with the digits that round-trip a float, not a double.
  float f = static_cast<float>(value);
  // Holds for doubles that came from a float; others, such as the double 0.1, are returned
  // unchanged.
  if (static_cast<double>(f) == value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(f));
    double shortest = value;
    // Takes the fewest digits, from six up, that still parse to the same float; nine suffice for
    // any float. 0.1f widens to 0.10000000149..., but six digits print 0.1, which parses back to
    // 0.1f, so 0.1 is written.
    for (int digits = 6; digits <= 9; ++digits) {
      std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(f));
      if (static_cast<float>(std::strtod(buffer, nullptr)) == f) {
        shortest = std::strtod(buffer, nullptr);
        break;
      }
    }
    return shortest;
  }
  return value;
}

Json WriteCurve(const AnimationCurve& curve) {
  Json out = Json::array();
  for (const Keyframe& k : curve.keys()) {
    // The four-element form carries the tangents; an infinite one becomes null, which ReadTangent
    // accepts.
    out.push_back(Json::array({WriteFloat(k.time), WriteFloat(k.value), WriteFloat(k.inTangent), WriteFloat(k.outTangent)}));
  }
  return out;
}

bool ReadPath(const Json& j, std::string& out, ReadContext& ctx) {
  if (j.is_null()) {
    out.clear();
    return true;
  }
  if (!j.is_string()) {
    ctx.Error("expected a content path or null, got " + Shown(j));
    return false;
  }
  std::string error;
  // CheckPath refuses an empty path, but here "" is allowed and, like null, means no reference.
  if (!j.get_ref<const std::string&>().empty() && !Assets::CheckPath(j.get<std::string>(), error)) {
    ctx.Error(error);
    return false;
  }
  out = j.get<std::string>();
  return true;
}

// The result is always false, so that a reader can report and fail in one statement.
bool CheckAsset(const std::string& path, const std::string& error, ReadContext& ctx) {
  ctx.Error("asset '" + path + "' cannot be loaded (" + error + ")");
  return false;
}

void ReportNoComponent(const GameObject& object, std::type_index type, ReadContext& ctx) {
  const ComponentType* t = ComponentTypes::Find(type);
  ctx.Error("object '" + object.name() + "' has no component " + (t ? "'" + t->name + "'" : "of the referenced type"));
}

void ReportEnum(const Json& j, const std::string& typeName, const std::string& names, ReadContext& ctx) {
  ctx.Error(Shown(j) + " is not a value of " + typeName + " (one of: " + names + ")");
}

}  // namespace engine::codec

/*
 * Turns JSON content into field values and back, and carries values and references into a spawned
 * copy. Data comes in through ReadRecord, which finds each key's field and lets it read its own
 * value, so nested records and lists come back through these readers. A reader that returns bool
 * reports what is wrong through the LoadContext and returns false, which tells its caller not to
 * use the result. The context's field text is extended on the way down and put back on the way up,
 * so each error names its place. References are only checked for form here and resolved later, so
 * the storage they will fill must stay where it is until then.
 */
#include "engine/data/Codec.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataAsset.h"
#include "engine/platform/JsonReader.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The words carry their article because callers put them straight after "found" or "is". Signed
// and unsigned storage share one wording, since content authors see no difference between them.
std::string JsonKindName(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// Strict: 0, 1 and "true" are refused instead of converted, and a refusal leaves `out` as it was.
bool ReadBool(const json& j, bool& out, LoadContext& ctx) {
  if (!j.is_boolean()) {
    ctx.Error("expected true or false, found " + JsonKindName(j));
    return false;
  }
  out = j.get<bool>();
  return true;
}

// The parser stores numbers as unsigned, signed or floating; each form is first brought to long
// long without loss, then checked against the limits. A float with no fraction counts as whole, so
// 3.0 reads as 3 while 3.5 is refused. `out` is written only after every check has passed.
bool ReadInt(const json& j, long long& out, long long min, long long max, LoadContext& ctx) {
  // Only an error needs the text of the limits.
  auto range = [&] { return " (" + std::to_string(min) + " to " + std::to_string(max) + ")"; };
  long long v = 0;
  // Must come before the is_number_integer test, which is also true for unsigned values. Read
  // directly as long long, 18446744073709551615 would turn into -1 and could pass the limits.
  if (j.is_number_unsigned()) {
    const auto u = j.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
      ctx.Error(JsonReader::Describe(j) + " is out of range for a whole number here" + range());
      return false;
    }
    v = static_cast<long long>(u);
  } else if (j.is_number_integer()) {
    v = j.get<long long>();
  } else if (j.is_number_float()) {
    const double d = j.get<double>();
    // NaN is refused here because it differs from everything, itself included. Infinity and huge
    // values such as 1e300 equal their own truncation, so they get past this test and are stopped
    // by the range test that follows.
    if (d != std::trunc(d)) {
      ctx.Error("expected a whole number, found " + JsonReader::Describe(j));
      return false;
    }
    // 2^63 is the first double past the long long range.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
      ctx.Error(JsonReader::Describe(j) + " is out of range for a whole number here" + range());
      return false;
    }
    // Converting a double outside the long long range is undefined behaviour, so this cast relies
    // on the range test before it.
    v = static_cast<long long>(d);
  } else {
    ctx.Error("expected a whole number, found " + JsonKindName(j));
    return false;
  }
  if (v < min || v > max) {
    ctx.Error(JsonReader::Describe(j) + " is out of range for a whole number here" + range());
    return false;
  }
  // The field's own range comes on top of the limits of its type. The check works in double, so
  // magnitudes above 2^53 are compared rounded: 9007199254740993 is tested as 9007199254740992.
  if (!ctx.InRange(static_cast<double>(v))) return false;
  out = v;
  return true;
}

// For callers with no narrower type to fit; the field's own range still applies.
bool ReadInt(const json& j, long long& out, LoadContext& ctx) {
  return ReadInt(j, out, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), ctx);
}

// Integers are accepted too and converted to double.
bool ReadFloat(const json& j, double& out, LoadContext& ctx) {
  if (!j.is_number()) {
    ctx.Error("expected a number, found " + JsonKindName(j));
    return false;
  }
  const double v = j.get<double>();
  if (!ctx.InRange(v)) return false;
  out = v;
  return true;
}

bool ReadFloat(const json& j, float& out, LoadContext& ctx) {
  double v = 0;
  if (!j.is_number()) {
    ctx.Error("expected a number, found " + JsonKindName(j));
    return false;
  }
  v = j.get<double>();
  // Tested before narrowing: 1e39 is a valid double but has no finite float. The field's range is
  // then checked on the double, before the cast rounds it.
  if (!JsonReader::FitsFloat(v)) {
    ctx.Error(JsonReader::Describe(j) + " is beyond the range of a float (about 3.4e38)");
    return false;
  }
  if (!ctx.InRange(v)) return false;
  out = static_cast<float>(v);
  return true;
}

bool ReadString(const json& j, std::string& out, LoadContext& ctx) {
  if (!j.is_string()) {
    ctx.Error("expected a string, found " + JsonKindName(j));
    return false;
  }
  out = j.get<std::string>();
  return true;
}

// `out` must have room for `count` floats, and the list must have exactly that length. Items are
// written as they are read, so a failure at item 2 leaves items 0 and 1 already changed; callers
// therefore read into a local array and use it only on true.
bool ReadFloats(const json& j, float* out, int count, LoadContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) != count) {
    ctx.Error("expected a list of " + std::to_string(count) + " numbers, found " +
              (j.is_array() ? "a list of " + std::to_string(j.size()) : JsonKindName(j)));
    return false;
  }
  for (int i = 0; i < count; ++i) {
    // ReadFloat would refuse this as well, but its message could not say which item is wrong.
    if (!j[i].is_number()) {
      ctx.Error("expected a list of " + std::to_string(count) + " numbers, item " + std::to_string(i) + " is " +
                JsonKindName(j[i]));
      return false;
    }
    if (!ReadFloat(j[i], out[i], ctx)) return false;
  }
  return true;
}

bool ReadColor(const json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    auto c = Color::FromHex(j.get<std::string>());
    if (!c) {
      ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + j.get<std::string>() + "\"");
      return false;
    }
    out = *c;
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so a list of three numbers is opaque: [1, 0.5, 0] gives Color(1, 0.5, 0,
    // 1).
    float f[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) {
        ctx.Error("expected a colour as 3 or 4 numbers, item " + std::to_string(i) + " is " + JsonKindName(j[i]));
        return false;
      }
      if (!ReadFloat(j[i], f[i], ctx)) return false;
    }
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
  }
  ctx.Error("expected a colour (\"#RRGGBB\" or a list of 3 or 4 numbers), found " + JsonKindName(j));
  return false;
}

bool ReadLayerMask(const json& j, LayerMask& out, LoadContext& ctx) {
  if (j.is_number_integer()) {
    // A mask is 32 bits: -1 and 4294967295 both mean every layer.
    long long v;
    // The limits run from the lowest signed to the highest unsigned 32-bit value, so both ways of
    // writing the same bits are accepted.
    if (!ReadInt(j, v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max(), ctx))
      return false;
    // Going through the unsigned type keeps the low 32 bits: 4294967295 and -1 both become
    // 0xFFFFFFFF, stored as -1.
    out.value = static_cast<int>(static_cast<std::uint32_t>(v));
    return true;
  }
  if (j.is_array()) {
    // An empty list selects no layer. Layers 3 and 5 give 8 | 32 = 40, and naming a layer twice
    // changes nothing.
    int mask = 0;
    for (auto& n : j) {
      if (!n.is_string()) {
        ctx.Error("expected layer names, found " + JsonKindName(n));
        return false;
      }
      int l = LayerMask::NameToLayer(n.get<std::string>());
      // Has to be refused before the shift below, which is undefined for a negative count.
      if (l < 0) {
        ctx.Error("unknown layer \"" + n.get<std::string>() + "\"");
        return false;
      }
      mask |= 1 << l;
    }
    out.value = mask;
    return true;
  }
  ctx.Error("expected a layer mask (a number or a list of layer names), found " + JsonKindName(j));
  return false;
}

// A number is taken first, even for an unregistered enumeration, and is checked only against the
// 32-bit and field ranges, not against the members. Names need the registered `info`.
bool ReadEnum(const json& j, const EnumInfo* info, const std::type_info& cppType, long long& out, LoadContext& ctx) {
  if (j.is_number_integer()) return ReadInt(j, out, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), ctx);
  if (!info) {
    ctx.Error("enumeration " + DemangledName(cppType) + " is not registered; use its number");
    return false;
  }
  if (!j.is_string()) {
    ctx.Error("expected a member name of " + info->name + ", found " + JsonKindName(j));
    return false;
  }
  const std::string& text = j.get_ref<const std::string&>();
  long long value = 0;
  // Most values name one member: looked up as written, without splitting.
  if (text.find_first_of("|, \t\n\r") == std::string::npos) {
    // A miss is not an error yet: it falls through to the splitting code, which words the message
    // for an unknown or empty name.
    if (!text.empty() && info->ValueOf(text, value)) {
      out = value;
      return true;
    }
  }
  std::stringstream ss(text);
  std::string part;
  // Tells "no name found" from a member whose value is 0, since both leave `value` at 0.
  bool any = false;
  // Flags may be combined: "A | B" or "A, B".
  while (std::getline(ss, part, info->flags ? '|' : '\x01')) {
    // For flags, commas become blanks and the word reader drops the blanks, so "A | B" and "A, B"
    // take the same route: members 1 and 4 combine to 5. Without flags a comma stays part of its
    // word, so "A, B" fails on "A,".
    std::size_t comma;
    while ((comma = part.find(',')) != std::string::npos && info->flags) part[comma] = ' ';
    std::stringstream words(part);
    std::string w;
    while (words >> w) {
      long long v;
      if (!info->ValueOf(w, v)) {
        ctx.Error("\"" + w + "\" is not a member of " + info->name);
        return false;
      }
      value |= v;
      any = true;
    }
  }
  // Reached by text without a single word, such as "" or, for flags, " | ".
  if (!any) {
    ctx.Error("empty member name for " + info->name);
    return false;
  }
  out = value;
  return true;
}

// A value for which no name is found is written as its number, a form ReadEnum also accepts within
// 32 bits.
json WriteEnum(const EnumInfo* info, long long value) {
  if (info)
    if (const std::string* n = info->NameOf(value)) return *n;
  return value;
}

// The conversion to the base class needs the full DataAsset definition, which this source
// includes; the PickAsset template in the header goes through here instead. Null stays null.
Object* AsObject(DataAsset* asset) { return asset; }

// Returns the first match in component order, or null when the type name is unknown or no
// component fits. `obj` must not be null.
Object* PickComponentByName(SceneObject* obj, const std::string& component) {
  const TypeInfo* wanted = TypeRegistry::Get().Find(component);
  if (!wanted) return nullptr;
  for (const auto& c : obj->components())
    if (c->GetType().IsA(*wanted)) return c.get();
  return nullptr;
}

// Checks the form at once but looks nothing up. Null is assigned immediately; a well-formed
// reference is queued with `pick`, which chooses the object, and `assign`, which stores it. A
// malformed one calls neither, so the field keeps its value.
void ReadRefSpec(const json& j, RefPicker pick, std::function<void(Object*)> assign, const std::string& wantedType,
                 LoadContext& ctx) {
  if (j.is_null()) {
    assign(nullptr);
    return;
  }
  const char* usage = "expected a reference ({\"object\": path}, {\"template\": file} or {\"asset\": name}) or null";
  if (!j.is_object()) {
    ctx.Error(std::string(usage) + ", found " + JsonKindName(j));
    return;
  }
  // Counts the keys that name a target; "component" only narrows one, so it does not count.
  // {"component": "X"} alone gives 0 and "object" with "asset" gives 2, and both are refused.
  int kinds = 0;
  for (auto& [k, v] : j.items()) {
    if (k == "object" || k == "template" || k == "asset") {
      ++kinds;
      if (!v.is_string()) {
        ctx.Error("reference \"" + k + "\" must be a string, found " + JsonKindName(v));
        return;
      }
    } else if (k == "component") {
      if (!v.is_string()) {
        ctx.Error("reference \"component\" must be a type name, found " + JsonKindName(v));
        return;
      }
      if (!TypeRegistry::Get().Find(v.get<std::string>())) {
        ctx.Error("unknown component type \"" + v.get<std::string>() + "\" in reference");
        return;
      }
    } else {
      ctx.Error("unknown key \"" + k + "\" in reference; " + usage);
      return;
    }
  }
  if (kinds != 1) {
    ctx.Error(usage);
    return;
  }
  if (j.contains("object") && !ctx.allowObjectRefs) {
    ctx.Error("a data asset cannot refer to a scene object; use a template or another asset");
    return;
  }
  // `assign` runs after this returns, so whatever it points to must not move or be destroyed
  // before then.
  ctx.DeferRef(j, std::move(pick), std::move(assign), wantedType);
}

// The single-key test matters to the caller, which takes the path from the first entry of `j`
// without looking at its key.
bool DefersAsTemplatePath(const json& j, const LoadContext& ctx) {
  if (!ctx.assets() || !ctx.assets()->defersTemplateReferences()) return false;
  if (!j.is_object() || j.size() != 1) return false;
  auto it = j.find("template");
  return it != j.end() && it->is_string() && AssetPath::Problem(it->get_ref<const std::string&>()).empty();
}

json WriteRef(const Object* target) {
  if (!target) return nullptr;
  if (auto* a = dynamic_cast<const DataAsset*>(target)) return json{{"asset", a->name()}};
  if (auto* o = dynamic_cast<const SceneObject*>(target)) return json{{"object", o->Path()}};
  if (auto* c = dynamic_cast<const Component*>(target))
    return json{{"object", c->sceneObject().Path()}, {"component", c->GetType().name}};
  return nullptr;
}

// Keys missing from the JSON leave their fields untouched, so defaults survive. An unknown key is
// reported and skipped, letting one load list all mistakes in the record. `record` must be of the
// type that `info` describes.
void ReadRecord(const json& j, const TypeInfo* info, const std::type_info& cppType, void* record, LoadContext& ctx) {
  if (!info) {
    ctx.Error("record type " + DemangledName(cppType) + " is not registered");
    return;
  }
  if (!j.is_object()) {
    ctx.Error("expected an object of " + info->name + " fields, found " + JsonKindName(j));
    return;
  }
  std::string saved = ctx.field;
  for (auto& [key, value] : j.items()) {
    const FieldInfo* f = info->FindField(key);
    // Builds a dotted path: key "speed" inside field "motor" reads as "motor.speed", and at the
    // top level just as "speed".
    ctx.field = saved.empty() ? key : saved + "." + key;
    if (!f) {
      ctx.Error("unknown field of " + info->name);
      continue;
    }
    f->Read(value, record, ctx);
  }
  ctx.field = saved;
}

// Copies field by field so that each field's codec can redirect its references into the copy.
// Codec::Copy assigns the whole value first where the type allows it, so an unregistered type
// keeps that plain assignment.
void CopyRecord(const TypeInfo* info, void* dst, const void* src, CopyContext& ctx) {
  if (!info) return;
  info->ForEachField([&](const FieldInfo& f) { f.Copy(dst, src, ctx); });
}

json WriteRecord(const TypeInfo* info, const void* record) {
  json out = json::object();
  if (info) info->ForEachField([&](const FieldInfo& f) { f.Write(out, record); });
  return out;
}

// The old calls are dropped before anything is checked, so null or a value of the wrong kind
// leaves the event empty.
void ReadHookableEvent(const json& j, HookableEventBase& out, LoadContext& ctx) {
  out.persistentCalls.clear();
  if (j.is_null()) return;
  if (!j.is_array()) {
    ctx.Error("expected a list of calls {\"target\", \"method\", \"argument\"}, found " + JsonKindName(j));
    return;
  }
  // Sized once, up front: the deferred assignments below keep pointers to the elements, and
  // growing the vector later would move them.
  out.persistentCalls.resize(j.size());
  std::string saved = ctx.field;
  for (std::size_t i = 0; i < j.size(); ++i) {
    ctx.field = saved + "[" + std::to_string(i) + "]";
    const json& call = j[i];
    // A malformed call keeps its default element, so positions still match the list in the file,
    // and the remaining calls are still read.
    if (!call.is_object() || !call.contains("target") || !call.contains("method") || !call["method"].is_string()) {
      ctx.Error("a call needs \"target\" (a reference) and \"method\" (a name)");
      continue;
    }
    for (auto& [k, v] : call.items())
      if (k != "target" && k != "method" && k != "argument") ctx.Error("unknown key \"" + k + "\" in a call");
    PersistentCall* pc = &out.persistentCalls[i];
    pc->method = call["method"].get<std::string>();
    if (call.contains("argument")) {
      const json& a = call["argument"];
      long long whole = 0;
      float number = 0;
      // The JSON kind decides the argument's type: 2 is stored as an int, 2.0 as a float. A number
      // that is refused leaves the argument unset.
      if (a.is_boolean()) pc->argument = a.get<bool>();
      else if (a.is_number_integer()) {
        if (ReadInt(a, whole, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), ctx))
          pc->argument = static_cast<int>(whole);
      } else if (a.is_number()) {
        if (ReadFloat(a, number, ctx)) pc->argument = number;
      }
      else if (a.is_string()) pc->argument = a.get<std::string>();
      else if (a.is_object()) {
        // Without a "component" key the reference means the scene object itself; with one, the
        // matching component.
        ReadRefSpec(
            a, [](SceneObject* o, DataAsset* asset, const std::string& comp) -> Object* {
              if (asset) return asset;
              return o ? PickFromObject<Object>(o, comp) : nullptr;
            },
            [pc](Object* o) { pc->objectArgument = Ref<Object>(o); }, "object", ctx);
      } else if (!a.is_null()) {
        ctx.Error("unsupported argument " + JsonKindName(a));
      }
    }
    std::string method = pc->method;
    // The deferred assignment reports through this pointer, so the context must outlive the
    // resolving of its references.
    LoadContext* c = &ctx;
    ReadRefSpec(
        call["target"],
        [](SceneObject* o, DataAsset* asset, const std::string& comp) -> Object* {
          if (asset) return asset;
          return o ? PickFromObject<Object>(o, comp) : nullptr;
        },
        [pc, method, c](Object* o) {
          pc->target = Ref<Object>(o);
          // The method can be checked only now, when the target's actual type is known. A null
          // target skips the check.
          if (o && !o->GetType().FindMethod(method))
            c->Error("\"" + o->GetType().name + "\" has no method \"" + method + "\" that data may call");
        },
        "object", ctx);
  }
  ctx.field = saved;
}

// Calls are copied whole, then targets and object arguments that have a counterpart in the new
// copy are switched to it. Those without one keep pointing at the original object.
void CopyHookableEvent(HookableEventBase& dst, const HookableEventBase& src, CopyContext& ctx) {
  dst.persistentCalls = src.persistentCalls;
  for (auto& pc : dst.persistentCalls) {
    if (Object* m = ctx.Mapped(pc.target.get())) pc.target = Ref<Object>(m);
    if (Object* m = ctx.Mapped(pc.objectArgument.get())) pc.objectArgument = Ref<Object>(m);
  }
}

json WriteHookableEvent(const HookableEventBase& e) {
  json a = json::array();
  for (auto& pc : e.persistentCalls) a.push_back(json{{"target", WriteRef(pc.target.get())}, {"method", pc.method}});
  return a;
}

}  // namespace engine

namespace engine {

// A curve: {"keys": [[time, value, inTangent?, outTangent?], ...]} or just the list.
bool ReadCurve(const json& j, AnimationCurve& out, LoadContext& ctx) {
  // Points at the bare list or at the one inside "keys", so both forms share the code below
  // without copying the JSON.
  const json* keys = &j;
  if (j.is_object()) {
    if (!j.contains("keys") || j.size() != 1) {
      ctx.Error("expected a curve {\"keys\": [[time, value, in, out], ...]}");
      return false;
    }
    keys = &j["keys"];
  }
  if (!keys->is_array()) {
    ctx.Error("expected a curve (a list of keys [time, value, in, out]), found " + JsonKindName(*keys));
    return false;
  }
  // Keys are gathered here first, so an error in a later key leaves the curve as it was.
  std::vector<Keyframe> list;
  for (auto& k : *keys) {
    if (!k.is_array() || k.size() < 2 || k.size() > 4) {
      ctx.Error("a curve key is [time, value] or [time, value, inTangent, outTangent]");
      return false;
    }
    // Omitted tangents stay 0: [1, 5] becomes a key at time 1 with value 5 and flat tangents.
    float f[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < k.size(); ++i) {
      if (!k[i].is_number()) {
        ctx.Error("a curve key holds numbers, found " + JsonKindName(k[i]));
        return false;
      }
      if (!ReadFloat(k[i], f[i], ctx)) return false;
    }
    list.emplace_back(f[0], f[1], f[2], f[3]);
  }
  out.SetKeys(std::move(list));
  return true;
}

// A gradient: {"colors": [[time, colour], ...], "alphas": [[time, alpha], ...], "mode": "Blend"|"Fixed"}.
bool ReadGradient(const json& j, Gradient& out, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected a gradient {\"colors\": [[time, colour]], \"alphas\": [[time, alpha]]}, found " + JsonKindName(j));
    return false;
  }
  // Both lists are collected first and handed over together at the end; one that is absent from
  // the file is passed as empty.
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  for (auto& [key, value] : j.items()) {
    if (key == "mode") {
      if (value == "Blend") out.mode = GradientMode::Blend;
      else if (value == "Fixed") out.mode = GradientMode::Fixed;
      else {
        ctx.Error("a gradient mode is \"Blend\" or \"Fixed\"");
        return false;
      }
    } else if (key == "colors" || key == "alphas") {
      if (!value.is_array()) {
        ctx.Error("gradient \"" + key + "\" must be a list of [time, value]");
        return false;
      }
      for (auto& k : value) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
          ctx.Error("a gradient key is [time, value]");
          return false;
        }
        float t = 0;
        if (!ReadFloat(k[0], t, ctx)) return false;
        if (key == "colors") {
          Color c;
          if (!ReadColor(k[1], c, ctx)) return false;
          // The file puts time first, but the key structs take the value first, so the order is
          // swapped here and for alphas.
          colors.push_back({c, t});
        } else {
          if (!k[1].is_number()) {
            ctx.Error("a gradient alpha is a number");
            return false;
          }
          float alpha = 0;
          if (!ReadFloat(k[1], alpha, ctx)) return false;
          alphas.push_back({alpha, t});
        }
      }
    } else {
      ctx.Error("unknown gradient key \"" + key + "\"");
      return false;
    }
  }
  out.SetKeys(std::move(colors), std::move(alphas));
  return true;
}

// Writes the object form with all four numbers per key, which ReadCurve reads back.
json Codec<AnimationCurve>::Write(const AnimationCurve& m) {
  json keys = json::array();
  for (auto& k : m.keys()) keys.push_back(json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return json{{"keys", keys}};
}

}  // namespace engine

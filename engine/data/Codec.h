#pragma once
// How each kind of serialized field reads from JSON, writes back and copies
// into a spawned copy. Included only by sources that register types.
#include <atomic>
#include <nlohmann/json.hpp>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/reflect/EnumInfo.h"
#include "engine/data/LoadContext.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeOf.h"
#include "engine/events/HookableEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/LayerMask.h"
#include "engine/data/AssetPath.h"
#include "engine/data/TemplateRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using json = nlohmann::json;

std::string JsonKindName(const json& j);

// Readers of the value kinds that need no template.
bool ReadBool(const json& j, bool& out, LoadContext& ctx);
// A whole number in [min, max]: a number with a fraction, or one outside,
// is refused (never wrapped or clamped). Also checks the field's range.
bool ReadInt(const json& j, long long& out, long long min, long long max, LoadContext& ctx);
bool ReadInt(const json& j, long long& out, LoadContext& ctx);
// A number the target type can hold: beyond the float range is refused for
// a float rather than read as infinity. Also checks the field's range.
bool ReadFloat(const json& j, double& out, LoadContext& ctx);
bool ReadFloat(const json& j, float& out, LoadContext& ctx);
bool ReadString(const json& j, std::string& out, LoadContext& ctx);
bool ReadFloats(const json& j, float* out, int count, LoadContext& ctx);
bool ReadColor(const json& j, Color& out, LoadContext& ctx);
bool ReadCurve(const json& j, AnimationCurve& out, LoadContext& ctx);
bool ReadGradient(const json& j, Gradient& out, LoadContext& ctx);
bool ReadLayerMask(const json& j, LayerMask& out, LoadContext& ctx);
bool ReadEnum(const json& j, const EnumInfo* info, const std::type_info& cppType, long long& out, LoadContext& ctx);
json WriteEnum(const EnumInfo* info, long long value);
void ReadHookableEvent(const json& j, HookableEventBase& out, LoadContext& ctx);
void CopyHookableEvent(HookableEventBase& dst, const HookableEventBase& src, CopyContext& ctx);
json WriteHookableEvent(const HookableEventBase& e);
void ReadRecord(const json& j, const TypeInfo* info, const std::type_info& cppType, void* record, LoadContext& ctx);
void CopyRecord(const TypeInfo* info, void* dst, const void* src, CopyContext& ctx);
json WriteRecord(const TypeInfo* info, const void* record);
// Defers a reference: {"object": path, "component": type}, {"template": file}
// or {"asset": name}; null clears it.
void ReadRefSpec(const json& j, RefPicker pick, std::function<void(Object*)> assign, const std::string& wantedType,
                 LoadContext& ctx);
json WriteRef(const Object* target);

Object* PickComponentByName(SceneObject* obj, const std::string& component);
Object* AsObject(DataAsset* asset);

template <class T>
Object* PickAsset(DataAsset* asset) {
  return dynamic_cast<T*>(AsObject(asset));
}

template <class T>
Object* PickFromObject(SceneObject* obj, const std::string& component) {
  if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Object>) {
    if (component.empty()) return obj;
  }
  if (!component.empty()) {
    Object* c = PickComponentByName(obj, component);
    return dynamic_cast<T*>(c) ? c : nullptr;
  }
  if constexpr (std::is_base_of_v<Component, T> || std::is_polymorphic_v<T>) {
    for (const auto& c : obj->components())
      if (auto* t = dynamic_cast<T*>(c.get())) return c.get();
  }
  return nullptr;
}

// A record type's entry, looked up once it exists: every item of a list of
// records reads and copies through it. Entries never move once made.
template <class M>
const TypeInfo* RecordInfo() {
  static std::atomic<const TypeInfo*> cached{nullptr};
  const TypeInfo* info = cached.load(std::memory_order_acquire);
  if (!info) {
    info = TypeRegistry::Get().Find(typeid(M));
    cached.store(info, std::memory_order_release);
  }
  return info;
}

template <class M, class Enable = void>
struct Codec {
  // Records: registered plain types read field by field.
  static void Read(const json& j, M& m, LoadContext& ctx) { ReadRecord(j, RecordInfo<M>(), typeid(M), &m, ctx); }
  static json Write(const M& m) { return WriteRecord(RecordInfo<M>(), &m); }
  static void Copy(M& dst, const M& src, CopyContext& ctx) {
    if constexpr (std::is_copy_assignable_v<M>) dst = src;
    CopyRecord(RecordInfo<M>(), &dst, &src, ctx);
  }
};

template <class M>
struct Codec<M, std::enable_if_t<std::is_same_v<M, bool>>> {
  static void Read(const json& j, M& m, LoadContext& ctx) { ReadBool(j, m, ctx); }
  static json Write(const M& m) { return m; }
  static void Copy(M& d, const M& s, CopyContext&) { d = s; }
};

template <class M>
struct Codec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static void Read(const json& j, M& m, LoadContext& ctx) {
    // The reader works in long long; wider unsigned values are refused too.
    constexpr long long kMax = static_cast<unsigned long long>(std::numeric_limits<M>::max()) >
                                       static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                                   ? std::numeric_limits<long long>::max()
                                   : static_cast<long long>(std::numeric_limits<M>::max());
    long long v;
    if (ReadInt(j, v, static_cast<long long>(std::numeric_limits<M>::min()), kMax, ctx)) m = static_cast<M>(v);
  }
  static json Write(const M& m) { return m; }
  static void Copy(M& d, const M& s, CopyContext&) { d = s; }
};

template <class M>
struct Codec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static void Read(const json& j, M& m, LoadContext& ctx) {
    using Value = std::conditional_t<std::is_same_v<M, float>, float, double>;
    Value v;
    if (ReadFloat(j, v, ctx)) m = static_cast<M>(v);
  }
  static json Write(const M& m) { return m; }
  static void Copy(M& d, const M& s, CopyContext&) { d = s; }
};

template <class M>
struct Codec<M, std::enable_if_t<std::is_enum_v<M>>> {
  static void Read(const json& j, M& m, LoadContext& ctx) {
    long long v;
    if (ReadEnum(j, EnumOf<M>(), typeid(M), v, ctx)) m = static_cast<M>(v);
  }
  static json Write(const M& m) { return WriteEnum(EnumOf<M>(), static_cast<long long>(m)); }
  static void Copy(M& d, const M& s, CopyContext&) { d = s; }
};

template <>
struct Codec<std::string> {
  static void Read(const json& j, std::string& m, LoadContext& ctx) { ReadString(j, m, ctx); }
  static json Write(const std::string& m) { return m; }
  static void Copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
};

template <class M, int N>
struct FloatsCodec {
  static void Read(const json& j, M& m, LoadContext& ctx) {
    float f[N];
    if (ReadFloats(j, f, N, ctx)) {
      if constexpr (N >= 1) m[0] = f[0];
      if constexpr (N >= 2) m[1] = f[1];
      if constexpr (N >= 3) m[2] = f[2];
      if constexpr (N >= 4) m[3] = f[3];
    }
  }
  static json Write(const M& m) {
    json a = json::array();
    for (int i = 0; i < N; ++i) a.push_back(m[i]);
    return a;
  }
  static void Copy(M& d, const M& s, CopyContext&) { d = s; }
};
template <> struct Codec<Vector2> : FloatsCodec<Vector2, 2> {};
template <> struct Codec<Vector3> : FloatsCodec<Vector3, 3> {};
template <> struct Codec<Vector4> : FloatsCodec<Vector4, 4> {};

// Rotations are Euler degrees in files.
template <>
struct Codec<Quaternion> {
  static void Read(const json& j, Quaternion& m, LoadContext& ctx) {
    float f[3];
    if (ReadFloats(j, f, 3, ctx)) m = Quaternion::Euler(f[0], f[1], f[2]);
  }
  static json Write(const Quaternion& m) {
    Vector3 e = m.eulerAngles();
    return json::array({e.x, e.y, e.z});
  }
  static void Copy(Quaternion& d, const Quaternion& s, CopyContext&) { d = s; }
};

template <>
struct Codec<Color> {
  static void Read(const json& j, Color& m, LoadContext& ctx) { ReadColor(j, m, ctx); }
  static json Write(const Color& c) { return json::array({c.r, c.g, c.b, c.a}); }
  static void Copy(Color& d, const Color& s, CopyContext&) { d = s; }
};

template <>
struct Codec<AnimationCurve> {
  static void Read(const json& j, AnimationCurve& m, LoadContext& ctx) { ReadCurve(j, m, ctx); }
  static json Write(const AnimationCurve& m);
  static void Copy(AnimationCurve& d, const AnimationCurve& s, CopyContext&) { d = s; }
};

template <>
struct Codec<Gradient> {
  static void Read(const json& j, Gradient& m, LoadContext& ctx) { ReadGradient(j, m, ctx); }
  static json Write(const Gradient&) { return json::object(); }
  static void Copy(Gradient& d, const Gradient& s, CopyContext&) { d = s; }
};

template <>
struct Codec<LayerMask> {
  static void Read(const json& j, LayerMask& m, LoadContext& ctx) { ReadLayerMask(j, m, ctx); }
  static json Write(const LayerMask& m) { return m.value; }
  static void Copy(LayerMask& d, const LayerMask& s, CopyContext&) { d = s; }
};

// What a reference to a T picks from the object or asset it names.
template <class T>
Object* PickReferenced(SceneObject* obj, DataAsset* asset, const std::string& component) {
  if (asset) return PickAsset<T>(asset);
  return obj ? PickFromObject<T>(obj, component) : nullptr;
}

template <class T>
struct Codec<Ref<T>> {
  static void Read(const json& j, Ref<T>& m, LoadContext& ctx) {
    Ref<T>* target = &m;
    ReadRefSpec(
        j, PickReferenced<T>, [target](Object* o) { *target = Ref<T>(o ? dynamic_cast<T*>(o) : nullptr); },
        DemangledName(typeid(T)), ctx);
  }
  static json Write(const Ref<T>& m) { return WriteRef(dynamic_cast<const Object*>(m.get())); }
  static void Copy(Ref<T>& d, const Ref<T>& s, CopyContext& ctx) {
    T* src = s.get();
    if (!src) { d = nullptr; return; }
    if (Object* mapped = ctx.Mapped(src)) d = Ref<T>(dynamic_cast<T*>(mapped));
    else d = s;
  }
};

// Only a plain {"template": file} inside the assets folder is kept for later;
// anything else (null, a component key, a bad path) reads as a Ref does, so
// its errors are reported while the owner loads.
bool DefersAsTemplatePath(const json& j, const LoadContext& ctx);

template <class T>
struct Codec<TemplateRef<T>> {
  static void Read(const json& j, TemplateRef<T>& m, LoadContext& ctx) {
    if (DefersAsTemplatePath(j, ctx)) {
      m = TemplateRef<T>::Deferred(j.begin()->template get<std::string>());
      return;
    }
    TemplateRef<T>* target = &m;
    ReadRefSpec(
        j, PickReferenced<T>, [target](Object* o) { *target = TemplateRef<T>(o ? dynamic_cast<T*>(o) : nullptr); },
        DemangledName(typeid(T)), ctx);
  }
  static json Write(const TemplateRef<T>& m) {
    if (m.pending()) return json{{"template", m.path()}};
    return WriteRef(dynamic_cast<const Object*>(m.loaded()));
  }
  static void Copy(TemplateRef<T>& d, const TemplateRef<T>& s, CopyContext& ctx) {
    d = s;
    if (T* src = s.loaded())
      if (Object* mapped = ctx.Mapped(src)) d = TemplateRef<T>(dynamic_cast<T*>(mapped));
  }
};

template <class... A>
struct Codec<HookableEvent<A...>> {
  static void Read(const json& j, HookableEvent<A...>& m, LoadContext& ctx) { ReadHookableEvent(j, m, ctx); }
  static json Write(const HookableEvent<A...>& m) { return WriteHookableEvent(m); }
  static void Copy(HookableEvent<A...>& d, const HookableEvent<A...>& s, CopyContext& ctx) { CopyHookableEvent(d, s, ctx); }
};

template <class E>
struct Codec<std::vector<E>> {
  static void Read(const json& j, std::vector<E>& m, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected a list, found " + JsonKindName(j));
      return;
    }
    // Sized first so that deferred references into the elements stay valid.
    m.clear();
    m.resize(j.size());
    // The field's text is rewritten in place for each item, not rebuilt.
    const std::string saved = ctx.field;
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.field.assign(saved).append("[").append(std::to_string(i)).append("]");
      Codec<E>::Read(j[i], m[i], ctx);
    }
    ctx.field.assign(saved);
  }
  static json Write(const std::vector<E>& m) {
    json a = json::array();
    for (const auto& e : m) a.push_back(Codec<E>::Write(e));
    return a;
  }
  static void Copy(std::vector<E>& d, const std::vector<E>& s, CopyContext& ctx) {
    d.clear();
    d.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) Codec<E>::Copy(d[i], s[i], ctx);
  }
};

}  // namespace engine

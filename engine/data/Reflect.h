#pragma once
// Registration of types, records and their fields and methods. Each class
// registers once, in its own source file:
//
//   static engine::TypeRegistration<GameManager> registration("GameManager", [](auto& t) {
//     t.template Base<engine::Behaviour>();
//     t.Field("levelIndex", &GameManager::levelIndex);
//     t.Method("StartGame", &GameManager::StartGame);
//   });
//
// That one declaration drives loading, Spawn's copy, reference re-pointing and
// debug printing. Include this header only in sources.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/data/AssetPath.h"
#include "engine/data/Codec.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeOf.h"

namespace engine {

template <class M>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class M>
struct IsTemplateRef : std::false_type {};
template <class T>
struct IsTemplateRef<TemplateRef<T>> : std::true_type {};

template <class C, class M>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string name, M C::*member) : FieldInfo(std::move(name)), member_(member) {}
  void* Address(void* owner) const override { return &(Cast(owner)->*member_); }
  void Read(const json& value, void* owner, LoadContext& ctx) const override {
    const FieldRange* outer = ctx.range;
    ctx.range = range ? &*range : nullptr;
    Codec<M>::Read(value, Cast(owner)->*member_, ctx);
    ctx.range = outer;
    if constexpr (std::is_same_v<M, std::string>) {
      const std::string& path = Cast(owner)->*member_;
      if (assetPath && !path.empty())
        if (std::string why = AssetPath::Problem(path); !why.empty()) ctx.Error(why);
    }
  }
  void Write(json& out, const void* owner) const override {
    out[name()] = Codec<M>::Write(Cast(const_cast<void*>(owner))->*member_);
  }
  void Copy(void* dst, const void* src, CopyContext& ctx) const override {
    Codec<M>::Copy(Cast(dst)->*member_, Cast(const_cast<void*>(src))->*member_, ctx);
  }
  bool IsEmptyReference(const void* owner) const override {
    if constexpr (IsRef<M>::value) return !(Cast(const_cast<void*>(owner))->*member_);
    // Asking must not load a deferred template.
    else if constexpr (IsTemplateRef<M>::value) return !(Cast(const_cast<void*>(owner))->*member_).IsSet();
    else return false;
  }

 private:
  static C* Cast(void* owner) {
    if constexpr (std::is_base_of_v<Object, C>) return static_cast<C*>(static_cast<Object*>(owner));
    else return static_cast<C*>(owner);
  }
  M C::*member_;
};

// Converts a call argument to what a registered method takes.
template <class A>
std::decay_t<A> ConvertArg(const MethodArg& arg) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    if (auto* f = std::get_if<float>(&arg)) return *f != 0;
    return false;
  } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
    if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
    if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(Mathf::ClampToInt(*f));
    if (auto* b = std::get_if<bool>(&arg)) return static_cast<D>(*b ? 1 : 0);
    return D{};
  } else if constexpr (std::is_floating_point_v<D>) {
    if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
    if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
    return D{};
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    return D{};
  } else if constexpr (std::is_pointer_v<D>) {
    if (auto* o = std::get_if<Object*>(&arg)) return dynamic_cast<D>(*o);
    return nullptr;
  } else {
    static_assert(sizeof(D) == 0, "unsupported method argument type");
  }
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = &TypeOf<B>();
    return *this;
  }
  TypeBuilder& Order(int executionOrder) {
    info_.executionOrder = executionOrder;
    return *this;
  }
  template <class C, class M>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    info_.ownFields.push_back(std::make_unique<MemberField<C, M>>(name, member));
    return *this;
  }
  // The values the last field's numbers may hold, each number of a list or
  // vector included; outside them is a content error. For sizes, rates and
  // times whose extremes would stall or exhaust the game.
  TypeBuilder& Range(double min, double max) {
    info_.ownFields.back()->range = FieldRange{min, max};
    return *this;
  }
  // The last field (text) names a file under the assets folder.
  TypeBuilder& InsideAssets() {
    info_.ownFields.back()->assetPath = true;
    return *this;
  }
  // A component the loaded scenes must hold for this type to work (a
  // manager it looks up by type, say); checked like required references.
  template <class R>
  TypeBuilder& RequiresInScene() {
    info_.requiredInScene.push_back(&TypeOf<R>());
    return *this;
  }
  // A reference the type cannot work without: `game check` reports it empty
  // (file, object path, field) and a run logs it once.
  template <class C, class R>
  TypeBuilder& Required(const char* name, Ref<R> C::*member) {
    Field(name, member);
    info_.ownFields.back()->required = true;
    return *this;
  }
  template <class C, class R>
  TypeBuilder& Method(const char* name, R (C::*method)()) {
    info_.ownMethods[name] = MethodInfo{name, 0, [method](Object& self, const MethodArg&) {
                                          (static_cast<C&>(static_cast<T&>(self)).*method)();
                                        }};
    return *this;
  }
  template <class C, class R, class A>
  TypeBuilder& Method(const char* name, R (C::*method)(A)) {
    info_.ownMethods[name] = MethodInfo{name, 1, [method](Object& self, const MethodArg& arg) {
                                          (static_cast<C&>(static_cast<T&>(self)).*method)(ConvertArg<A>(arg));
                                        }};
    return *this;
  }
  // For methods that need an adapter (overloads, default arguments).
  TypeBuilder& Method(const char* name, int arity, std::function<void(T&, const MethodArg&)> fn) {
    info_.ownMethods[name] = MethodInfo{name, arity, [fn](Object& self, const MethodArg& arg) { fn(static_cast<T&>(self), arg); }};
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

// Plain records are registered the same way, without factory or base.
template <class T>
struct TypeRegistration {
  TypeRegistration(const char* name, const std::function<void(TypeBuilder<T>&)>& reflect) {
    TypeInfo& info = TypeRegistry::Get().Ensure(typeid(T), name);
    info.name = name;
    FillTypeDefaults<T>(info);
    TypeRegistry::Get().Add(&info);
    TypeBuilder<T> builder(info);
    if (reflect) reflect(builder);
  }
};

}  // namespace engine

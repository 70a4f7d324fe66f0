#pragma once
// What the engine knows of a registered type: its name, base, factory,
// execution order, serialized fields and the methods data may call by name.
// One registration function per class fills it (see Reflect.h).
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Object;
class LoadContext;
class CopyContext;

// A constant argument of a persistent call, or the value an event passes on.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Object*>;

// One serialized field: reads itself from a file, writes itself back and
// copies itself from an original into a spawned copy.
class FieldInfo {
 public:
  explicit FieldInfo(std::string name) : name_(std::move(name)) {}
  virtual ~FieldInfo() = default;
  const std::string& name() const { return name_; }

  // owner is the Object* (as void*) for object types, the record itself for records.
  virtual void* Address(void* owner) const = 0;
  virtual void Read(const nlohmann::json& value, void* owner, LoadContext& ctx) const = 0;
  virtual void Write(nlohmann::json& out, const void* owner) const = 0;
  virtual void Copy(void* dstOwner, const void* srcOwner, CopyContext& ctx) const = 0;
  // Whether the field is a reference that points at nothing.
  virtual bool IsEmptyReference(const void* owner) const { return false; }

  // Content must fill it: the type cannot do its work without it
  // (TypeBuilder::Required; checked by RequiredFields).
  bool required = false;

 private:
  std::string name_;
};

struct MethodInfo {
  std::string name;
  // Number of arguments the method takes (0 or 1).
  int arity = 0;
  std::function<void(Object& self, const MethodArg& arg)> invoke;
};

class TypeInfo {
 public:
  std::string name;
  std::type_index cppType = typeid(void);
  // Dense, from 0 in the order entries are made: tables indexed by type use it.
  std::size_t index = 0;
  const TypeInfo* base = nullptr;
  std::function<Object*()> factory;  // empty for abstract types
  int executionOrder = 0;
  bool isComponent = false;
  bool isDataAsset = false;
  // Which per-frame hooks the type overrides; only those are dispatched.
  bool hasUpdate = false;
  bool hasFixedUpdate = false;
  bool hasLateUpdate = false;
  // Which physics reports the type listens to (any of the three of a kind);
  // the physics world tells only those.
  bool hasTriggerReports = false;
  bool hasCollisionReports = false;

  std::vector<std::unique_ptr<FieldInfo>> ownFields;
  // Types the scene must hold for this one to work (TypeBuilder::RequiresInScene).
  std::vector<const TypeInfo*> requiredInScene;
  std::unordered_map<std::string, MethodInfo> ownMethods;

  // Field by name, searching the base chain.
  const FieldInfo* FindField(const std::string& field) const;
  const MethodInfo* FindMethod(const std::string& method) const;
  // Every serialized field, base type's first.
  void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
  bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The entry for a C++ type, created with defaults if the type never registered.
  TypeInfo& Ensure(std::type_index type, const std::string& fallbackName);
  void Add(TypeInfo* info);
  std::vector<const TypeInfo*> All() const;

 private:
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
};

}  // namespace engine

#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Codec.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/TypeOf.h"

namespace engine {

using json = nlohmann::json;

int AnimatorController::ParameterIndex(const std::string& parameter) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameter) return static_cast<int>(i);
  return -1;
}

int AnimatorController::StateIndex(const std::string& state) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

int AnimatorController::ClipIndex(const std::string& clip) const {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i]->name == clip) return static_cast<int>(i);
  return -1;
}

const AnimationClip* AnimatorController::ResolveClip(int clipIndex) const {
  if (clipIndex < 0 || clipIndex >= static_cast<int>(clips.size())) return nullptr;
  return clips[static_cast<std::size_t>(clipIndex)].get();
}

namespace {

// Reads one controller file, collecting every problem rather than stopping at the first.
class Reader {
 public:
  Reader(const std::string& file, LoadErrors& errors) : file_(file), errors_(errors) {}

  void Error(const std::string& where, const std::string& field, const std::string& message) {
    errors_.push_back({file_, where, field, message});
  }

  // Unknown keys are mistakes (a misspelt "exitTime" would silently do nothing).
  void Keys(const json& j, std::initializer_list<const char*> allowed, const std::string& where, const std::string& field) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || it.key() == a;
      if (!ok) Error(where, field.empty() ? it.key() : field + "." + it.key(), "unknown field");
    }
  }

  bool Object(const json& j, const std::string& where, const std::string& field) {
    if (j.is_object()) return true;
    Error(where, field, "expected an object, found " + JsonKindName(j));
    return false;
  }

  template <class T>
  void Number(const json& j, const char* key, T& out, const std::string& where, const std::string& field) {
    if (!j.contains(key)) return;
    const json& v = j[key];
    if (!v.is_number()) Error(where, field + key, "expected a number, found " + JsonKindName(v));
    else out = v.get<T>();
  }
  void Bool(const json& j, const char* key, bool& out, const std::string& where, const std::string& field) {
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) Error(where, field + key, "expected true or false, found " + JsonKindName(j[key]));
    else out = j[key].get<bool>();
  }
  bool String(const json& j, const char* key, std::string& out, const std::string& where, const std::string& field,
              bool required) {
    if (!j.contains(key)) {
      if (required) Error(where, field + key, "missing");
      return false;
    }
    if (!j[key].is_string()) {
      Error(where, field + key, "expected a string, found " + JsonKindName(j[key]));
      return false;
    }
    out = j[key].get<std::string>();
    return true;
  }

  std::string file_;
  LoadErrors& errors_;
};

const char* TypeName(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float: return "Float";
    case AnimatorControllerParameterType::Int: return "Int";
    case AnimatorControllerParameterType::Bool: return "Bool";
    case AnimatorControllerParameterType::Trigger: return "Trigger";
  }
  return "?";
}

bool ParseType(const std::string& s, AnimatorControllerParameterType& out) {
  for (auto t : {AnimatorControllerParameterType::Float, AnimatorControllerParameterType::Int,
                 AnimatorControllerParameterType::Bool, AnimatorControllerParameterType::Trigger})
    if (s == TypeName(t)) { out = t; return true; }
  return false;
}

bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
  static const std::pair<const char*, AnimatorConditionMode> modes[] = {
      {"If", AnimatorConditionMode::If},         {"IfNot", AnimatorConditionMode::IfNot},
      {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
      {"Equals", AnimatorConditionMode::Equals}, {"NotEqual", AnimatorConditionMode::NotEqual}};
  for (auto& [n, m] : modes)
    if (s == n) { out = m; return true; }
  return false;
}

void ReadTransition(Reader& r, const json& j, AnimatorStateTransition& t, const AnimatorController& c,
                    const std::string& where, const std::string& field) {
  if (!r.Object(j, where, field)) return;
  r.Keys(j, {"to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"}, where, field);
  const std::string f = field + ".";
  if (r.String(j, "to", t.destination, where, f, true)) {
    t.destinationIndex = c.StateIndex(t.destination);
    if (t.destinationIndex < 0) r.Error(where, f + "to", "no state \"" + t.destination + "\"");
  }
  r.Bool(j, "hasExitTime", t.hasExitTime, where, f);
  r.Number(j, "exitTime", t.exitTime, where, f);
  r.Bool(j, "canTransitionToSelf", t.canTransitionToSelf, where, f);
  if (!j.contains("conditions")) {
    if (!t.hasExitTime) r.Error(where, f + "conditions", "a transition needs conditions or an exit time");
    return;
  }
  const json& conds = j["conditions"];
  if (!conds.is_array()) {
    r.Error(where, f + "conditions", "expected a list, found " + JsonKindName(conds));
    return;
  }
  for (std::size_t k = 0; k < conds.size(); ++k) {
    const std::string cf = f + "conditions[" + std::to_string(k) + "]";
    const json& cj = conds[k];
    if (!r.Object(cj, where, cf)) continue;
    r.Keys(cj, {"parameter", "mode", "threshold"}, where, cf);
    AnimatorCondition cond;
    std::string mode = "If";
    r.String(cj, "mode", mode, where, cf + ".", false);
    if (!ParseMode(mode, cond.mode)) r.Error(where, cf + ".mode", "unknown mode \"" + mode + "\" (If, IfNot, Greater, Less, Equals, NotEqual)");
    r.Number(cj, "threshold", cond.threshold, where, cf + ".");
    if (r.String(cj, "parameter", cond.parameter, where, cf + ".", true)) {
      cond.parameterIndex = c.ParameterIndex(cond.parameter);
      if (cond.parameterIndex < 0) {
        r.Error(where, cf + ".parameter", "no parameter \"" + cond.parameter + "\"");
      } else {
        const auto type = c.parameters[static_cast<std::size_t>(cond.parameterIndex)].type;
        const bool flag = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
        const bool flagMode = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
        const bool intMode = cond.mode == AnimatorConditionMode::Equals || cond.mode == AnimatorConditionMode::NotEqual;
        if (flag != flagMode || (intMode && type != AnimatorControllerParameterType::Int))
          r.Error(where, cf + ".mode", "mode " + mode + " does not suit " + TypeName(type) + " parameter \"" + cond.parameter + "\"");
      }
    }
    t.conditions.push_back(cond);
  }
}

std::shared_ptr<StateMachineBehaviour> ReadBehaviour(Reader& r, const json& j, const std::string& file,
                                                     const std::string& where, const std::string& field) {
  std::string typeName;
  if (j.is_string()) typeName = j.get<std::string>();
  else if (j.is_object() && j.contains("type") && j["type"].is_string()) typeName = j["type"].get<std::string>();
  else {
    r.Error(where, field, "expected a behaviour type name or {\"type\": name, fields...}");
    return nullptr;
  }
  const TypeInfo* info = TypeRegistry::Get().Find(typeName);
  if (!info || !info->IsA(TypeOf<StateMachineBehaviour>()) || !info->factory) {
    r.Error(where, field, "\"" + typeName + "\" is not a registered state behaviour type");
    return nullptr;
  }
  std::shared_ptr<StateMachineBehaviour> b(static_cast<StateMachineBehaviour*>(info->factory()));
  if (j.is_object()) {
    LoadContext ctx(file, &AssetDatabase::Get());
    ctx.objectPath = where;
    ctx.allowObjectRefs = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "type") continue;
      ctx.field = field + "." + it.key();
      const FieldInfo* f = info->FindField(it.key());
      if (!f) ctx.Error("unknown field");
      else f->Read(it.value(), static_cast<Object*>(b.get()), ctx);
    }
    ctx.ResolveRefs();
    r.errors_.insert(r.errors_.end(), ctx.errors.begin(), ctx.errors.end());
  }
  return b;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(const json& j, const std::string& file, LoadErrors& errors) {
  const std::size_t before = errors.size();
  Reader r(file, errors);
  auto c = std::make_shared<AnimatorController>();
  if (!r.Object(j, "", "")) return nullptr;
  r.Keys(j, {"parameters", "clips", "states", "anyStateTransitions", "defaultState"}, "", "");

  auto list = [&](const char* key) -> const json* {
    if (!j.contains(key)) return nullptr;
    if (!j[key].is_array()) {
      r.Error("", key, "expected a list, found " + JsonKindName(j[key]));
      return nullptr;
    }
    return &j[key];
  };

  if (const json* ps = list("parameters"))
    for (std::size_t i = 0; i < ps->size(); ++i) {
      const std::string f = "parameters[" + std::to_string(i) + "]";
      const json& pj = (*ps)[i];
      if (!r.Object(pj, "", f)) continue;
      r.Keys(pj, {"name", "type", "default"}, "", f);
      AnimatorControllerParameter p;
      r.String(pj, "name", p.name, "", f + ".", true);
      std::string type;
      if (r.String(pj, "type", type, "", f + ".", true) && !ParseType(type, p.type))
        r.Error("", f + ".type", "unknown parameter type \"" + type + "\" (Float, Int, Bool, Trigger)");
      if (pj.contains("default")) {
        const json& d = pj["default"];
        if (d.is_boolean()) p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
        else if (d.is_number()) p.defaultValue = d.get<float>();
        else r.Error("", f + ".default", "expected a number or true/false, found " + JsonKindName(d));
      }
      if (!p.name.empty() && c->ParameterIndex(p.name) >= 0) r.Error("", f + ".name", "parameter \"" + p.name + "\" is declared twice");
      c->parameters.push_back(p);
    }

  if (const json* cs = list("clips"))
    for (std::size_t i = 0; i < cs->size(); ++i) {
      const std::string f = "clips[" + std::to_string(i) + "]";
      const json& cj = (*cs)[i];
      if (!r.Object(cj, "", f)) continue;
      r.Keys(cj, {"name", "length", "loop", "events"}, "", f);
      auto clip = std::make_shared<AnimationClip>();
      r.String(cj, "name", clip->name, "", f + ".", true);
      r.Number(cj, "length", clip->length, "", f + ".");
      r.Bool(cj, "loop", clip->loop, "", f + ".");
      if (!(clip->length > 0)) r.Error("", f + ".length", "a clip's length must be above 0");
      if (cj.contains("events")) {
        const json& es = cj["events"];
        if (!es.is_array()) r.Error("", f + ".events", "expected a list, found " + JsonKindName(es));
        else
          for (std::size_t k = 0; k < es.size(); ++k) {
            const std::string ef = f + ".events[" + std::to_string(k) + "]";
            const json& ej = es[k];
            if (!r.Object(ej, "", ef)) continue;
            r.Keys(ej, {"time", "function", "parameter"}, "", ef);
            AnimationEvent e;
            r.Number(ej, "time", e.time, "", ef + ".");
            r.String(ej, "function", e.functionName, "", ef + ".", true);
            if (e.time < 0 || e.time > clip->length) r.Error("", ef + ".time", "outside the clip (0 to its length)");
            if (ej.contains("parameter")) {
              const json& a = ej["parameter"];
              if (a.is_boolean()) e.parameter = a.get<bool>();
              else if (a.is_number_integer()) e.parameter = a.get<int>();
              else if (a.is_number()) e.parameter = a.get<float>();
              else if (a.is_string()) e.parameter = a.get<std::string>();
              else r.Error("", ef + ".parameter", "expected a number, string or true/false");
            }
            clip->events.push_back(e);
          }
      }
      clip->Normalize();
      if (!clip->name.empty() && c->ClipIndex(clip->name) >= 0) r.Error("", f + ".name", "clip \"" + clip->name + "\" is declared twice");
      c->clips.push_back(clip);
    }

  // States are named first so that transitions may lead to later ones.
  const json* ss = list("states");
  if (ss)
    for (std::size_t i = 0; i < ss->size(); ++i) {
      AnimatorState s;
      if ((*ss)[i].is_object() && (*ss)[i].contains("name") && (*ss)[i]["name"].is_string())
        s.name = (*ss)[i]["name"].get<std::string>();
      c->states.push_back(s);
    }
  if (c->states.empty()) r.Error("", "states", "a controller needs at least one state");
  if (ss)
    for (std::size_t i = 0; i < ss->size(); ++i) {
      const std::string f = "states[" + std::to_string(i) + "]";
      const json& sj = (*ss)[i];
      if (!r.Object(sj, "", f)) continue;
      AnimatorState& s = c->states[i];
      const std::string where = s.name;
      r.Keys(sj, {"name", "clip", "speed", "speedParameter", "transitions", "behaviours"}, where, "");
      if (s.name.empty()) r.Error("", f + ".name", "missing");
      else if (c->StateIndex(s.name) != static_cast<int>(i)) r.Error(where, "name", "state \"" + s.name + "\" is declared twice");
      if (r.String(sj, "clip", s.clip, where, "", false)) {
        s.clipIndex = c->ClipIndex(s.clip);
        if (s.clipIndex < 0) r.Error(where, "clip", "no clip \"" + s.clip + "\"");
      }
      r.Number(sj, "speed", s.speed, where, "");
      if (r.String(sj, "speedParameter", s.speedParameter, where, "", false)) {
        s.speedParameterIndex = c->ParameterIndex(s.speedParameter);
        if (s.speedParameterIndex < 0) r.Error(where, "speedParameter", "no parameter \"" + s.speedParameter + "\"");
        else if (c->parameters[static_cast<std::size_t>(s.speedParameterIndex)].type != AnimatorControllerParameterType::Float)
          r.Error(where, "speedParameter", "\"" + s.speedParameter + "\" is not a Float parameter");
      }
      if (sj.contains("transitions")) {
        if (!sj["transitions"].is_array()) r.Error(where, "transitions", "expected a list");
        else
          for (std::size_t k = 0; k < sj["transitions"].size(); ++k) {
            AnimatorStateTransition t;
            ReadTransition(r, sj["transitions"][k], t, *c, where, "transitions[" + std::to_string(k) + "]");
            s.transitions.push_back(t);
          }
      }
      if (sj.contains("behaviours")) {
        if (!sj["behaviours"].is_array()) r.Error(where, "behaviours", "expected a list");
        else
          for (std::size_t k = 0; k < sj["behaviours"].size(); ++k)
            if (auto b = ReadBehaviour(r, sj["behaviours"][k], file, where, "behaviours[" + std::to_string(k) + "]"))
              s.behaviours.push_back(b);
      }
    }

  if (const json* as = list("anyStateTransitions"))
    for (std::size_t k = 0; k < as->size(); ++k) {
      AnimatorStateTransition t;
      ReadTransition(r, (*as)[k], t, *c, "", "anyStateTransitions[" + std::to_string(k) + "]");
      c->anyStateTransitions.push_back(t);
    }

  std::string def;
  if (r.String(j, "defaultState", def, "", "", false)) {
    c->defaultState = c->StateIndex(def);
    if (c->defaultState < 0) r.Error("", "defaultState", "no state \"" + def + "\"");
  }
  if (errors.size() != before) return nullptr;
  return c;
}

}  // namespace engine

/*
 * Turns a controller's JSON into parameters, clips, states and transitions, and answers lookups by
 * name or index on the result. Parse works in dependency order: parameters and clips, then all
 * state names, then each state's contents, then the any-state transitions and the default state,
 * because later sections name things from earlier ones and store their vector index. Problems go
 * into one error list and reading carries on where it can, so a single pass can report many. The
 * controller is handed back only if that list did not grow.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/anim/AnimationClipLibrary.h"
#include "engine/anim/ControllerReader.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Codec.h"
#include "engine/data/LoadContext.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeOf.h"

namespace engine {

using json = nlohmann::json;

// A linear search that gives the first match, or -1. Parse calls it before adding a parameter to
// spot a duplicate, and later to turn names into the indices that conditions and speed parameters
// keep, so reordering the vector after that would point them at the wrong parameter.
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

// An index outside the list gives null, so the -1 of a failed lookup may be passed in. The pointer
// is borrowed: the controller's clip list keeps the clip alive.
const AnimationClip* AnimatorController::ResolveClip(int clipIndex) const {
  if (clipIndex < 0 || clipIndex >= static_cast<int>(clips.size())) return nullptr;
  return clips[static_cast<std::size_t>(clipIndex)].get();
}

namespace {

using Reader = ControllerReader;

const char* TypeName(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float: return "Float";
    case AnimatorControllerParameterType::Int: return "Int";
    case AnimatorControllerParameterType::Bool: return "Bool";
    case AnimatorControllerParameterType::Trigger: return "Trigger";
  }
  return "?";
}

// Compares against TypeName's texts, so the names accepted in files and those shown in messages
// cannot drift apart. A new type must be added to both the switch and this list. On failure `out`
// is left as it was.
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

// Fills one transition and resolves its names to indices as it goes, so `c` must already hold all
// its parameters and state names. It serves both a state's own transitions and the any-state ones;
// `where` and `field` only place the messages.
void ReadTransition(Reader& r, const json& j, AnimatorStateTransition& t, const AnimatorController& c,
                    const std::string& where, const std::string& field) {
  if (!r.Object(j, where, field)) return;
  r.Keys(j, {"to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf", "duration"}, where, field);
  const std::string f = field + ".";
  if (r.String(j, "to", t.destination, where, f, true)) {
    t.destinationIndex = c.StateIndex(t.destination);
    if (t.destinationIndex < 0) r.Error(where, f + "to", "no state \"" + t.destination + "\"");
  }
  r.Bool(j, "hasExitTime", t.hasExitTime, where, f);
  r.Number(j, "exitTime", t.exitTime, where, f);
  r.Bool(j, "canTransitionToSelf", t.canTransitionToSelf, where, f);
  r.Number(j, "duration", t.duration, where, f);
  if (t.duration < 0) r.Error(where, f + "duration", "a cross-fade cannot last less than 0 seconds");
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
    // An omitted mode means If, so {"parameter": "Dead"} tests that the flag is set.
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
        // Less on a Bool fails the first test, as flag is true and flagMode false. Equals on a
        // Float passes it (both false) but fails the second, since intMode needs an Int. Greater
        // on an Int passes both.
        if (flag != flagMode || (intMode && type != AnimatorControllerParameterType::Int))
          r.Error(where, cf + ".mode", "mode " + mode + " does not suit " + TypeName(type) + " parameter \"" + cond.parameter + "\"");
      }
    }
    t.conditions.push_back(cond);
  }
}

// Makes one state behaviour from a bare type name, or from an object whose other keys set fields
// of the new instance by reflection. Null means an error was reported, and the caller then adds
// nothing to the state.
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
  // The IsA test is what makes the downcast below valid, and a type without a factory cannot be
  // created from its name.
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
    // The load context gathers errors in a list of its own. They have to be copied over, since
    // Parse judges success by the size of the reader's list alone.
    r.errors().insert(r.errors().end(), ctx.errors.begin(), ctx.errors.end());
  }
  return b;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(const json& j, const std::string& file, LoadErrors& errors) {
  // The caller's list may already hold errors from elsewhere, so success is measured by growth:
  // with 2 on entry, 2 at the end gives a controller and 3 gives null.
  const std::size_t before = errors.size();
  Reader r(file, errors);
  auto c = std::make_shared<AnimatorController>();
  if (!r.Object(j, "", "")) return nullptr;
  r.Keys(j, {"parameters", "clips", "states", "anyStateTransitions", "defaultState"}, "", "");

  // A missing section is allowed and gives null without an error; a section of the wrong kind
  // gives null with one. The pointer refers into `j`, so it is good only while `j` lives.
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
      // Checked before the push, or the parameter would find itself and count as its own
      // duplicate.
      if (!p.name.empty() && c->ParameterIndex(p.name) >= 0) r.Error("", f + ".name", "parameter \"" + p.name + "\" is declared twice");
      c->parameters.push_back(p);
    }

  if (const json* cs = list("clips"))
    for (std::size_t i = 0; i < cs->size(); ++i) {
      const std::string f = "clips[" + std::to_string(i) + "]";
      const json& cj = (*cs)[i];
      if (!r.Object(cj, "", f)) continue;
      r.Keys(cj, {"name", "length", "loop", "events", "file", "curves"}, "", f);
      auto clip = std::make_shared<AnimationClip>();
      std::string motion;
      if (r.String(cj, "file", motion, "", f + ".", false)) {
        // The clip file's poses (and its own events), stretched to this entry's length when it gives one.
        LoadErrors inner;
        // Copied by value because the lines below rename the clip, stretch it and add events, none
        // of which may reach the library's own clip.
        if (AnimationClipRef shared = AnimationClipLibrary::Load(motion, &inner)) *clip = *shared;
        else {
          std::string why;
          for (auto& e : inner) why += (why.empty() ? "" : "; ") + e.ToString();
          r.Error("", f + ".file", "clip file \"" + motion + "\" cannot be loaded (" + why + ")");
        }
        if (cj.contains("curves")) r.Error("", f + ".curves", "a clip takes its curves from a file or inline, not both");
      }
      r.String(cj, "name", clip->name, "", f + ".", true);
      // Starts from the length the clip already has, so an entry that gives none keeps the file's
      // length. The stretch comes before this entry's own curves and events are read, so their
      // times are not scaled: when a file's clip goes from 1 to 0.8 seconds, an entry event at 0.1
      // stays at 0.1.
      float length = clip->length;
      r.Number(cj, "length", length, "", f + ".");
      r.Bool(cj, "loop", clip->loop, "", f + ".");
      if (!(length > 0)) r.Error("", f + ".length", "a clip's length must be above 0");
      else clip->Stretch(length);
      if (cj.contains("curves")) AnimationClipLibrary::ReadCurves(cj["curves"], *clip, file, "", f + ".curves", errors);
      if (cj.contains("events")) r.Events(cj["events"], *clip, "", f + ".events");
      clip->Normalize();
      if (!clip->name.empty() && c->ClipIndex(clip->name) >= 0) r.Error("", f + ".name", "clip \"" + clip->name + "\" is declared twice");
      c->clips.push_back(clip);
    }

  // States are named first so that transitions may lead to later ones.
  const json* ss = list("states");
  // Adds exactly one state for each entry, even a malformed one, so that entry i and states[i]
  // still match in the second pass.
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
      // The reference stays valid because the list got its full size in the first pass and does
      // not grow here.
      AnimatorState& s = c->states[i];
      const std::string where = s.name;
      r.Keys(sj, {"name", "clip", "speed", "speedParameter", "transitions", "behaviours"}, where, "");
      // StateIndex gives the first state of that name, so only the later ones are reported: with
      // Idle at 0 and 3, entry 3 gets index 0 and fails.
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

  // Without this key defaultState keeps its initial 0, the first state; an empty state list was
  // already reported above.
  std::string def;
  if (r.String(j, "defaultState", def, "", "", false)) {
    c->defaultState = c->StateIndex(def);
    if (c->defaultState < 0) r.Error("", "defaultState", "no state \"" + def + "\"");
  }
  if (errors.size() != before) return nullptr;
  return c;
}

}  // namespace engine

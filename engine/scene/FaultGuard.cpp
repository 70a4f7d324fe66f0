/*
 * Turns caught exceptions into log lines so that the game can carry on. Report counts each fault,
 * builds a line naming the call and the object, and logs it unless it is a repeat. Repeats are
 * tracked by a bit mask on the object or, when there is none, by the text of the line.
 */
#include "engine/scene/FaultGuard.h"

#include <atomic>
#include <mutex>
#include <set>

#include "engine/reflect/TypeInfo.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> g_faults{0};

// Faults without an object are remembered by their text; the set stays
// small because each distinct line is kept once.
std::mutex g_loneMutex;
std::set<std::string>& LoneFaults() {
  static std::set<std::string> seen;
  return seen;
}

// Component is tested first because its description adds the type name to the path of its scene
// object.
std::string Describe(const Object& who) {
  if (auto* c = dynamic_cast<const Component*>(&who)) return "'" + c->sceneObject().Path() + "' (" + c->GetType().name + ")";
  if (auto* o = dynamic_cast<const SceneObject*>(&who)) return "'" + o->Path() + "'";
  return "'" + who.ToString() + "'";
}

}  // namespace

// The names are worded to follow "Fault in " in the log line.
const char* FaultGuard::Name(FaultCall call) {
  switch (call) {
    case FaultCall::Awake: return "Awake";
    case FaultCall::OnEnable: return "OnEnable";
    case FaultCall::Start: return "Start";
    case FaultCall::Update: return "Update";
    case FaultCall::FixedUpdate: return "FixedUpdate";
    case FaultCall::LateUpdate: return "LateUpdate";
    case FaultCall::OnDisable: return "OnDisable";
    case FaultCall::OnDestroy: return "OnDestroy";
    case FaultCall::OnTriggerEnter: return "OnTriggerEnter";
    case FaultCall::OnTriggerStay: return "OnTriggerStay";
    case FaultCall::OnTriggerExit: return "OnTriggerExit";
    case FaultCall::OnCollisionEnter: return "OnCollisionEnter";
    case FaultCall::OnCollisionStay: return "OnCollisionStay";
    case FaultCall::OnCollisionExit: return "OnCollisionExit";
    case FaultCall::OnControllerColliderHit: return "OnControllerColliderHit";
    case FaultCall::EventListener: return "an event listener";
    case FaultCall::WiredCall: return "a wired call";
    case FaultCall::Message: return "a message";
    case FaultCall::Routine: return "a routine step";
    case FaultCall::Tween: return "a tween";
    case FaultCall::Promise: return "a promise continuation";
    case FaultCall::System: return "a frame system";
    case FaultCall::EndOfFrame: return "end-of-frame work";
  }
  return "a call";
}

// Rethrowing is the way to get back at the exception behind an exception_ptr; a null one falls
// through to the generic text.
std::string FaultGuard::MessageOf(std::exception_ptr fault) {
  try {
    if (fault) std::rethrow_exception(fault);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "an exception that is not a std::exception";
}

std::uint64_t FaultGuard::count() { return g_faults.load(); }

void FaultGuard::Report(const Object* who, FaultCall call, std::exception_ptr fault, std::string_view subject) {
  // Counted before the repeat checks, so count() includes faults that are not logged.
  ++g_faults;
  static_assert(static_cast<int>(FaultCall::EndOfFrame) < 32, "one bit per kind of call in Object");
  // A call with value 3 gives mask 8. Once that bit is set, further faults of this kind on the
  // same object stay silent, even with another message, while other kinds still get their first
  // line.
  const std::uint32_t bit = 1u << static_cast<int>(call);
  std::string line = std::string("Fault in ") + Name(call);
  if (who) {
    if (who->reportedFaults_ & bit) return;
    who->reportedFaults_ |= bit;
    line += " of " + Describe(*who);
  } else {
    if (!subject.empty()) line += " " + std::string(subject);
    // With no object to name, the line points to the guarded call under way, if there is one.
    const fault_detail::Context& context = fault_detail::current;
    if (context.active && context.who) line += std::string(", raised in ") + Name(context.call) + " of " + Describe(*context.who);
  }
  line += ": " + MessageOf(fault) + "; the game goes on";
  if (!who) {
    std::lock_guard lock(g_loneMutex);
    // The message is part of the key, so the same call failing with a different message is logged
    // again. The lock is released before logging.
    if (!LoneFaults().insert(line).second) return;
  }
  Log::Error(line);
}

}  // namespace engine

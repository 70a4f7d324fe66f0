/*
 * Runs the wired calls of an event in list order, finding each method by name on the target's
 * reflected type at the time of the call. A missing method is logged and the remaining calls still
 * run.
 */
#include "engine/events/HookableEvent.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/platform/Log.h"
#include "engine/scene/FaultGuard.h"

namespace engine {

void HookableEventBase::AddPersistentCall(Ref<Object> target, std::string method, MethodArg argument) {
  persistentCalls.push_back(PersistentCall{std::move(target), std::move(method), std::move(argument), {}});
}

void HookableEventBase::InvokePersistent(const MethodArg& eventArg) const {
  // Copy: a call may rewire this very event.
  std::vector<PersistentCall> calls = persistentCalls;
  for (const auto& call : calls) {
    Object* target = call.target.get();
    if (!target) continue;  // its object is gone: skipped, as a designer expects
    const MethodInfo* m = target->GetType().FindMethod(call.method);
    if (!m) {
      Log::Warning("No method \"" + call.method + "\" on " + target->ToString() + " for a wired event");
      continue;
    }
    FaultGuard::Run(target, FaultCall::WiredCall, [&] {
      // An object constant wins over a plain constant, and the event's own argument is used only
      // when neither is set: a call wired with 5 receives 5 even if the event was raised with 2.
      if (call.objectArgument) m->invoke(*target, MethodArg(call.objectArgument.get()));
      else if (!std::holds_alternative<std::monostate>(call.argument)) m->invoke(*target, call.argument);
      else m->invoke(*target, eventArg);
    });
  }
}

}  // namespace engine

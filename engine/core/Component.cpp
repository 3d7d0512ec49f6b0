/*
 * Forwards what a component asks for to the world its object belongs to, which handles lifecycle
 * changes, deferred destruction, timed calls and routines. Methods that reach the world go through
 * the object pointer, and only setEnabled and isActiveAndEnabled test it first, so the others need
 * an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Check.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StateWriter.h"
#include "engine/core/TimedCalls.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A detached instance, such as one fresh from its type's factory, has no world to tell and only
  // records the flag.
  if (object_ != nullptr) world().syncLifecycle(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ != nullptr && object_->activeInHierarchy();
}

void Component::destroy() { world().requestDestroy(*this); }

void Component::dumpState(StateWriter&) const {}

TimedCallId Behaviour::invoke(std::string_view method, float delaySeconds) {
  const MethodInfo* found = type() == nullptr ? nullptr : type()->method(method);
  // Looking the method up now makes a wrong name abort at the caller, not when the delay ends.
  ENGINE_CHECK(found != nullptr && found->argument == ArgumentKind::None,
               "invoke() by name needs a method without argument declared in the component's describe()");
  // The lambda holds a plain this, so the weak reference goes along to tell whether the behaviour
  // still exists. At game time 10 a delay of 1.5 makes the call due at 11.5.
  return world().timedCalls().add(weak_from_this(), std::string(method), [this, found] { found->call(*this, Argument{}); },
                                  world().time().time() + static_cast<double>(delaySeconds), TimeStream::Game);
}

TimedCallId Behaviour::invoke(std::function<void()> call, float delaySeconds, TimeStream stream) {
  return world().timedCalls().add(weak_from_this(), std::string(), std::move(call),
                                  world().time().now(stream) + static_cast<double>(delaySeconds), stream);
}

void Behaviour::cancelInvoke(std::string_view method) {
  // Calls queued from a function carry an empty name, so an empty name is ignored here and cannot
  // select them.
  if (!method.empty()) world().timedCalls().cancel(this, method);
}

void Behaviour::cancelInvoke(TimedCallId id) { world().timedCalls().cancel(id); }

void Behaviour::cancelAllInvokes() { world().timedCalls().cancel(this, ""); }

bool Behaviour::isInvoking(std::string_view method) const { return world().timedCalls().isPending(this, method); }

RoutineHandle Behaviour::startRoutine(Routine routine) {
  // Only the object's activity and destruction count: a disabled behaviour on an active object can
  // still start routines.
  if (!object().activeInHierarchy() || isDestroyed()) {
    world().log().warning("core", "a routine of \"" + object().name() + "\" was not started: the object is inactive");
    return {};
  }
  return world().routines().start(*this, std::move(routine), world().time());
}

void Behaviour::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }

void Behaviour::stopAllRoutines() { world().routines().stopAll(*this); }

}  // namespace engine

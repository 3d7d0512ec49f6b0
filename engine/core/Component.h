#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/TaskIds.h"

namespace engine {

class ComponentType;
class Object;
class Routine;
class StateWriter;
class Transform;
class World;

// A part of an object. Components are made by a scene load or Object::addComponent and
// receive the lifecycle callbacks below; see World.h for the order within a frame.
//
// Per component, in this order:
//   created        once, when its object first becomes active in the hierarchy (at once
//                  for an active object, at first activation for an inactive one), also
//                  when the component itself is disabled;
//   enabled        each time it becomes enabled while its object is active in the hierarchy;
//   disabled       each time that stops being so (before destroyed, too);
//   destroyed      once, at the end-of-frame flush, only if created ran.
// Constructors must have no side effects: the scene loader builds throwaway instances
// off the main thread to check scene files.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  [[nodiscard]] Object& object() const { return *object_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] World& world() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  [[nodiscard]] bool isActiveAndEnabled() const;

  // Asks for destruction of this component alone at the end of the frame.
  void destroy();
  [[nodiscard]] bool isDestroyPending() const { return destroyPending_; }
  [[nodiscard]] bool isDestroyed() const { return destroyed_; }

  // The registry entry of this component's type (null for a type the registry does not know).
  [[nodiscard]] const ComponentType* type() const { return type_; }

  // State worth showing in a state dump (texts, fill amounts, colours); empty by default.
  virtual void dumpState(StateWriter& out) const;

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class World;
  friend class Object;
  friend class ComponentType;

  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledNotified_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
};

// A component with per-frame callbacks, timed calls and routines: what game behaviours
// derive from. Frame callbacks reach only behaviours that are active and enabled.
//   before first frame   once, on the first frame in which it is active and enabled,
//                        before that frame's fixed steps and updates;
//   fixed step           every 0.02 s of game time, before the frame's updates;
//   every frame          once a frame;
//   after every frame    once a frame, after every behaviour's update (cameras);
//   trigger entered/left, collision entered   dispatched after a physics step.
class Behaviour : public Component {
 public:
  // Calls the method registered under this name on this behaviour after delaySeconds of
  // game time. The call still happens while the behaviour is disabled or its object
  // inactive; it is dropped when the behaviour is destroyed. An unknown name is a bug.
  TimedCallId invoke(std::string_view method, float delaySeconds);
  TimedCallId invoke(std::function<void()> call, float delaySeconds, TimeStream stream = TimeStream::Game);
  // Cancels every pending call of that method on this behaviour.
  void cancelInvoke(std::string_view method);
  void cancelInvoke(TimedCallId id);
  void cancelAllInvokes();
  [[nodiscard]] bool isInvoking(std::string_view method) const;

  // Runs the routine at once up to its first wait. It is stopped when the object is
  // deactivated or destroyed, or by stopRoutine.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Physics events, dispatched by the world after each physics step.
  virtual void onTriggerEnter(Object& /*other*/) {}
  virtual void onTriggerExit(Object& /*other*/) {}
  virtual void onCollisionEnter(Object& /*other*/) {}

 protected:
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}

 private:
  friend class World;
  bool started_ = false;
  bool pendingStart_ = false;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Check.h"
#include "engine/core/System.h"

namespace engine {

class Behaviour;
class Component;
class ComponentRegistry;
class Input;
class Log;
class Object;
class Random;
class Routines;
class Scenes;
class SettingsStore;
class TimedCalls;
struct WorldConfig;

// The running game: its objects, clock, input, random numbers, timed calls, routines,
// scenes and engine systems. The main loop (window or headless) calls step() once a frame.
// The input, random numbers, timed calls, routines and scenes are only declared here: a
// source that uses one includes its header (engine/input/Input.h, engine/core/Random.h,
// TimedCalls.h, Routine.h, Scenes.h), so a change to one rebuilds only its users. So are the
// objects (Object.h) and the world's configuration (WorldConfig.h, which brings the scene list).
//
// The frame, in order (step):
//   1. the clock advances: real time by the delta, game time by delta × time scale;
//   2. input: each system's readInput() (the touch controls turn the fingers the devices
//      delivered into buttons, axes and the pointer); behaviours read the input only;
//   3. before first frame: start() of every behaviour that is active and enabled and has
//      not started (also of those that became so during this phase);
//   4. fixed steps: while a whole 0.02 s of game time is owed (at most 8 a frame),
//      fixedUpdate() of every active behaviour, then each system's fixedStep()
//      (physics steps and dispatches its trigger and contact events there);
//   5. every frame: update() of every active behaviour;
//   6. after every frame: lateUpdate() of every active behaviour;
//   7. timed calls that are due, then routines whose wait is over;
//   8. each system's frame() (tweens, animation);
//   9. destroy flush: objects and components asked to be destroyed during the frame
//      get disabled() and destroyed() and are removed; their Refs compare empty;
//  10. a scene load asked for during the frame (or a finished background load) replaces
//      every object not marked to survive scene changes, and the new objects run
//      created() and enabled() (a background load builds the next slice of its objects
//      here too, apart from the world, until its scene switches in);
//  11. the input's per-frame flags are cleared.
// "Created" and "enabled" are not phases: they run at once when an object becomes active
// in the hierarchy or a component is added to an active object. Behaviours iterate over
// the list as it was when the phase began: one added during a phase waits for the next.
class World {
 public:
  explicit World(WorldConfig config);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void step(float realDeltaSeconds);
  [[nodiscard]] bool inFrame() const { return inFrame_; }
  // Runs actions from outside the frame (a script clicking a button between frames) under the
  // frame's rules: a scene load they ask for waits for the end of the next frame instead of
  // replacing the scene while the clicked behaviour is still running.
  template <class Actions>
  void actBetweenFrames(Actions&& actions);

  // A new active object at the root or under parent; it lives in the current scene.
  Object& createObject(std::string name, Object* parent = nullptr);

  // The first object active in the hierarchy with that name, or nullptr.
  [[nodiscard]] Object* find(std::string_view name) const;
  // An object by a path of names from a root object, like "Canvas/PausePanel/Resume"
  // (inactive objects included).
  [[nodiscard]] Object* findByPath(std::string_view path) const;
  [[nodiscard]] std::vector<Object*> findWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<Object*> rootObjects() const;
  // Every live object, in creation order.
  [[nodiscard]] const std::vector<std::shared_ptr<Object>>& objects() const { return objects_; }
  // Every live component of type T on an object active in the hierarchy.
  template <class T>
  [[nodiscard]] std::vector<T*> findComponents() const;

  [[nodiscard]] Clock& time() { return clock_; }
  [[nodiscard]] const Clock& time() const { return clock_; }
  [[nodiscard]] Input& input() { return *input_; }
  [[nodiscard]] Log& log() const { return *log_; }
  [[nodiscard]] Random& random() { return *random_; }
  [[nodiscard]] SettingsStore& store() const;
  [[nodiscard]] bool hasStore() const { return store_ != nullptr; }
  [[nodiscard]] const ComponentRegistry& registry() const { return *registry_; }
  [[nodiscard]] Scenes& scenes() { return *scenes_; }
  [[nodiscard]] const Scenes& scenes() const { return *scenes_; }
  [[nodiscard]] TimedCalls& timedCalls() { return *timedCalls_; }
  [[nodiscard]] Routines& routines() { return *routines_; }

  // The world's system of type T, made on first use.
  template <class T>
  T& system();
  template <class T>
  [[nodiscard]] T* findSystem() const;

  // Physics events: called by the physics system after a step, for both objects; each
  // active, enabled behaviour of a live, active object hears about the other object.
  void dispatchTriggerEnter(Object& a, Object& b);
  void dispatchTriggerExit(Object& a, Object& b);
  void dispatchCollisionEnter(Object& a, Object& b);

  // Engine internals, used by Object, Component and the scene loader.
  void syncLifecycle(Object& object);
  void syncLifecycle(Component& component);
  void requestDestroy(Object& object);
  void requestDestroy(Component& component);
  void registerObject(std::shared_ptr<Object> object);
  void registerComponent(Component& component);
  // Makes the objects of a staged scene (all of them, parents first) the world's and
  // registers their components; activation and callbacks are the stage's next step.
  void adoptStaged(const std::vector<std::shared_ptr<Object>>& objects);
  // Something findComponents answers from changed: a component added or destroyed, an
  // object made, destroyed, activated or deactivated in the hierarchy.
  void noteComponentsChanged() { ++componentsVersion_; }
  void setLifecycleSuspended(bool suspended) { lifecycleSuspended_ = suspended; }
  // Destroys every object not marked to survive scene changes, at once (scene change).
  void destroySceneObjects();
  // Runs the destroy flush now (after a scene's objects were made, so that a copy of a
  // single-instance object that removed itself is gone before the first frame).
  void flushDestroyed();

 private:
  // Every live component on an object active in the hierarchy that cast accepts, in the order
  // findComponents gives them: it walks the objects here so that this header needs no Object.
  void collectComponents(void* (*cast)(Component*), std::vector<void*>& found) const;
  void runStartPhase();
  void runFixedSteps();
  void removeDestroyed();
  void destroyNow(Object& object);
  void destroyNow(Component& component);
  // Runs disabled() once for a component that was told it is enabled.
  void notifyDisabled(Component& component);
  void dispatch(Object& a, Object& b, void (Behaviour::*callback)(Object&));
  void forEachActiveBehaviour(void (Behaviour::*callback)());

  Log* log_;
  const ComponentRegistry* registry_;
  SettingsStore* store_;
  Clock clock_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<TimedCalls> timedCalls_;
  std::unique_ptr<Routines> routines_;
  std::unique_ptr<Scenes> scenes_;
  std::vector<std::shared_ptr<Object>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Object*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
  double fixedAccumulator_ = 0.0;
  bool inFrame_ = false;
  bool lifecycleSuspended_ = false;
  bool destroyedSinceCompact_ = false;
  // findComponents' answers per type, as T* pointers, valid while componentsVersion_ holds.
  struct ComponentCache {
    std::vector<void*> found;
    std::uint64_t version = 0;
    bool filled = false;
  };
  mutable std::unordered_map<std::type_index, ComponentCache> componentCaches_;
  std::uint64_t componentsVersion_ = 0;
};

template <class Actions>
void World::actBetweenFrames(Actions&& actions) {
  const bool wasInFrame = inFrame_;
  inFrame_ = true;
  actions();
  inFrame_ = wasInFrame;
}

template <class T>
std::vector<T*> World::findComponents() const {
  ComponentCache& cache = componentCaches_[std::type_index(typeid(T))];
  if (!cache.filled || cache.version != componentsVersion_) {
    cache.found.clear();
    collectComponents([](Component* component) -> void* { return dynamic_cast<T*>(component); }, cache.found);
    cache.version = componentsVersion_;
    cache.filled = true;
  }
  std::vector<T*> found;
  found.reserve(cache.found.size());
  for (void* component : cache.found) found.push_back(static_cast<T*>(component));
  return found;
}

template <class T>
T& World::system() {
  if (T* existing = findSystem<T>()) return *existing;
  auto made = std::make_unique<T>(*this);
  T& added = *made;
  systems_.emplace_back(std::type_index(typeid(T)), std::move(made));
  return added;
}

template <class T>
T* World::findSystem() const {
  for (const auto& [index, system] : systems_) {
    if (index == std::type_index(typeid(T))) return static_cast<T*>(system.get());
  }
  return nullptr;
}

}  // namespace engine

/*
 * Runs the frame and keeps the lists of objects, behaviours and systems it works through. A
 * behaviour enters behaviours_ when registered, syncLifecycle() wakes and enables it and queues it
 * for start(), and only once started does it get the per-frame callbacks. Destruction is split as
 * well: requests collect in two lists, flushDestroyed() runs the callbacks and marks the victims,
 * and removeDestroyed() then erases them. The lists hold plain pointers, so erasing must wait
 * until no phase is walking them.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"
#include "engine/core/TimedCalls.h"
#include "engine/core/WorldConfig.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
// More fixed steps than this in one frame would let a slow frame snowball: the owed time
// beyond them is dropped.
constexpr int kMaxFixedStepsPerFrame = 8;
// Float deltas like 1/60 sum to a hair under a whole step; this keeps them from slipping a frame.
constexpr double kFixedStepTolerance = 1e-9;
}  // namespace

World::World(WorldConfig config)
    : log_(config.log),
      registry_(config.registry),
      store_(config.store),
      input_(std::make_unique<Input>()),
      random_(std::make_unique<Random>(config.seed)),
      timedCalls_(std::make_unique<TimedCalls>()),
      routines_(std::make_unique<Routines>(*config.log)) {
  ENGINE_CHECK(log_ != nullptr && registry_ != nullptr, "a world needs a log and a component registry");
  // Made after the other members because it is handed this world; the set-ups come last so that
  // they find everything in place.
  scenes_ = std::make_unique<Scenes>(*this, std::move(config.scenes), config.backgroundLoads);
  for (const WorldSetUp& setUp : registry_->worldSetUps()) setUp(*this);
}

World::~World() {
  // Objects first (their destroyed() may still reach systems and scenes), then systems,
  // then the scenes, which wait for a background load still reading.
  for (Object* root : rootObjects()) destroyNow(*root);
  objects_.clear();
  behaviours_.clear();
  pendingStart_.clear();
  systems_.clear();
  scenes_.reset();
}

void World::collectComponents(void* (*cast)(Component*), std::vector<void*>& found) const {
  for (const auto& object : objects_) {
    if (!object->activeInHierarchy() || object->isDestroyed()) continue;
    for (const auto& component : object->components()) {
      if (Object::isGone(*component)) continue;
      // What is stored is the T* that cast produced, not the Component*, so findComponents() can
      // turn the void* back with a static_cast.
      if (void* typed = cast(component.get())) found.push_back(typed);
    }
  }
}

void World::step(float realDeltaSeconds) {
  inFrame_ = true;
  clock_.advance(realDeltaSeconds);
  // Systems are walked by index because a callback may make another one through system<T>(), which
  // can move the vector's storage. The new system is then visited in the same pass.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->readInput();
  runStartPhase();
  runFixedSteps();
  forEachActiveBehaviour(&Behaviour::update);
  forEachActiveBehaviour(&Behaviour::lateUpdate);
  timedCalls_->run(clock_);
  routines_->run(clock_);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->frame();
  flushDestroyed();
  inFrame_ = false;
  // Comes after the flush and outside the phases, when no loop is walking behaviours_ and a scene
  // change may erase from it.
  scenes_->applyPending();
  input_->endFrame();
}

void World::runStartPhase() {
  while (!pendingStart_.empty()) {
    std::vector<Behaviour*> batch;
    // start() may enable further behaviours, which land in the emptied pendingStart_ and are taken
    // by the next round of the outer loop.
    batch.swap(pendingStart_);
    for (Behaviour* behaviour : batch) {
      // Cleared even for a behaviour skipped below, since syncLifecycle() does not queue one whose
      // flag is still set.
      behaviour->pendingStart_ = false;
      // A behaviour disabled meanwhile is queued again when it is enabled.
      if (behaviour->started_ || !behaviour->isActiveAndEnabled()) continue;
      behaviour->started_ = true;
      behaviour->start();
    }
  }
}

void World::runFixedSteps() {
  // The remainder carries over: with steps of 0.02 s, a frame of 0.05 s runs two and leaves 0.01 s
  // for the next frame.
  fixedAccumulator_ += clock_.deltaTime();
  int steps = 0;
  while (fixedAccumulator_ + kFixedStepTolerance >= Clock::kFixedDeltaTime) {
    // If 0.5 s of game time is owed, eight steps cover 0.16 s and the other 0.34 s is forgotten.
    if (steps == kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0.0;
      break;
    }
    fixedAccumulator_ -= Clock::kFixedDeltaTime;
    ++steps;
    forEachActiveBehaviour(&Behaviour::fixedUpdate);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->fixedStep(Clock::kFixedDeltaTime);
  }
  // The tolerance can let a step run a hair early, which leaves a tiny negative remainder.
  fixedAccumulator_ = std::max(fixedAccumulator_, 0.0);
}

void World::forEachActiveBehaviour(void (Behaviour::*callback)()) {
  // Behaviours added during the phase are appended and wait for the next one.
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = behaviours_[i];
    // Tested right before each call, so a behaviour switched off by an earlier callback of the
    // same phase is skipped. A destroy request that is still pending is not looked at here.
    if (behaviour->started_ && !behaviour->destroyed_ && behaviour->enabled_ && behaviour->object_->activeInHierarchy()) {
      (behaviour->*callback)();
    }
  }
}

Object& World::createObject(std::string name, Object* parent) {
  auto object = std::make_shared<Object>(*this, std::move(name));
  // The object lives on the heap under a shared pointer, so this reference survives the growth of
  // objects_.
  Object& created = *object;
  registerObject(std::move(object));
  if (parent != nullptr) created.setParent(parent, false);
  // Done once the parent is set, so that the state is worked out from the final place in the
  // hierarchy.
  created.refreshActiveInHierarchy();
  return created;
}

Object* World::find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->activeInHierarchy() && !object->isDestroyed() && object->name() == name) return object.get();
  }
  return nullptr;
}

Object* World::findByPath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& object : objects_) {
    if (object->parent() != nullptr || object->isDestroyed() || object->name() != rootName) continue;
    if (slash == std::string_view::npos) return object.get();
    // For "Canvas/PausePanel/Resume" the root must be named "Canvas" and is asked for
    // "PausePanel/Resume". If it has no such child, the search goes on with the next root of the
    // same name.
    if (Object* found = object->findPath(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<Object*> World::findWithTag(std::string_view tag) const {
  std::vector<Object*> found;
  for (const auto& object : objects_) {
    if (object->activeInHierarchy() && !object->isDestroyed() && object->compareTag(tag)) found.push_back(object.get());
  }
  return found;
}

std::vector<Object*> World::rootObjects() const {
  std::vector<Object*> roots;
  for (const auto& object : objects_) {
    if (object->parent() == nullptr && !object->isDestroyed()) roots.push_back(object.get());
  }
  return roots;
}

SettingsStore& World::store() const {
  ENGINE_CHECK(store_ != nullptr, "this world was made without a settings store");
  return *store_;
}

void World::dispatchTriggerEnter(Object& a, Object& b) {
  dispatch(a, b, &Behaviour::onTriggerEnter);
  // The second call checks both objects again, so nothing is delivered if the first one's
  // callbacks led to either being destroyed.
  dispatch(b, a, &Behaviour::onTriggerEnter);
}

void World::dispatchTriggerExit(Object& a, Object& b) {
  dispatch(a, b, &Behaviour::onTriggerExit);
  dispatch(b, a, &Behaviour::onTriggerExit);
}

void World::dispatchCollisionEnter(Object& a, Object& b) {
  dispatch(a, b, &Behaviour::onCollisionEnter);
  dispatch(b, a, &Behaviour::onCollisionEnter);
}

void World::dispatch(Object& receiver, Object& other, void (Behaviour::*callback)(Object&)) {
  if (receiver.isDestroyed() || other.isDestroyed()) return;
  const auto components = receiver.components();  // a callback may add components
  for (const auto& component : components) {
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    // Asked per component, as an earlier callback may have disabled a later one.
    if (behaviour != nullptr && behaviour->isActiveAndEnabled()) (behaviour->*callback)(other);
  }
}

void World::syncLifecycle(Object& object) {
  const auto components = object.components();  // callbacks may add components
  for (const auto& component : components) syncLifecycle(*component);
}

// Brings a component's callbacks in line with its present state. It may be called repeatedly:
// awoken_ and enabledNotified_ record what the component has been told, so a call that finds no
// change does nothing. awake() needs only an active object, so it runs for a disabled component
// too.
void World::syncLifecycle(Component& component) {
  if (lifecycleSuspended_ || component.destroyed_ || component.object_ == nullptr) return;
  Object& object = *component.object_;
  if (object.activeInHierarchy()) {
    if (!component.awoken_) {
      component.awoken_ = true;
      component.awake();
    }
    // created() may have switched the object or the component off again.
    const bool shouldBeEnabled = component.enabled_ && object.activeInHierarchy() && !component.destroyed_;
    if (shouldBeEnabled && !component.enabledNotified_) {
      component.enabledNotified_ = true;
      component.onEnable();
      if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour != nullptr && !behaviour->started_ &&
                                                                  !behaviour->pendingStart_) {
        // The flag keeps a behaviour that is switched off and on again before the start phase from
        // being queued twice.
        behaviour->pendingStart_ = true;
        pendingStart_.push_back(behaviour);
      }
    } else if (!shouldBeEnabled) {
      notifyDisabled(component);
    }
    return;
  }
  notifyDisabled(component);
  // Reached only when the object is inactive. Disabling a component on an active object returns
  // above and leaves its routines running.
  routines_->stopAll(component);
}

void World::notifyDisabled(Component& component) {
  if (!component.enabledNotified_) return;
  // Cleared before the callback, so that a nested call from onDisable() does not notify a second
  // time.
  component.enabledNotified_ = false;
  component.onDisable();
}

void World::requestDestroy(Object& object) {
  // Asking twice leaves one entry in the list.
  if (object.destroyPending_ || object.destroyed_) return;
  object.destroyPending_ = true;
  destroyObjects_.push_back(&object);
}

void World::requestDestroy(Component& component) {
  if (component.destroyPending_ || component.destroyed_) return;
  component.destroyPending_ = true;
  destroyComponents_.push_back(&component);
}

void World::registerObject(std::shared_ptr<Object> object) {
  objects_.push_back(std::move(object));
  noteComponentsChanged();
}

void World::registerComponent(Component& component) {
  // Components that are not behaviours are left out, as the frame's phases have no callback for
  // them.
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) behaviours_.push_back(behaviour);
}

void World::adoptStaged(const std::vector<std::shared_ptr<Object>>& objects) {
  objects_.reserve(objects_.size() + objects.size());
  for (const auto& object : objects) {
    objects_.push_back(object);
    for (const auto& component : object->components()) registerComponent(*component);
  }
  noteComponentsChanged();
}

void World::flushDestroyed() {
  // Callbacks of what is destroyed may ask for more destruction: flush until none is asked.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // Swapped out because callbacks may add requests while these lists are walked. The pointers
    // stay valid throughout, since nothing is erased before removeDestroyed().
    std::vector<Component*> components;
    components.swap(destroyComponents_);
    std::vector<Object*> objects;
    objects.swap(destroyObjects_);
    for (Component* component : components) destroyNow(*component);
    for (Object* object : objects) destroyNow(*object);
  }
  removeDestroyed();
}

void World::destroySceneObjects() {
  for (Object* root : rootObjects()) {
    // Only roots are asked: the children of a surviving root stay with it, and those of any other
    // root go, whatever their own setting.
    if (!root->survivesSceneChange()) destroyNow(*root);
  }
  flushDestroyed();
}

// The order matters. onDisable() comes first, so routines and timed calls it starts for this
// component are still stopped by the next two steps. onDestroy() runs only if awake() did, so a
// component whose object was never active gets neither.
void World::destroyNow(Component& component) {
  if (component.destroyed_) return;
  notifyDisabled(component);
  routines_->stopAll(component);
  // The empty name matches every call of this owner.
  timedCalls_->cancel(&component, "");
  if (component.awoken_) component.onDestroy();
  component.destroyed_ = true;
  destroyedSinceCompact_ = true;
  noteComponentsChanged();
}

void World::destroyNow(Object& object) {
  if (object.destroyed_) return;
  // Copied because each child detaches itself from this object at the end of its own destruction.
  // Children go first, so their onDestroy() runs while the parent's components are still intact.
  const std::vector<Object*> children = object.children();
  for (Object* child : children) destroyNow(*child);
  const auto components = object.components();
  for (const auto& component : components) destroyNow(*component);
  object.markDestroyed();
  if (object.parent() != nullptr) object.parent()->detachChild(&object);
  destroyedSinceCompact_ = true;
}

void World::removeDestroyed() {
  if (!destroyedSinceCompact_) return;
  destroyedSinceCompact_ = false;
  const auto gone = [](const Behaviour* behaviour) { return behaviour->destroyed_; };
  // The plain pointer lists are cleaned before the components and objects behind them are
  // released, because the test reads destroyed_ through those pointers.
  std::erase_if(behaviours_, gone);
  std::erase_if(pendingStart_, gone);
  for (const auto& object : objects_) {
    if (!object->isDestroyed()) object->removeDestroyedComponents();
  }
  std::erase_if(objects_, [](const std::shared_ptr<Object>& object) { return object->isDestroyed(); });
  // The cached answers of findComponents() hold plain pointers to components just released; the
  // new version number makes it collect them afresh.
  noteComponentsChanged();
}

}  // namespace engine

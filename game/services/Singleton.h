#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/World.h"

namespace game {

namespace detail {
// Marks one run of the game (one world). A single instance destroyed in a run stays gone
// for the rest of that run, and only that run: a later world (the next test) starts afresh.
struct SingletonRun : engine::System {
  explicit SingletonRun(engine::World&) {}
  std::shared_ptr<int> token = std::make_shared<int>(0);
};
}  // namespace detail

// Base of a behaviour that exists once per run and is found or made on first use:
//   if (SoundManager* sound = Singleton<SoundManager>::Instance(world)) sound->PlayEffect(clip);
// The first use takes a live T of the loaded scenes, or makes one on an object of its own,
// "(singleton) T", that survives scene changes. Once the registered instance is destroyed
// (the end of the run) Instance yields nothing and says so.
template <class T>
class Singleton : public engine::Behaviour {
 public:
  // The one T, or null after the registered instance was destroyed.
  static T* Instance(engine::World& world);

  // Whether the registered instance of this run has been destroyed.
  [[nodiscard]] static bool applicationIsQuitting(engine::World& world) {
    return !quitRun_.expired() && quitRun_.lock() == world.system<detail::SingletonRun>().token;
  }

 protected:
  void onDestroy() override {
    if (_instance.get() == static_cast<T*>(this)) quitRun_ = world().template system<detail::SingletonRun>().token;
  }

 private:
  static std::string typeName(const engine::World& world) {
    const engine::ComponentType* type = world.registry().find(std::type_index(typeid(T)));
    return type != nullptr ? type->name() : std::string(typeid(T).name());
  }

  inline static engine::Ref<T> _instance;
  // Instance may be reached from a behaviour's creation, which can reach it again.
  inline static std::recursive_mutex _lock;
  inline static std::weak_ptr<int> quitRun_;
};

template <class T>
T* Singleton<T>::Instance(engine::World& world) {
  if (applicationIsQuitting(world)) {
    world.log().warning("game", "[Singleton] Instance '" + typeName(world) +
                                    "' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> hold(_lock);
  if (!_instance) {
    const std::vector<T*> live = world.findComponents<T>();
    _instance = live.empty() ? nullptr : live.front();
    if (live.size() > 1) {
      world.log().error("game",
                        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                        "Reopening the scene might fix it.");
      return _instance.get();
    }
    if (!_instance) {
      engine::Object& holder = world.createObject("(singleton)");
      T& made = holder.addComponent<T>();
      _instance = &made;
      holder.setName("(singleton) " + typeName(world));
      holder.dontDestroyOnLoad();
      world.log().info("game", "[Singleton] An instance of " + typeName(world) +
                                   " is needed in the scene, so '" + holder.name() +
                                   "' was created to survive scene changes.");
    } else {
      world.log().info("game", "[Singleton] Using instance already created: " + _instance->object().name());
    }
  }
  return _instance.get();
}

}  // namespace game

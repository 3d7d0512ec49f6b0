#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;

// Layers an object can be on (0..31) with a meaning the engine knows.
namespace layers {
inline constexpr int kDefault = 0;
// Ray casts skip this layer unless asked for it.
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kEnemy = 13;
inline constexpr int kCount = 32;
}  // namespace layers

inline constexpr std::string_view kUntagged = "Untagged";

// An object of the world: a name, a tag, a layer, an active flag, a transform, children
// and components. Objects are made by the world (World::createObject or a scene load)
// and destroyed at the end of the frame in which destroy() is called.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool compareTag(std::string_view tag) const { return tag_ == tag; }
  [[nodiscard]] int layer() const { return layer_; }
  // Layers outside 0..31 are a bug of the caller.
  void setLayer(int layer);

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  // Active itself and every parent active: only then do its components get callbacks.
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs "created" (first time only) and "enabled" on the components of every
  // object that becomes active in the hierarchy; deactivation runs "disabled" and stops
  // the routines of those components.
  void setActive(bool active);

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }

  [[nodiscard]] Object* parent() const { return parent_; }
  [[nodiscard]] const std::vector<Object*>& children() const { return children_; }
  // Re-parents the object; with keepWorldTransform its world position and rotation stay.
  // Moving an object under one of its own descendants is a bug of the caller.
  void setParent(Object* parent, bool keepWorldTransform = true);
  // The direct child with this name, or nullptr.
  [[nodiscard]] Object* findChild(std::string_view name) const;
  // A descendant by a path of names separated by '/', like "Panel/Buttons/Play".
  [[nodiscard]] Object* findPath(std::string_view path) const;
  // Names from the root down to this object, separated by '/'.
  [[nodiscard]] std::string path() const;

  // Adds a component of a type known to the world's registry (or any Component type).
  // On an object active in the hierarchy it is created and enabled at once.
  template <class T>
  T& addComponent() {
    auto component = std::make_shared<T>();
    T& added = *component;
    attach(std::move(component));
    return added;
  }
  template <class T>
  [[nodiscard]] T* getComponent() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get()); found != nullptr && !isGone(*component)) return found;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !isGone(*component)) found.push_back(typed);
    }
    return found;
  }
  // This object's component or the first found depth-first in its descendants.
  template <class T>
  [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (const Object* child : children_) {
      if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Asks for destruction of this object, its children and their components at the end
  // of the frame. Until then everything keeps working.
  void destroy();
  [[nodiscard]] bool isDestroyPending() const { return destroyPending_; }
  // True once the end-of-frame flush has destroyed it; Refs then compare empty.
  [[nodiscard]] bool isDestroyed() const { return destroyed_; }

  // Keeps this object (moved to the root) and its children when another scene loads.
  void dontDestroyOnLoad();
  [[nodiscard]] bool survivesSceneChange() const { return survivesSceneChange_; }

  [[nodiscard]] World& world() const { return world_; }

  // Engine internals: the world and the scene loader build objects through these.
  void attach(std::shared_ptr<Component> component);
  // A scene being staged links its objects and components before the world knows them:
  // nothing is registered and no callback runs (see SceneStage).
  void adoptStagedChild(Object& child);
  void attachStaged(std::shared_ptr<Component> component);
  void setActiveSelfWithoutCallbacks(bool active) { activeSelf_ = active; }
  void refreshActiveInHierarchy();
  void markDestroyed();
  void detachChild(Object* child);
  void removeDestroyedComponents();

 private:
  friend class World;
  static bool isGone(const Component& component);
  void collectActivationChanges(std::vector<Object*>& changed, bool parentActive);

  World& world_;
  std::string name_;
  std::string tag_{kUntagged};
  int layer_ = layers::kDefault;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  bool survivesSceneChange_ = false;
  Transform transform_{*this};
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine

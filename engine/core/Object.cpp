/*
 * Keeps the parent and child links, the component list and the cached activeInHierarchy_ flag in
 * step, and tells the world when they change. setActive and setParent both end in
 * refreshActiveInHierarchy, which hands the objects whose state flipped to the world for their
 * callbacks. The staged variants only link, leaving registration and activation for later.
 * Destruction is requested from the world, while markDestroyed, detachChild and
 * removeDestroyedComponents do the separate steps of taking things apart.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setLayer(int layer) {
  ENGINE_CHECK(layer >= 0 && layer < layers::kCount, "layers are 0..31");
  layer_ = layer;
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void Object::refreshActiveInHierarchy() {
  // The flags of the whole subtree are settled before the first syncLifecycle call, so callbacks
  // see a consistent hierarchy. Parents come before their children in the list.
  std::vector<Object*> changed;
  collectActivationChanges(changed, parent_ == nullptr || parent_->activeInHierarchy_);
  for (Object* object : changed) world_.syncLifecycle(*object);
}

void Object::collectActivationChanges(std::vector<Object*>& changed, bool parentActive) {
  const bool active = parentActive && activeSelf_ && !destroyed_;
  if (active == activeInHierarchy_) return;  // the subtree below keeps its state too
  activeInHierarchy_ = active;
  world_.noteComponentsChanged();
  changed.push_back(this);
  for (Object* child : children_) child->collectActivationChanges(changed, active);
}

void Object::setParent(Object* parent, bool keepWorldTransform) {
  for (Object* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent_) {
    ENGINE_CHECK(ancestor != this, "an object cannot be moved under itself or one of its descendants");
  }
  if (parent == parent_) return;
  // Read while the old parent is still linked; after the relink they would describe the pose under
  // the new one.
  const Vec3 worldPosition = transform_.position();
  const Quat worldRotation = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();
  if (parent_ != nullptr) parent_->detachChild(this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  if (keepWorldTransform) {
    transform_.setPosition(worldPosition);
    transform_.setRotation(worldRotation);
    const Vec3 parentScale = parent_ == nullptr ? Vec3{1.0f} : parent_->transform_.lossyScale();
    // Division is per axis: world scale 2 under a parent of scale 4 becomes local 0.5. If any axis
    // of the parent's scale is zero, the world scale is used undivided.
    transform_.setLocalScale(glm::all(glm::notEqual(parentScale, Vec3{0.0f})) ? worldScale / parentScale : worldScale);
  }
  refreshActiveInHierarchy();
}

Object* Object::findChild(std::string_view name) const {
  for (Object* child : children_) {
    if (child->name_ == name && !child->destroyed_) return child;
  }
  return nullptr;
}

// Consumes one name per step: "Panel/Play" looks up "Panel", then "Play" below it. A missing name
// ends the loop with nullptr, and an empty path returns this object itself.
Object* Object::findPath(std::string_view path) const {
  const Object* current = this;
  while (!path.empty() && current != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    current = current->findChild(name);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(current);
}

std::string Object::path() const {
  return parent_ == nullptr ? name_ : parent_->path() + "/" + name_;
}

void Object::attach(std::shared_ptr<Component> component) {
  ENGINE_CHECK(component->object_ == nullptr, "a component belongs to one object only");
  component->object_ = this;
  if (component->type_ == nullptr) component->type_ = world_.registry().find(std::type_index(typeid(*component)));
  // Taken before the move below, which leaves the pointer empty.
  Component& attached = *component;
  components_.push_back(std::move(component));
  world_.noteComponentsChanged();
  world_.registerComponent(attached);
  // On an inactive object the component waits until refreshActiveInHierarchy finds the object
  // turned active.
  if (activeInHierarchy_) world_.syncLifecycle(attached);
}

void Object::adoptStagedChild(Object& child) {
  child.parent_ = this;
  children_.push_back(&child);
}

void Object::attachStaged(std::shared_ptr<Component> component) {
  ENGINE_CHECK(component->object_ == nullptr, "a component belongs to one object only");
  component->object_ = this;
  components_.push_back(std::move(component));
}

void Object::destroy() { world_.requestDestroy(*this); }

void Object::dontDestroyOnLoad() {
  // Uses the default keepWorldTransform, so the object keeps its place in the world as it becomes
  // a root.
  setParent(nullptr);
  survivesSceneChange_ = true;
}

void Object::markDestroyed() {
  destroyed_ = true;
  activeInHierarchy_ = false;
  world_.noteComponentsChanged();
}

void Object::detachChild(Object* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  child->parent_ = nullptr;
}

void Object::removeDestroyedComponents() {
  // Drops only this object's share; a component held elsewhere by shared_ptr lives on.
  std::erase_if(components_, [](const std::shared_ptr<Component>& component) { return component->isDestroyed(); });
}

// Defined here because the header only forward-declares Component, yet its getComponent templates
// need this test.
bool Object::isGone(const Component& component) { return component.isDestroyed(); }

}  // namespace engine

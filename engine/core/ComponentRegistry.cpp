/*
 * Finds component types by scene name or C++ type, and a type's fields and methods by name; an
 * unknown key gives null. The name map owns the types, while the type-index map holds plain
 * pointers to them. Created components point back to their type as well, so the registry must
 * outlive them.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace engine {

ComponentType::ComponentType(std::string name, std::type_index typeIndex,
                             std::function<std::shared_ptr<Component>()> factory)
    : name_(std::move(name)), typeIndex_(typeIndex), factory_(std::move(factory)), prototype_(factory_()) {}

std::shared_ptr<Component> ComponentType::create() const {
  std::shared_ptr<Component> component = factory_();
  component->type_ = this;
  return component;
}

const FieldInfo* ComponentType::field(std::string_view name) const {
  auto found = std::find_if(fields_.begin(), fields_.end(), [&](const FieldInfo& field) { return field.name == name; });
  // The result points into the vector, so declaring another field may invalidate it; the same
  // holds for methods.
  return found == fields_.end() ? nullptr : &*found;
}

const MethodInfo* ComponentType::method(std::string_view name) const {
  auto found = std::find_if(methods_.begin(), methods_.end(), [&](const MethodInfo& method) { return method.name == name; });
  return found == methods_.end() ? nullptr : &*found;
}

void ComponentType::addField(FieldInfo field) {
  // The parameter hides the method of the same name, hence this->.
  ENGINE_CHECK(this->field(field.name) == nullptr, "a field name is declared twice for one component type");
  fields_.push_back(std::move(field));
}

void ComponentType::addMethod(MethodInfo method) {
  ENGINE_CHECK(this->method(method.name) == nullptr, "a method name is declared twice for one component type");
  methods_.push_back(std::move(method));
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index typeIndex) const {
  auto found = byIndex_.find(typeIndex);
  return found == byIndex_.end() ? nullptr : found->second;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> names;
  // The map is sorted, so names come out in alphabetical order, not in order of registration.
  for (const auto& [name, type] : byName_) names.push_back(name);
  return names;
}

}  // namespace engine

namespace engine {
const Component* prototypeOf(const ComponentType& type) { return type.prototype(); }
const std::string& nameOf(const ComponentType& type) { return type.name(); }
}  // namespace engine

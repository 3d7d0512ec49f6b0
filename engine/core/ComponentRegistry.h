#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Argument.h"
#include "engine/core/Check.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace engine {

class Log;
class SceneFile;
class World;

// Heavy work an engine module does on a scene while it loads (the navigation mesh): it
// runs with the read and checked file, on the background loader's thread (inline for a
// load at once) and must not touch any world. What it returns runs on the main thread
// when the scene activates, after the old scene's objects are gone and before the new
// ones are built. An empty result hands nothing over.
using ScenePrepared = std::function<void(World&)>;
using ScenePreparer = std::function<ScenePrepared(const SceneFile& file, Log& log)>;
// What a module installs in every world made with the registry, at the end of the world's
// construction, before any object exists (the game binds the kit's events to its behaviours).
using WorldSetUp = std::function<void(World&)>;
// Sets up a system a scene about to be built is likely to use (a physics world, the mixer),
// so that the frame which switches into the scene does not pay for it.
using SystemWarmer = std::function<void(World&)>;

// A field a scene file may set: its name and how to read it into a component.
struct FieldInfo {
  std::string name;
  std::string kind;  // what the file must hold there, for error messages
  std::function<void(Component&, const SceneValue&, ReadContext&)> read;
};

// A method scene files may bind (button clicks, events, timed triggers) or that can be
// invoked by name after a delay.
struct MethodInfo {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  std::function<void(Component&, const Argument&)> call;
};

// A value a scene file gave that the component refuses: which field and why.
struct FieldFault {
  std::string field;
  std::string what;
};

// A component type as scene files know it: its name, a factory, its fields and methods.
class ComponentType {
 public:
  ComponentType(std::string name, std::type_index typeIndex, std::function<std::shared_ptr<Component>()> factory);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] std::type_index typeIndex() const { return typeIndex_; }
  // A new, detached instance (no object, no callbacks yet).
  [[nodiscard]] std::shared_ptr<Component> create() const;
  [[nodiscard]] const FieldInfo* field(std::string_view name) const;
  [[nodiscard]] const std::vector<FieldInfo>& fields() const { return fields_; }
  [[nodiscard]] const MethodInfo* method(std::string_view name) const;
  [[nodiscard]] const std::vector<MethodInfo>& methods() const { return methods_; }
  // Whether instances of this type are (or derive from) T.
  template <class T>
  [[nodiscard]] bool is() const {
    return dynamic_cast<const T*>(prototype_.get()) != nullptr;
  }

  [[nodiscard]] const Component* prototype() const { return prototype_.get(); }

  void addField(FieldInfo field);
  void addMethod(MethodInfo method);

  // Fields a scene file must give, with a value other than null (a required reference).
  void addRequiredField(std::string name) { required_.push_back(std::move(name)); }
  [[nodiscard]] const std::vector<std::string>& requiredFields() const { return required_; }
  // Checks the values a scene file gives, once they are read into a throwaway instance while
  // the file is checked (fields the file leaves out keep their defaults); a fault fails the load.
  void addValidator(std::function<std::optional<FieldFault>(const Component&)> validator) {
    validators_.push_back(std::move(validator));
  }
  [[nodiscard]] bool hasValidators() const { return !validators_.empty(); }
  [[nodiscard]] std::optional<FieldFault> validate(const Component& component) const {
    for (const auto& validator : validators_) {
      if (auto fault = validator(component)) return fault;
    }
    return std::nullopt;
  }

 private:
  std::string name_;
  std::type_index typeIndex_;
  std::function<std::shared_ptr<Component>()> factory_;
  std::shared_ptr<Component> prototype_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::vector<std::string> required_;
  std::vector<std::function<std::optional<FieldFault>(const Component&)>> validators_;
};

// Declares a component type's fields and methods. Each component class that scene files
// use has  static void describe(engine::TypeBuilder<Self>& type);  beside it.
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  template <class Member, class Owner>
    requires std::is_base_of_v<Owner, C>
  TypeBuilder& field(std::string name, Member Owner::*member) {
    type_.addField(FieldInfo{std::move(name), FieldCodec<Member>::kind(),
                             [member](Component& component, const SceneValue& value, ReadContext& context) {
                               FieldCodec<Member>::read(value, static_cast<C&>(component).*member, context);
                             }});
    return *this;
  }

  template <class Owner>
    requires std::is_base_of_v<Owner, C>
  TypeBuilder& method(std::string name, void (Owner::*function)()) {
    type_.addMethod(MethodInfo{std::move(name), ArgumentKind::None,
                               [function](Component& component, const Argument&) { (static_cast<C&>(component).*function)(); }});
    return *this;
  }

  template <class Owner, class Parameter>
    requires std::is_base_of_v<Owner, C>
  TypeBuilder& method(std::string name, void (Owner::*function)(Parameter)) {
    using Value = std::remove_cvref_t<Parameter>;
    static_assert(std::is_same_v<Value, bool> || std::is_same_v<Value, int> || std::is_same_v<Value, float> ||
                      std::is_same_v<Value, std::string>,
                  "bindable methods take nothing, a bool, an int, a float or a string");
    constexpr auto kind = std::is_same_v<Value, bool>    ? ArgumentKind::Bool
                          : std::is_same_v<Value, int>   ? ArgumentKind::Int
                          : std::is_same_v<Value, float> ? ArgumentKind::Float
                                                         : ArgumentKind::String;
    type_.addMethod(MethodInfo{std::move(name), kind, [function](Component& component, const Argument& argument) {
                                 (static_cast<C&>(component).*function)(std::get<Value>(argument));
                               }});
    return *this;
  }

  // A field the scene file must set to something other than null.
  TypeBuilder& required(std::string name) {
    ENGINE_CHECK(type_.field(name) != nullptr, "a required field must be declared first");
    type_.addRequiredField(std::move(name));
    return *this;
  }

  // A check of the values read from a scene file: returns the field at fault and why, or nothing.
  TypeBuilder& validate(std::function<std::optional<FieldFault>(const C&)> check) {
    type_.addValidator([check = std::move(check)](const Component& component) {
      return check(static_cast<const C&>(component));
    });
    return *this;
  }

 private:
  ComponentType& type_;
};

// Every component type scene files can name. Built once at start-up, then only read
// (also from the background loader's thread).
class ComponentRegistry {
 public:
  template <class C>
  ComponentType& add(std::string name) {
    static_assert(std::is_base_of_v<Component, C>, "only components can be registered");
    ENGINE_CHECK(find(name) == nullptr, "a component type name is registered twice");
    auto type = std::make_unique<ComponentType>(std::move(name), std::type_index(typeid(C)),
                                                [] { return std::make_shared<C>(); });
    if constexpr (requires(TypeBuilder<C>& builder) { C::describe(builder); }) {
      TypeBuilder<C> builder(*type);
      C::describe(builder);
    }
    ComponentType& added = *type;
    byIndex_.emplace(added.typeIndex(), &added);
    byName_.emplace(added.name(), std::move(type));
    return added;
  }

  [[nodiscard]] const ComponentType* find(std::string_view name) const;
  [[nodiscard]] const ComponentType* find(std::type_index typeIndex) const;
  [[nodiscard]] std::vector<std::string> names() const;

  // Registered at start-up beside a module's component types; run on every scene load.
  void addScenePreparer(ScenePreparer preparer) { preparers_.push_back(std::move(preparer)); }
  [[nodiscard]] const std::vector<ScenePreparer>& scenePreparers() const { return preparers_; }
  // Registered at start-up; run by every new world, in the order they were added.
  void addWorldSetUp(WorldSetUp setUp) { worldSetUps_.push_back(std::move(setUp)); }
  [[nodiscard]] const std::vector<WorldSetUp>& worldSetUps() const { return worldSetUps_; }
  // Registered at start-up; run on the main thread when a background load starts, while the
  // loading screen shows, in the order they were added.
  void addSystemWarmer(SystemWarmer warmer) { warmers_.push_back(std::move(warmer)); }
  [[nodiscard]] const std::vector<SystemWarmer>& systemWarmers() const { return warmers_; }

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::map<std::type_index, const ComponentType*> byIndex_;
  std::vector<ScenePreparer> preparers_;
  std::vector<WorldSetUp> worldSetUps_;
  std::vector<SystemWarmer> warmers_;
};

}  // namespace engine

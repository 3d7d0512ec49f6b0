/*
 * Calls an event's receivers and reads its bindings from scene files. Reading resolves each target
 * id and method name, fits the argument to the kind the method declares, and throws FieldError at
 * the first mismatch. The same reader serves both checking and applying a file: the checks run
 * either way, but live components are touched and bindings stored only when applying.
 */
#include "engine/core/Event.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"

namespace engine {

void Event::invoke() const {
  // Both lists are copied because a receiver may add or remove entries, which would invalidate
  // iterators into the members. A listener removed during the call therefore still runs this time.
  const std::vector<Binding> bindings = bindings_;
  const auto listeners = listeners_;
  for (const Binding& binding : bindings) {
    // The reference is resolved just before its own call, not up front, so the effects of earlier
    // receivers count.
    if (Component* target = binding.target.get()) callMethod(*target, *binding.method, binding.argument);
  }
  for (const auto& [id, listener] : listeners) listener();
}

Event::ListenerId Event::addListener(std::function<void()> listener) {
  // Ids count up from 1 and are not handed out again, so removing with an old id does nothing and
  // 0 matches no listener.
  const ListenerId id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Event::removeListener(ListenerId id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

bool callMethod(Component& target, const MethodInfo& method, const Argument& argument) {
  // Methods declared through TypeBuilder unpack the argument with std::get, which throws on
  // another type; comparing kinds first turns that into a false result.
  if (kindOf(argument) != method.argument) return false;
  method.call(target, argument);
  return true;
}

namespace {

Argument readArgument(const Json& value, ArgumentKind expected) {
  switch (expected) {
    case ArgumentKind::None: throw FieldError("this method takes no argument");
    case ArgumentKind::Bool:
      if (value.isBoolean()) return value.boolean();
      break;
    case ArgumentKind::Int:
      // The range is tested before narrowing: 3 becomes an int, while 3000000000 exceeds
      // 2147483647 and ends in the error below.
      if (value.isInteger() && value.integer() >= INT32_MIN && value.integer() <= INT32_MAX) {
        return static_cast<int>(value.integer());
      }
      break;
    case ArgumentKind::Float:
      return detail::finiteNumber(value);
    case ArgumentKind::String:
      if (value.isString()) return value.string();
      break;
  }
  throw FieldError(std::string("the method takes ") + describe(expected) + ", found " + value.dump());
}

// The component a binding names and its index on its object, found by id.
struct BindingTarget {
  const ComponentType* type = nullptr;
  std::size_t componentIndex = 0;
  bool onObject = false;
};

BindingTarget findTarget(const SceneTarget& target, const std::string& id, const std::string& method) {
  // For a component id the method is not looked up here; the caller does that and reports a
  // missing one.
  if (!target.isObject()) return BindingTarget{target.componentType, 0, false};
  // Searches the listed types, not live components, so it also works while a file is only being
  // checked. If the second and third types both have the method, index 1 is returned.
  for (std::size_t i = 0; i < target.objectComponentTypes.size(); ++i) {
    if (target.objectComponentTypes[i]->method(method) != nullptr) return BindingTarget{target.objectComponentTypes[i], i, true};
  }
  throw FieldError("object \"" + id + "\" has no component with a method \"" + method + "\"");
}

}  // namespace

void FieldCodec<Event>::read(const Json& value, Event& out, ReadContext& context) {
  if (!value.isArray()) detail::wrongType(kind(), value);
  const nlohmann::json& bindings = *static_cast<const nlohmann::json*>(value.node());
  // Bindings gather in a local event, so a fault in a later one leaves the output untouched.
  Event event;
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    ReadContext::PathScope scope(context, std::to_string(i));
    const nlohmann::json& binding = bindings[i];
    if (!binding.is_object()) detail::wrongType("a binding {\"target\": id, \"method\": name}", SceneValue(&binding));
    for (const auto& [key, item] : binding.items()) {
      if (key != "target" && key != "method" && key != "arg") throw FieldError("unknown binding key \"" + key + "\"");
    }
    if (!binding.contains("target") || !binding["target"].is_string()) throw FieldError("a binding needs a \"target\" id");
    if (!binding.contains("method") || !binding["method"].is_string()) throw FieldError("a binding needs a \"method\" name");
    const std::string id = binding["target"].get<std::string>();
    const std::string methodName = binding["method"].get<std::string>();
    const SceneTarget& target = context.target(id);
    const BindingTarget found = findTarget(target, id, methodName);
    const MethodInfo* method = found.type->method(methodName);
    if (method == nullptr) throw FieldError(found.type->name() + " has no method \"" + methodName + "\"");
    Argument argument;
    if (binding.contains("arg")) {
      ReadContext::PathScope argumentScope(context, "arg");
      argument = readArgument(SceneValue(&binding["arg"]), method->argument);
    } else if (method->argument != ArgumentKind::None) {
      throw FieldError(methodName + " takes " + describe(method->argument) + ": give it as \"arg\"");
    }
    if (context.applying()) {
      Component* component = target.component;
      // The index was found in the list of types, so that list and the object's components must be
      // in the same order.
      if (found.onObject) component = target.object->components()[found.componentIndex].get();
      event.addBinding(Event::Binding{Ref<Component>(component), method, std::move(argument)});
    }
  }
  if (context.applying()) {
    // Appends: bindings the output already holds stay and are called before these.
    for (const Event::Binding& binding : event.bindings()) out.addBinding(binding);
  }
}

}  // namespace engine

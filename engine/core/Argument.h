#pragma once

#include <string>
#include <variant>

namespace engine {

// The one optional argument a method bound in a scene file (a button's click, an event)
// or invoked by name can take.
using Argument = std::variant<std::monostate, bool, int, float, std::string>;

enum class ArgumentKind { None, Bool, Int, Float, String };

[[nodiscard]] inline ArgumentKind kindOf(const Argument& argument) { return static_cast<ArgumentKind>(argument.index()); }

[[nodiscard]] inline const char* describe(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None: return "no argument";
    case ArgumentKind::Bool: return "a boolean";
    case ArgumentKind::Int: return "an integer";
    case ArgumentKind::Float: return "a number";
    case ArgumentKind::String: return "a string";
  }
  return "?";
}

}  // namespace engine

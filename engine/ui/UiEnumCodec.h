#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/ReadContext.h"
#include "engine/core/StateWriter.h"

namespace engine {

// The names of an enumeration's values, in value order from 0. Specialised beside each
// enumeration of the widgets:
//   template <> struct UiEnumNames<FillMethod> { static constexpr std::array<std::string_view, 6> kNames{...}; };
template <class E>
struct UiEnumNames;

// The name of a value ("Radial360"), or "?" for a value outside the enumeration.
template <class E>
[[nodiscard]] std::string_view uiEnumName(E value) {
  const auto& names = UiEnumNames<E>::kNames;
  const auto index = static_cast<std::size_t>(value);
  return index < names.size() ? names[index] : std::string_view("?");
}

// Scene files give a widget enumeration as its integer value, like every enumeration, or
// by its name ("fillMethod": "Radial360"). Unlike the plain enumeration codec this one
// refuses values the enumeration does not have, so a renderer never meets them.
template <class E>
struct UiEnumCodec {
  static std::string kind() {
    const auto& names = UiEnumNames<E>::kNames;
    std::string listed;
    for (std::size_t i = 0; i < names.size(); ++i) listed += (i == 0 ? "\"" : ", \"") + std::string(names[i]) + "\"";
    return "an integer from 0 to " + std::to_string(names.size() - 1) + " or one of " + listed;
  }
  static void read(const Json& value, E& out, ReadContext& context) {
    const auto& names = UiEnumNames<E>::kNames;
    if (value.isString()) {
      const std::string name = value.string();
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
          out = static_cast<E>(i);
          return;
        }
      }
      throw FieldError("\"" + name + "\" is not one of " + kind().substr(kind().find('"')));
    }
    if (!value.isInteger()) detail::wrongType(kind(), value);
    int number = 0;
    FieldCodec<int>::read(value, number, context);
    if (number < 0 || static_cast<std::size_t>(number) >= names.size()) {
      throw FieldError("enumeration value " + std::to_string(number) + " is outside 0.." +
                       std::to_string(names.size() - 1));
    }
    out = static_cast<E>(number);
  }
};

// A colour as a scene file writes it, for state dumps.
[[nodiscard]] inline StateWriter colorJson(const Color& color) { return {color.r, color.g, color.b, color.a}; }
[[nodiscard]] inline StateWriter vec2Json(Vec2 value) { return {value.x, value.y}; }

}  // namespace engine

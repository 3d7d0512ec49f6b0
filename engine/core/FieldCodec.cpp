/*
 * Converts scene-file values to C++ field types and throws FieldError when the type or range does
 * not fit. Each reader finishes its checks before it assigns, so a refused value leaves the field
 * as it was.
 */
#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace detail {

void wrongType(const std::string& expected, const Json& value) {
  // Only primitive values are quoted in the message; an array or object is named by type alone,
  // which keeps the text short.
  throw FieldError("expected " + expected + ", found " + value.typeName() + (value.isPrimitive() ? " " + value.dump() : ""));
}

float finiteNumber(const Json& value) {
  if (!value.isNumber()) wrongType("a number", value);
  const double number = value.number();
  // The size test comes before the cast, since a double beyond float's range cannot be converted
  // meaningfully: 1e38 passes, 1e39 is refused.
  if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
    throw FieldError("expected a finite number, found " + value.dump());
  }
  return static_cast<float>(number);
}

}  // namespace detail

void FieldCodec<bool>::read(const Json& value, bool& out, ReadContext&) {
  if (!value.isBoolean()) detail::wrongType(kind(), value);
  out = value.boolean();
}

void FieldCodec<int>::read(const Json& value, int& out, ReadContext&) {
  if (!value.isInteger()) detail::wrongType(kind(), value);
  // Unsigned values are compared unsigned: 18446744073709551615 seen as a signed 64-bit number
  // would be -1 and pass the range test.
  if (value.isUnsigned() ? value.unsignedInteger() > static_cast<std::uint64_t>(INT32_MAX)
                         : (value.integer() < INT32_MIN || value.integer() > INT32_MAX)) {
    throw FieldError("integer " + value.dump() + " is outside the 32-bit range");
  }
  out = static_cast<int>(value.integer());
}

void FieldCodec<std::string>::read(const Json& value, std::string& out, ReadContext&) {
  if (!value.isString()) detail::wrongType(kind(), value);
  out = value.string();
}

void FieldCodec<Color>::read(const Json& value, Color& out, ReadContext&) {
  if (!value.isArray() || (value.size() != 3 && value.size() != 4)) detail::wrongType(kind(), value);
  // Alpha starts at 1, so [1, 0, 0] gives opaque red (1, 0, 0, 1).
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < value.size(); ++i) channels[i] = detail::finiteNumber(value[i]);
  out = Color{channels[0], channels[1], channels[2], channels[3]};
}

void FieldCodec<Quat>::read(const Json& value, Quat& out, ReadContext&) {
  Vec3 degrees;
  // Three floats are written starting at x, which relies on x, y and z lying next to each other in
  // Vec3.
  detail::readFloats<3>(value, &degrees.x, "Euler angles [x, y, z] in degrees");
  out = quatFromEulerDegrees(degrees);
}

void FieldCodec<Ref<Object>>::read(const Json& value, Ref<Object>& out, ReadContext& context) {
  // Null is a valid value that clears the reference, also when the file is only being checked.
  if (value.isNull()) {
    out.reset();
    return;
  }
  if (!value.isString()) detail::wrongType(kind(), value);
  const SceneTarget& target = context.target(value.string());
  if (!target.isObject()) throw FieldError("id \"" + value.string() + "\" names a component, not an object");
  // An unknown or wrong id is reported in both passes, but the object pointer is used only when
  // applying.
  if (context.applying()) out = Ref<Object>(target.object);
}

}  // namespace engine

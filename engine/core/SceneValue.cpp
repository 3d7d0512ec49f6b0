/*
 * Answers each question about a scene value by casting its untyped node pointer back to the JSON
 * library's type, which keeps that library out of the header. Values handed out point into the
 * same parsed document, so they dangle once it is gone.
 */
#include "engine/core/SceneValue.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
const nlohmann::json& json(const void* node) { return *static_cast<const nlohmann::json*>(node); }
}  // namespace

bool SceneValue::isNull() const { return json(node_).is_null(); }
bool SceneValue::isBoolean() const { return json(node_).is_boolean(); }
bool SceneValue::isNumber() const { return json(node_).is_number(); }
// True for unsigned values too: a parsed 5 passes both this and isUnsigned(), -5 only this one.
bool SceneValue::isInteger() const { return json(node_).is_number_integer(); }
bool SceneValue::isUnsigned() const { return json(node_).is_number_unsigned(); }
bool SceneValue::isString() const { return json(node_).is_string(); }
bool SceneValue::isArray() const { return json(node_).is_array(); }
bool SceneValue::isObject() const { return json(node_).is_object(); }
bool SceneValue::isPrimitive() const { return json(node_).is_primitive(); }

bool SceneValue::boolean() const { return json(node_).get<bool>(); }
double SceneValue::number() const { return json(node_).get<double>(); }
// Converts any number, dropping a fraction (2.7 gives 2), and throws on other kinds, so check
// isInteger() first.
std::int64_t SceneValue::integer() const { return json(node_).get<std::int64_t>(); }
std::uint64_t SceneValue::unsignedInteger() const { return json(node_).get<std::uint64_t>(); }
std::string SceneValue::string() const { return json(node_).get<std::string>(); }

// Null counts 0 and any other primitive 1, so a string gives 1, not its length.
std::size_t SceneValue::size() const { return json(node_).size(); }
// The index is not checked against size().
SceneValue SceneValue::operator[](std::size_t index) const { return SceneValue(&json(node_)[index]); }

std::vector<std::pair<std::string, SceneValue>> SceneValue::items() const {
  std::vector<std::pair<std::string, SceneValue>> named;
  // Without this, an array would yield its indices as names.
  if (!json(node_).is_object()) return named;
  for (const auto& [key, item] : json(node_).items()) named.emplace_back(key, SceneValue(&item));
  return named;
}

std::optional<SceneValue> SceneValue::find(std::string_view key) const {
  if (!json(node_).is_object()) return std::nullopt;
  const auto found = json(node_).find(key);
  if (found == json(node_).end()) return std::nullopt;
  return SceneValue(&*found);
}

std::string SceneValue::typeName() const { return json(node_).type_name(); }
std::string SceneValue::dump() const { return json(node_).dump(); }

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One value of a parsed scene file, as the field codecs read it: a view into the loader's
// document, valid while the load runs. Its kinds are JSON's; numbers are integers (signed
// or unsigned) or floating.
class SceneValue {
 public:
  // A parsed JSON value (nlohmann::json); only sources that parse JSON themselves (the
  // loader, the codecs, tests) make these.
  explicit SceneValue(const void* node) : node_(node) {}

  [[nodiscard]] bool isNull() const;
  [[nodiscard]] bool isBoolean() const;
  [[nodiscard]] bool isNumber() const;
  [[nodiscard]] bool isInteger() const;
  [[nodiscard]] bool isUnsigned() const;
  [[nodiscard]] bool isString() const;
  [[nodiscard]] bool isArray() const;
  [[nodiscard]] bool isObject() const;
  [[nodiscard]] bool isPrimitive() const;

  [[nodiscard]] bool boolean() const;
  [[nodiscard]] double number() const;
  [[nodiscard]] std::int64_t integer() const;
  [[nodiscard]] std::uint64_t unsignedInteger() const;
  [[nodiscard]] std::string string() const;

  // Arrays: the count and the items; objects: the count and the named items in order.
  [[nodiscard]] std::size_t size() const;
  [[nodiscard]] SceneValue operator[](std::size_t index) const;
  [[nodiscard]] std::vector<std::pair<std::string, SceneValue>> items() const;
  // An object's item of that name; empty when this is no object or has no such item.
  [[nodiscard]] std::optional<SceneValue> find(std::string_view key) const;

  // "number", "string", ... for messages, and the value as the file would write it.
  [[nodiscard]] std::string typeName() const;
  [[nodiscard]] std::string dump() const;

  [[nodiscard]] const void* node() const { return node_; }

 private:
  const void* node_;
};

}  // namespace engine

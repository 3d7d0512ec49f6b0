#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// What a component shows in a state dump: a small tree of JSON values (null, booleans,
// integers, numbers, strings, arrays and objects with sorted keys), written the way a
// JSON library is:  out["fillAmount"] = 0.5f;  out["size"] = {x, y, z};
// out["music"] hands a nested object to another dump. dump() gives the JSON text; a
// number that is not finite is written as null.
class StateWriter {
 public:
  using Array = std::vector<StateWriter>;
  using Object = std::map<std::string, StateWriter, std::less<>>;

  StateWriter() = default;
  StateWriter(std::nullptr_t) {}  // NOLINT: a null value, as in  out["clip"] = nullptr;
  StateWriter(bool value) : value_(value) {}  // NOLINT: values convert as they do in JSON
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  StateWriter(T value) {  // NOLINT
    if constexpr (std::is_signed_v<T>) {
      value_ = static_cast<std::int64_t>(value);
    } else {
      value_ = static_cast<std::uint64_t>(value);
    }
  }
  template <class T>
    requires std::is_floating_point_v<T>
  StateWriter(T value) : value_(static_cast<double>(value)) {}  // NOLINT
  StateWriter(const char* value) : value_(std::string(value)) {}  // NOLINT
  StateWriter(std::string value) : value_(std::move(value)) {}  // NOLINT
  StateWriter(std::string_view value) : value_(std::string(value)) {}  // NOLINT
  // An array of numbers, as in  out["size"] = {x, y, z};
  StateWriter(std::initializer_list<double> numbers);

  // An empty array, for push_back.
  [[nodiscard]] static StateWriter array() {
    StateWriter made;
    made.value_ = Array{};
    return made;
  }

  // The field of that name, made (null) when missing; a null value becomes an object first.
  StateWriter& operator[](std::string_view key);
  // Appends to an array; a null value becomes an array first.
  void push_back(StateWriter value);

  [[nodiscard]] bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
  // True for null, an empty array and an empty object.
  [[nodiscard]] bool empty() const;

  // The JSON text, without spaces.
  [[nodiscard]] std::string dump() const;

 private:
  void write(std::string& text) const;

  std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object> value_;
};

}  // namespace engine

/*
 * Builds a tree of JSON values and prints it as compact text. Indexing and appending turn a null
 * node into an object or an array, so nested fields can be assigned without making their
 * containers first. dump() starts one string, and write() descends the tree recursively, with each
 * node adding its text to that same string.
 */
#include "engine/core/StateWriter.h"

#include <charconv>
#include <cmath>

#include "engine/core/Check.h"

namespace engine {

namespace {

void writeString(std::string& text, const std::string& value) {
  text += '"';
  for (const char c : value) {
    switch (c) {
      case '"': text += "\\\""; break;
      case '\\': text += "\\\\"; break;
      case '\n': text += "\\n"; break;
      case '\r': text += "\\r"; break;
      case '\t': text += "\\t"; break;
      case '\b': text += "\\b"; break;
      case '\f': text += "\\f"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          constexpr char kHex[] = "0123456789abcdef";
          text += "\\u00";
          text += kHex[(c >> 4) & 0xf];
          text += kHex[c & 0xf];
        } else {
          text += c;
        }
    }
  }
  text += '"';
}

template <class Integer>
void writeNumber(std::string& text, Integer value) {
  // The longest 64-bit integer takes 20 characters, sign included, so the buffer has room to
  // spare.
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, error == std::errc{} ? end : digits);
}

}  // namespace

StateWriter::StateWriter(std::initializer_list<double> numbers) {
  Array items;
  items.reserve(numbers.size());
  for (const double number : numbers) items.emplace_back(number);
  value_ = std::move(items);
}

StateWriter& StateWriter::operator[](std::string_view key) {
  // This makes chains work: in out["a"]["b"] = 1 the field "a" is created null by the first lookup
  // and becomes an object in the second.
  if (isNull()) value_ = Object{};
  ENGINE_CHECK(std::holds_alternative<Object>(value_), "only an object has named fields");
  auto& fields = std::get<Object>(value_);
  auto found = fields.find(key);
  if (found == fields.end()) found = fields.emplace(std::string(key), StateWriter{}).first;
  // Map nodes stay put, so the reference remains good while other fields are added, until this
  // node is given another value.
  return found->second;
}

void StateWriter::push_back(StateWriter value) {
  if (isNull()) value_ = Array{};
  ENGINE_CHECK(std::holds_alternative<Array>(value_), "only an array is appended to");
  std::get<Array>(value_).push_back(std::move(value));
}

bool StateWriter::empty() const {
  if (isNull()) return true;
  if (const auto* items = std::get_if<Array>(&value_)) return items->empty();
  if (const auto* fields = std::get_if<Object>(&value_)) return fields->empty();
  // A boolean, a number or a string counts as content, even false, 0 or "".
  return false;
}

std::string StateWriter::dump() const {
  std::string text;
  write(text);
  return text;
}

void StateWriter::write(std::string& text) const {
  std::visit(
      [&text](const auto& value) {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          text += "null";
        } else if constexpr (std::is_same_v<V, bool>) {
          text += value ? "true" : "false";
        } else if constexpr (std::is_same_v<V, double>) {
          // JSON has no spelling for infinity or NaN.
          if (!std::isfinite(value)) {
            text += "null";
          } else {
            // A whole number keeps its fraction, so that it reads back as a number, not an integer.
            char digits[32];
            const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
            const std::string_view written(digits, error == std::errc{} ? static_cast<std::size_t>(end - digits) : 0);
            text += written;
            // 2.0 is printed as "2" and becomes "2.0"; 0.5 and 1e+30 already hold a '.' or an 'e'
            // and stay as they are.
            if (written.find_first_of(".e") == std::string_view::npos) text += ".0";
          }
        } else if constexpr (std::is_same_v<V, std::int64_t> || std::is_same_v<V, std::uint64_t>) {
          writeNumber(text, value);
        } else if constexpr (std::is_same_v<V, std::string>) {
          writeString(text, value);
        } else if constexpr (std::is_same_v<V, Array>) {
          text += '[';
          for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0) text += ',';
            value[i].write(text);
          }
          text += ']';
        } else {
          text += '{';
          bool first = true;
          for (const auto& [key, item] : value) {
            if (!first) text += ',';
            first = false;
            writeString(text, key);
            text += ':';
            item.write(text);
          }
          text += '}';
        }
      },
      value_);
}

}  // namespace engine

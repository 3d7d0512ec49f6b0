#include "app/PlainNumber.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace app {

std::optional<float> plainNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
  // A stream in the classic locale, since the NDK's library has no floating-point from_chars.
  if (text.front() == '+') return std::nullopt;
  std::istringstream stream{std::string(text)};
  stream.imbue(std::locale::classic());
  float value = 0.0f;
  stream >> value;
  if (stream.fail() || stream.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace app

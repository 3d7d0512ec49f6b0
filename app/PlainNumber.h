#pragma once

#include <optional>
#include <string_view>

namespace app {

// A plain decimal number of a script line ("2.5", "-1", "1e-3"), surrounding blanks allowed and
// nothing else after it; empty for anything else, a leading '+' and infinities included.
std::optional<float> plainNumber(std::string_view text);

}  // namespace app

#pragma once

#include <string_view>

namespace game {

// Comfort settings in the settings store, 0 or 1 (any other number is on).
// Reduced flashes: lightning dims the sky up instead of flashing it (Lightning).
inline constexpr std::string_view kReducedFlashesKey = "comfort.reducedFlashes";

}  // namespace game

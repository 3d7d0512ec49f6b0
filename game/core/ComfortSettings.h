#pragma once

#include <string_view>

namespace game {

// Comfort settings in the settings store, 0 or 1 (any other number is on).
// Reduced flashes: lightning dims the sky up instead of flashing it (Lightning), a failing torch
// wavers instead of blinking (TorchFlicker), and the muzzle flash glows dim (Weapon).
inline constexpr std::string_view kReducedFlashesKey = "comfort.reducedFlashes";

}  // namespace game

#pragma once

#include <string_view>

namespace engine {

class SettingsStore;

// The player's rumble switch in the settings store: 1 (the default) lets the phone and the
// gamepads rumble, 0 keeps them still. Any other stored number counts as on.
namespace haptics {
inline constexpr std::string_view kEnabledKey = "haptics.enabled";
}  // namespace haptics

[[nodiscard]] bool hapticsEnabled(const SettingsStore& store);

}  // namespace engine

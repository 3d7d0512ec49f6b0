#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace game {

// The longest name the change-name panel takes, in characters.
inline constexpr std::size_t kMaxPlayerNameLength = 16;

// A name as the game shows it: printable characters only (control characters, and bytes
// outside plain ASCII that a font may not have, are dropped), no spaces at either end, at
// most kMaxPlayerNameLength characters. A stored or typed name always goes through it.
[[nodiscard]] std::string cleanPlayerName(std::string_view name);

// The stored name, cleaned, when "setPlayerName" holds exactly "yes"; otherwise nothing.
[[nodiscard]] bool storedPlayerName(const engine::SettingsStore& store, std::string& name);

}  // namespace game

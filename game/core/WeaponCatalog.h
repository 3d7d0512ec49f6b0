#pragma once

#include <array>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace game::weapons {

// The carousel's weapons in order; "ak47" is always available, the others each have an
// unlock flag in the settings store under their own name (1 = available).
inline constexpr std::array<std::string_view, 5> kGuns{"ak47", "m4", "sniper", "shotgun", "mp5"};

// Whether the weapon at this carousel position may be used.
[[nodiscard]] bool isAvailable(const engine::SettingsStore& store, int index);

// The confirmed weapon ("WeaponSelected") as a carousel position: a stored value outside
// the carousel, or one of a weapon that is still locked, reads as 0 ("ak47"). This is what
// the level's kit should use for its first weapon.
[[nodiscard]] int selectedWeapon(const engine::SettingsStore& store);

}  // namespace game::weapons

#pragma once

#include <array>
#include <string_view>

namespace game::progress {

// Every key the game itself keeps in the settings store, with the value a reader gets
// on a fresh install. Integers read 0 and texts "" when missing unless noted.

// Highest level number the player may start; level 1 is always open whatever it holds.
inline constexpr std::string_view kUnlockLevel = "UnlockLevel";
inline constexpr int kUnlockLevelDefault = 0;

// Best hit-mode score.
inline constexpr std::string_view kHighscore = "highscore";
inline constexpr int kHighscoreDefault = 0;

// The coin balance shown on the coin counters.
inline constexpr std::string_view kScore = "score";
inline constexpr int kScoreDefault = 0;

// Index of the weapon shown when the player confirmed the choice. Nothing reads it.
inline constexpr std::string_view kWeaponSelected = "WeaponSelected";
inline constexpr int kWeaponSelectedDefault = 0;

// 1 = that weapon is available, anything else = locked. "ak47" has no key: always open.
inline constexpr std::string_view kM4 = "m4";
inline constexpr std::string_view kSniper = "sniper";
inline constexpr std::string_view kShotgun = "shotgun";
inline constexpr std::string_view kMp5 = "mp5";
inline constexpr int kWeaponLockedDefault = 0;
inline constexpr int kWeaponAvailable = 1;

// The player's name, shown on the main menu only when kSetPlayerName holds kYes.
inline constexpr std::string_view kPlayerName = "PlayerName";
inline constexpr std::string_view kPlayerNameDefault = "";
inline constexpr std::string_view kSetPlayerName = "setPlayerName";
inline constexpr std::string_view kSetPlayerNameDefault = "";
inline constexpr std::string_view kYes = "yes";

// The master sound switch as the text "True" or "False". The sound service passes its
// own flag's text, "True" when it is created, as the fallback.
inline constexpr std::string_view kSoundsSettings = "sounds_settings_key";
inline constexpr std::string_view kSoundsSettingsDefault = "True";

enum class KeyType { Int, String };

struct KeyInfo {
  std::string_view key;
  KeyType type;
  int intDefault;
  std::string_view textDefault;
};

// The whole table, for tools and checks that walk every key.
inline constexpr std::array<KeyInfo, 11> kAllKeys{{
    {kUnlockLevel, KeyType::Int, kUnlockLevelDefault, ""},
    {kHighscore, KeyType::Int, kHighscoreDefault, ""},
    {kScore, KeyType::Int, kScoreDefault, ""},
    {kWeaponSelected, KeyType::Int, kWeaponSelectedDefault, ""},
    {kM4, KeyType::Int, kWeaponLockedDefault, ""},
    {kSniper, KeyType::Int, kWeaponLockedDefault, ""},
    {kShotgun, KeyType::Int, kWeaponLockedDefault, ""},
    {kMp5, KeyType::Int, kWeaponLockedDefault, ""},
    {kPlayerName, KeyType::String, 0, kPlayerNameDefault},
    {kSetPlayerName, KeyType::String, 0, kSetPlayerNameDefault},
    {kSoundsSettings, KeyType::String, 0, kSoundsSettingsDefault},
}};

}  // namespace game::progress

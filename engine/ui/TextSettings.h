#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore;

// The player's language and text size, read from the settings store on every read.
namespace textsettings {
// A language code of the strings folder ("en", "es"); a code with no table reads as English.
inline constexpr std::string_view kLanguageKey = "ui.language";
// 0 normal, 1 large, 2 largest; out of range is clamped.
inline constexpr std::string_view kTextSizeKey = "ui.textSize";
inline constexpr int kTextSizeSteps = 3;
// What each step multiplies every text's font size by. A text that would no longer fit its
// rectangle is drawn as large as still fits.
inline constexpr std::array<float, kTextSizeSteps> kTextScales{1.0f, 1.15f, 1.3f};
}  // namespace textsettings

[[nodiscard]] std::string uiLanguage(const SettingsStore& store);
[[nodiscard]] int uiTextSize(const SettingsStore& store);
[[nodiscard]] float uiTextScale(const SettingsStore& store);

}  // namespace engine

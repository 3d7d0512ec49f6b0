#pragma once

#include <string_view>

#include "engine/input/devices/DeviceSettings.h"
#include "engine/render/RenderQuality.h"

namespace engine {

class SettingsStore;

// The player's video settings, read from the settings store and clamped on every read, so a
// hand-edited or old value can never break the view.
namespace video {
inline constexpr std::string_view kFieldOfViewKey = settings::kVideoFieldOfView;
inline constexpr std::string_view kBrightnessKey = settings::kVideoBrightness;
inline constexpr std::string_view kFrameCapKey = settings::kVideoFrameCap;
inline constexpr std::string_view kQualityKey = settings::kVideoQuality;
inline constexpr float kDefaultFieldOfView = 70.0f;
inline constexpr float kDefaultBrightness = 1.0f;
inline constexpr int kDefaultFrameCap = 60;
inline constexpr int kDefaultQuality = 1;  // medium
}  // namespace video

// Vertical degrees, 50..100, default 70.
[[nodiscard]] float videoFieldOfView(const SettingsStore& store);
// A multiplier on the 3D view's final colour, 0.5..2, default 1.
[[nodiscard]] float videoBrightness(const SettingsStore& store);
// Frames per second the loop waits down to: 30 or 60, or 0 for uncapped. Any other stored
// value is taken as the nearest of those (above 60 counts as 60, 1..44 as 30, below 1 as 0).
[[nodiscard]] int videoFrameCap(const SettingsStore& store);
// The quality preset: 0 low, 1 medium (default), 2 high; in between rounds to the nearest.
[[nodiscard]] QualityPreset videoQuality(const SettingsStore& store);

}  // namespace engine

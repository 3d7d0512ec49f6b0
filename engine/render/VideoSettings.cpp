/*
 * Reads the player's video settings from the store, handing each key with its default and limits
 * to readSettingNumber, then turns the frame cap and the quality into their few allowed values.
 */
#include "engine/render/VideoSettings.h"

#include <cmath>

#include "engine/store/SettingsStore.h"

namespace engine {

float videoFieldOfView(const SettingsStore& store) {
  return readSettingNumber(store, video::kFieldOfViewKey, video::kDefaultFieldOfView, 50.0f, 100.0f);
}

float videoBrightness(const SettingsStore& store) {
  return readSettingNumber(store, video::kBrightnessKey, video::kDefaultBrightness, 0.5f, 2.0f);
}

int videoFrameCap(const SettingsStore& store) {
  // The wide limits let zero and negative values through, so a stored 0 reaches the test below and
  // means uncapped.
  const float stored = readSettingNumber(store, video::kFrameCapKey, static_cast<float>(video::kDefaultFrameCap), -1e6f, 1e6f);
  if (!(stored >= 1.0f)) return 0;
  return stored < 45.0f ? 30 : 60;
}

QualityPreset videoQuality(const SettingsStore& store) {
  const float stored = readSettingNumber(store, video::kQualityKey, static_cast<float>(video::kDefaultQuality), 0.0f, 2.0f);
  return static_cast<QualityPreset>(static_cast<int>(std::lround(stored)));
}

}  // namespace engine

#include "engine/platform/HapticSettings.h"

#include <climits>
#include <cmath>

#include "engine/store/SettingsStore.h"

namespace engine {

bool hapticsEnabled(const SettingsStore& store) {
  if (!store.hasKey(haptics::kEnabledKey)) return true;
  // Stored as an int by the settings screen; a float (a hand edit) counts the same way.
  if (const int asInt = store.getInt(haptics::kEnabledKey, INT_MIN); asInt != INT_MIN) return asInt != 0;
  const float asFloat = store.getFloat(haptics::kEnabledKey, std::nanf(""));
  return std::isnan(asFloat) || asFloat != 0.0f;
}

}  // namespace engine

/*
 * Reads the player's control settings from the store into plain structs, bringing each number into
 * its range. DeviceSettings::read() goes through readSettingNumber() for the numbers and
 * readSettingSwitch() for the switches, which itself reads a number and compares it with 0.
 */
#include "engine/input/devices/DeviceSettings.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/store/SettingsStore.h"

namespace engine {

float readSettingNumber(const SettingsStore& store, std::string_view key, float fallback, float min, float max) {
  float value = fallback;
  if (store.hasKey(key)) {
    // A float read of an int gives the fallback, and the other way round: try both.
    const float asFloat = store.getFloat(key, std::nanf(""));
    // NaN stands for "no float here", since any ordinary number could be a stored value. INT_MIN
    // does the same for the int read, so a stored INT_MIN counts as missing.
    if (!std::isnan(asFloat)) {
      value = asFloat;
    } else if (const int asInt = store.getInt(key, INT_MIN); asInt != INT_MIN) {
      value = static_cast<float>(asInt);
    }
  }
  // A stored infinity becomes the fallback here rather than being clamped to an end of the range.
  if (!std::isfinite(value)) value = fallback;
  // The fallback is clamped too. std::clamp requires its low bound not to exceed the high one, so
  // with min 2 and max 1 the upper bound becomes 2 and the result is 2.
  return std::clamp(value, min, std::max(min, max));
}

bool readSettingSwitch(const SettingsStore& store, std::string_view key, bool fallback) {
  const float fallbackNumber = fallback ? 1.0f : 0.0f;
  // The range is wide and has 0 inside it, so clamping never turns a nonzero number into 0: a
  // stored 3 stays 3 and reads as on.
  const float value = readSettingNumber(store, key, fallbackNumber, -1e9f, 1e9f);
  return value != 0.0f;
}

DeviceSettings DeviceSettings::read(const SettingsStore* store) {
  DeviceSettings read;
  // The members' own initializers are the defaults, so an untouched struct is the answer without a
  // store.
  if (store == nullptr) return read;
  const auto look = [&](std::string_view sensitivityKey, std::string_view invertKey) {
    return LookSettings{readSettingNumber(*store, sensitivityKey, settings::kDefaultSensitivity,
                                          settings::kMinSensitivity, settings::kMaxSensitivity),
                        readSettingSwitch(*store, invertKey)};
  };
  read.mouse = look(settings::kMouseSensitivity, settings::kMouseInvertY);
  read.touch = look(settings::kTouchSensitivity, settings::kTouchInvertY);
  read.gamepad = look(settings::kGamepadSensitivity, settings::kGamepadInvertY);
  TouchSettings& touch = read.touchControls;
  touch.scale = readSettingNumber(*store, settings::kTouchScale, settings::kDefaultTouchScale, 0.5f, 2.0f);
  touch.opacity = readSettingNumber(*store, settings::kTouchOpacity, settings::kDefaultTouchOpacity, 0.1f, 1.0f);
  touch.swap = readSettingSwitch(*store, settings::kTouchSwap);
  touch.fixedJoystick = readSettingSwitch(*store, settings::kTouchFixedJoystick);
  touch.autoSprint = readSettingSwitch(*store, settings::kTouchAutoSprint);
  return read;
}

}  // namespace engine

#pragma once

#include <string_view>

namespace engine {

class SettingsStore;

// The player's control and video settings: keys of our own in the settings store, all
// numbers. Stored values are never trusted: every read clamps them into range, and a value
// of the wrong type counts as missing (an int where a float is expected is taken as it is).
namespace settings {
// Look: a multiplier on how far a movement turns the view, and 1 to turn the vertical look.
inline constexpr std::string_view kMouseSensitivity = "look.mouse.sensitivity";
inline constexpr std::string_view kMouseInvertY = "look.mouse.invertY";
inline constexpr std::string_view kTouchSensitivity = "look.touch.sensitivity";
inline constexpr std::string_view kTouchInvertY = "look.touch.invertY";
inline constexpr std::string_view kGamepadSensitivity = "look.gamepad.sensitivity";
inline constexpr std::string_view kGamepadInvertY = "look.gamepad.invertY";
inline constexpr float kDefaultSensitivity = 1.0f;
inline constexpr float kMinSensitivity = 0.1f;
inline constexpr float kMaxSensitivity = 5.0f;

// Video (the renderer reads these, see engine/render/VideoSettings.h): vertical field of
// view in degrees 50..100, a brightness multiplier 0.5..2, and the frame cap 30, 60 or 0 for
// none.
inline constexpr std::string_view kVideoFieldOfView = "video.fieldOfView";
inline constexpr std::string_view kVideoBrightness = "video.brightness";
inline constexpr std::string_view kVideoFrameCap = "video.frameCap";
inline constexpr std::string_view kVideoQuality = "video.quality";

// Touch controls: size 0.5..2 (× the phone-sized defaults), opacity 0.1..1, and three
// switches: joystick on the right and look on the left, a joystick fixed in place instead of
// appearing under the thumb, and sprinting while the stick is pushed past its ring.
inline constexpr std::string_view kTouchScale = "touch.scale";
inline constexpr std::string_view kTouchOpacity = "touch.opacity";
inline constexpr std::string_view kTouchSwap = "touch.swap";
inline constexpr std::string_view kTouchFixedJoystick = "touch.fixedJoystick";
inline constexpr std::string_view kTouchAutoSprint = "touch.autoSprint";
// Sprint: 0 while "Sprint" is held (the default), 1 a press starts it and the next press (or
// standing still) ends it.
inline constexpr std::string_view kSprintToggle = "controls.sprintToggle";
inline constexpr float kDefaultTouchScale = 1.0f;
inline constexpr float kDefaultTouchOpacity = 0.6f;
}  // namespace settings

// How one device turns the view.
struct LookSettings {
  float sensitivity = settings::kDefaultSensitivity;
  bool invertY = false;
};

struct TouchSettings {
  float scale = settings::kDefaultTouchScale;
  float opacity = settings::kDefaultTouchOpacity;
  bool swap = false;
  bool fixedJoystick = false;
  bool autoSprint = false;
};

// The look of every device and the touch layout, as stored (clamped) or the defaults.
struct DeviceSettings {
  LookSettings mouse;
  LookSettings touch;
  LookSettings gamepad;
  TouchSettings touchControls;

  // Reads every key above (not the video ones); a null store gives the defaults.
  [[nodiscard]] static DeviceSettings read(const SettingsStore* store);
};

// A number stored under key as a float or an int, clamped into min..max; fallback when the
// key is missing or holds a string.
[[nodiscard]] float readSettingNumber(const SettingsStore& store, std::string_view key, float fallback, float min,
                                      float max);
// A 0/1 switch: any stored number other than 0 is on.
[[nodiscard]] bool readSettingSwitch(const SettingsStore& store, std::string_view key, bool fallback = false);

}  // namespace engine

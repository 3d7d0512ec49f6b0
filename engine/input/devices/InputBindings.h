#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsStore;

// Which device a binding is for.
enum class BindingDevice { Keyboard, Gamepad };

// The named inputs a player can put on other keys and pad buttons, and where each is now.
//
// Keyboard bindings are SDL key names ("W", "Left Shift", "Space"), plus "Left Click" for the
// mouse's left button while the mouse is captured. Gamepad bindings are SDL's controller
// button names ("a", "leftshoulder", "start") plus "lefttrigger" and "righttrigger". The four
// moves are keyboard only (the pad moves with its stick).
//
// Stored in the settings store as one name per input and device, under
// "controls.keyboard.<input>" and "controls.gamepad.<input>" (for example
// "controls.keyboard.Sprint" = "Left Control"). A stored name replaces every default of that
// input; a missing key, a value that is not a string, or a name the device does not have,
// gives the defaults. Fixed beside the bindings: the arrow keys move too, Android's back
// button is "Back", Backspace and Return edit text, and the d-pad steps through menus.
namespace binding {
inline constexpr std::string_view kMoveForward = "Move Forward";
inline constexpr std::string_view kMoveBack = "Move Back";
inline constexpr std::string_view kMoveLeft = "Move Left";
inline constexpr std::string_view kMoveRight = "Move Right";
inline constexpr std::string_view kLeftClick = "Left Click";
inline constexpr std::string_view kLeftTrigger = "lefttrigger";
inline constexpr std::string_view kRightTrigger = "righttrigger";
}  // namespace binding

class InputBindings {
 public:
  // Every rebindable input, in the order the settings screen lists them.
  [[nodiscard]] static const std::vector<std::string_view>& inputs();
  [[nodiscard]] static bool rebindable(std::string_view input, BindingDevice device);
  [[nodiscard]] static std::vector<std::string> defaults(std::string_view input, BindingDevice device);
  [[nodiscard]] static std::string storeKey(std::string_view input, BindingDevice device);
  // Whether the device has a key or button of this name.
  [[nodiscard]] static bool validName(std::string_view name, BindingDevice device);

  // What is bound now (store may be null: the defaults).
  [[nodiscard]] static InputBindings read(const SettingsStore* store);

  [[nodiscard]] const std::vector<std::string>& boundTo(std::string_view input, BindingDevice device) const;
  // The inputs that a key or button of the device sets off (empty for none).
  [[nodiscard]] std::vector<std::string_view> inputsOf(std::string_view name, BindingDevice device) const;
  // Another input of the same device that shares one of this input's keys, if any.
  [[nodiscard]] std::optional<std::string_view> conflictOf(std::string_view input, BindingDevice device) const;

  bool operator==(const InputBindings& other) const = default;

 private:
  struct Entry {
    std::string input;
    std::array<std::vector<std::string>, 2> bound;  // keyboard, gamepad
    bool operator==(const Entry& other) const = default;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine

/*
 * Decides which key, mouse click or pad button drives each named input. A fixed table holds the
 * inputs and their defaults; read() copies it and lets a valid stored name replace the defaults of
 * one input on one device. The result is then searched both ways, from input to names with
 * boundTo() and from name to inputs with inputsOf(), and conflictOf() combines the two to find a
 * name that is shared.
 */
#include "engine/input/devices/InputBindings.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"

namespace engine {

namespace {

// An empty gamepad list means the input has no pad binding and cannot be given one, see
// rebindable().
struct Defaults {
  std::string_view input;
  std::vector<std::string> keyboard;
  std::vector<std::string> gamepad;
};

// Built once and never changed, so pointers and views into it stay valid. Its order is also the
// order of inputs() and of the entries read() makes.
const std::vector<Defaults>& defaultTable() {
  static const std::vector<Defaults> kTable{
      {binding::kMoveForward, {"W"}, {}},
      {binding::kMoveBack, {"S"}, {}},
      {binding::kMoveLeft, {"A"}, {}},
      {binding::kMoveRight, {"D"}, {}},
      {buttons::kFire1, {std::string(binding::kLeftClick)}, {std::string(binding::kRightTrigger)}},
      {buttons::kUse, {"E"}, {"a"}},
      {buttons::kSprint, {"Left Shift", "Right Shift"}, {"leftshoulder", "leftstick"}},
      {buttons::kJump, {"Space"}, {"x"}},
      {buttons::kBack, {"Escape"}, {"b", "start"}},
  };
  return kTable;
}

const Defaults* defaultsOf(std::string_view input) {
  for (const Defaults& entry : defaultTable()) {
    if (entry.input == input) return &entry;
  }
  return nullptr;
}

// Must match the order in which read() fills bound: keyboard first, then gamepad.
std::size_t slot(BindingDevice device) { return device == BindingDevice::Keyboard ? 0 : 1; }

}  // namespace

const std::vector<std::string_view>& InputBindings::inputs() {
  static const std::vector<std::string_view> kInputs = [] {
    std::vector<std::string_view> names;
    for (const Defaults& entry : defaultTable()) names.push_back(entry.input);
    return names;
  }();
  return kInputs;
}

bool InputBindings::rebindable(std::string_view input, BindingDevice device) {
  const Defaults* entry = defaultsOf(input);
  return entry != nullptr && (device == BindingDevice::Keyboard || !entry->gamepad.empty());
}

std::vector<std::string> InputBindings::defaults(std::string_view input, BindingDevice device) {
  const Defaults* entry = defaultsOf(input);
  if (entry == nullptr) return {};
  return device == BindingDevice::Keyboard ? entry->keyboard : entry->gamepad;
}

// Each device has its own prefix, so one input stores two separate choices: "Fire1" gives
// "controls.keyboard.Fire1" and "controls.gamepad.Fire1".
std::string InputBindings::storeKey(std::string_view input, BindingDevice device) {
  return std::string(device == BindingDevice::Keyboard ? "controls.keyboard." : "controls.gamepad.") +
         std::string(input);
}

bool InputBindings::validName(std::string_view name, BindingDevice device) {
  // SDL takes a null-terminated string, which a view does not promise.
  const std::string text(name);
  if (device == BindingDevice::Keyboard) {
    return name == binding::kLeftClick || SDL_GetScancodeFromName(text.c_str()) != SDL_SCANCODE_UNKNOWN;
  }
  // The triggers are checked by name because SDL treats them as axes, not as controller buttons.
  return name == binding::kLeftTrigger || name == binding::kRightTrigger ||
         SDL_GameControllerGetButtonFromString(text.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

InputBindings InputBindings::read(const SettingsStore* store) {
  InputBindings bindings;
  for (const Defaults& entry : defaultTable()) {
    Entry made{std::string(entry.input), {entry.keyboard, entry.gamepad}};
    for (BindingDevice device : {BindingDevice::Keyboard, BindingDevice::Gamepad}) {
      // Skipping here leaves the defaults in place, and a pad name stored for an input without pad
      // defaults is ignored.
      if (store == nullptr || !rebindable(entry.input, device)) continue;
      const std::string stored = store->getString(storeKey(entry.input, device), "");
      // The stored name replaces the whole list: Sprint set to "Space" answers to neither Shift
      // key any more. An empty or unknown name keeps the defaults.
      if (!stored.empty() && validName(stored, device)) made.bound[slot(device)] = {stored};
    }
    bindings.entries_.push_back(std::move(made));
  }
  return bindings;
}

const std::vector<std::string>& InputBindings::boundTo(std::string_view input, BindingDevice device) const {
  // Static, so the reference returned for an unknown input stays valid after the call.
  static const std::vector<std::string> kNone;
  for (const Entry& entry : entries_) {
    if (entry.input == input) return entry.bound[slot(device)];
  }
  return kNone;
}

// The views point into this object's entries, so they must not outlive it.
std::vector<std::string_view> InputBindings::inputsOf(std::string_view name, BindingDevice device) const {
  std::vector<std::string_view> found;
  for (const Entry& entry : entries_) {
    const auto& bound = entry.bound[slot(device)];
    if (std::find(bound.begin(), bound.end(), name) != bound.end()) found.push_back(entry.input);
  }
  return found;
}

// Returns the first clash only. With Jump stored as "E", asking for Jump looks up "E", finds Use
// and Jump, and returns Use.
std::optional<std::string_view> InputBindings::conflictOf(std::string_view input, BindingDevice device) const {
  for (const std::string& name : boundTo(input, device)) {
    for (std::string_view other : inputsOf(name, device)) {
      // inputsOf() also lists the input that was asked about, which is no conflict with itself.
      if (other != input) return other;
    }
  }
  return std::nullopt;
}

}  // namespace engine

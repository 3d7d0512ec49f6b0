/*
 * Lets the player rebind keys and pad buttons and keeps the page's labels in step with the stored
 * bindings. The shared state is waiting_: Rebind sets it to the awaited input, update looks for
 * the answer from the next frame on, and Refresh shows it on the matching row. Refresh reads the
 * bindings afresh from the store instead of keeping a copy, so it has to run after a change to the
 * store or to waiting_.
 */
#include "game/frontend/KeyBindingsHandler.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "game/frontend/BindingLabel.h"
#include "game/frontend/ControlWords.h"

namespace game {

namespace {

using engine::BindingDevice;
using engine::InputBindings;

constexpr std::string_view kKeyboard = "keyboard";
constexpr std::string_view kGamepad = "gamepad";
// Escape gives up waiting for a key: the screen's own way out must never be taken.
constexpr std::string_view kCancelKey = "Escape";

// An unknown name gives no device: Rebind then logs a warning, and Refresh leaves that label
// untouched.
std::optional<BindingDevice> deviceNamed(std::string_view name) {
  if (name == kKeyboard) return BindingDevice::Keyboard;
  if (name == kGamepad) return BindingDevice::Gamepad;
  return std::nullopt;
}

// Visits the object's own labels first, then goes down through its children, so labels may sit at
// any depth under the page.
void forEachLabel(engine::Object& object, const std::function<void(BindingLabel&)>& visit) {
  for (BindingLabel* label : object.getComponents<BindingLabel>()) visit(*label);
  for (engine::Object* child : object.children()) forEachLabel(*child, visit);
}

// The string id of the row that names an input, for the note under a clashing binding.
std::string inputLabelId(std::string_view input) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kLabels{{
      {"Move Forward", "moveForward"},
      {"Move Back", "moveBack"},
      {"Move Left", "moveLeft"},
      {"Move Right", "moveRight"},
      {"Fire1", "fire"},
      {"Use", "useOrGrab"},
      {"Sprint", "sprint"},
      {"Jump", "jump"},
      {"Back", "backOrPause"},
  }};
  for (const auto& [name, id] : kLabels) {
    if (name == input) return std::string(id);
  }
  // An input missing from the table is returned under its own name, which the caller then looks up
  // as a string id.
  return std::string(input);
}

// Two names "A" and "B" give "A / B"; an empty list gives "-", so an unbound row is not blank.
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " / ") + name;
  return text.empty() ? "-" : text;
}

}  // namespace

void KeyBindingsHandler::Rebind(std::string which) {
  // Splits at the first colon: "keyboard:Sprint" has it at index 8, giving device "keyboard" and
  // input "Sprint". With no colon, device stays empty and the request is refused below.
  const auto colon = which.find(':');
  const auto device = colon == std::string::npos ? std::nullopt : deviceNamed(which.substr(0, colon));
  const std::string input = colon == std::string::npos ? std::string() : which.substr(colon + 1);
  if (!device || !InputBindings::rebindable(input, *device)) {
    world().log().warning("game", "KeyBindingsHandler cannot rebind \"" + which + "\"");
    return;
  }
  if (waiting_ && waiting_->input == input && waiting_->device == *device && *device == BindingDevice::Keyboard) {
    // The button that asked for a key was pressed again: the mouse's own click is the answer.
    bind(*waiting_, std::string(engine::binding::kLeftClick));
    return;
  }
  // Replaces a wait already under way, so at most one row waits at a time. Asking again for the
  // same pad input also lands here and restarts its wait from this frame.
  waiting_ = Waiting{input, *device, world().time().frameCount()};
  Refresh();
}

void KeyBindingsHandler::bind(const Waiting& wait, const std::string& name) {
  waiting_.reset();
  if (world().hasStore()) world().store().setString(InputBindings::storeKey(wait.input, wait.device), name);
  Refresh();
}

void KeyBindingsHandler::ResetBindings() {
  waiting_.reset();
  if (world().hasStore()) {
    // Removes the stored entries for both devices instead of writing defaults over them, so no
    // copy of the defaults is kept in the store.
    for (std::string_view input : InputBindings::inputs()) {
      for (BindingDevice device : {BindingDevice::Keyboard, BindingDevice::Gamepad}) {
        world().store().deleteKey(InputBindings::storeKey(input, device));
      }
    }
  }
  Refresh();
}

void KeyBindingsHandler::update() {
  // A wait begun in frame 120 first looks at input in frame 121.
  if (!waiting_ || world().time().frameCount() == waiting_->frame) return;
  const engine::Input& input = world().input();
  if (waiting_->device == BindingDevice::Keyboard) {
    const std::string& key = input.pressedKeyName();
    if (key.empty()) return;
    // Tested before validName, so Escape ends the wait whether or not it counts as a bindable key.
    if (key == kCancelKey) {
      waiting_.reset();
      Refresh();
      return;
    }
    // A key that cannot be bound is ignored and the wait goes on.
    if (InputBindings::validName(key, BindingDevice::Keyboard)) bind(*waiting_, key);
    return;
  }
  const std::string& button = input.pressedPadButtonName();
  if (!button.empty() && InputBindings::validName(button, BindingDevice::Gamepad)) bind(*waiting_, button);
}

void KeyBindingsHandler::Refresh() {
  const InputBindings bindings = InputBindings::read(world().hasStore() ? &world().store() : nullptr);
  engine::Strings& strings = world().system<engine::Strings>();
  const auto shown = [&strings](const std::string& id) { return strings.text(id); };
  // The returns inside this visitor end the work for one label only; the walk carries on with the
  // next.
  forEachLabel(object(), [&](BindingLabel& label) {
    auto* text = label.object().getComponent<engine::Text>();
    const auto device = deviceNamed(label.device);
    if (text == nullptr || !device) return;
    const auto conflict = bindings.conflictOf(label.input, *device);
    // Note labels are settled before the waiting test, so they never show the prompt. If Jump
    // clashes with Use, the Jump note is the "alsoBoundTo" text followed by the "useOrGrab" text;
    // without a clash it is emptied.
    if (label.conflictNote) {
      text->setText(conflict ? shown("alsoBoundTo") + " " + shown(inputLabelId(*conflict)) : std::string());
      return;
    }
    const bool isWaiting = waiting_ && waiting_->input == label.input && waiting_->device == *device;
    if (isWaiting) {
      text->setText(shown(*device == BindingDevice::Keyboard ? "pressAKey" : "pressAButton"));
      text->setColor(waitingColor);
      return;
    }
    // Keys read by their own names ("Left Shift"), which is what a player finds on the keyboard;
    // pad buttons as the pad prints them ("RT", "LB / L3"), not as the bindings store them.
    const std::vector<std::string> names = bindings.boundTo(label.input, *device);
    text->setText(*device == BindingDevice::Gamepad ? ControlWords::spoken(names, *device) : joined(names));
    // Sets the colour on each pass, which also takes waitingColor off a row whose wait has ended.
    text->setColor(conflict ? conflictColor : textColor);
  });
}

// Picks up bindings changed while the page was hidden.
void KeyBindingsHandler::onEnable() { Refresh(); }

// Drops a pending wait, so a key pressed after the page is shown again isn't taken as its answer.
void KeyBindingsHandler::onDisable() { waiting_.reset(); }

void KeyBindingsHandler::describe(engine::TypeBuilder<KeyBindingsHandler>& type) {
  type.field("textColor", &KeyBindingsHandler::textColor)
      .field("conflictColor", &KeyBindingsHandler::conflictColor)
      .field("waitingColor", &KeyBindingsHandler::waitingColor)
      .method("Rebind", &KeyBindingsHandler::Rebind)
      .method("ResetBindings", &KeyBindingsHandler::ResetBindings)
      .method("Refresh", &KeyBindingsHandler::Refresh);
}

}  // namespace game

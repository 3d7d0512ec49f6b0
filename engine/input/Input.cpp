#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

bool Input::held(std::string_view name) const {
  auto found = buttons_.find(name);
  return found != buttons_.end() && found->second.held;
}

bool Input::wentDown(std::string_view name) const {
  auto found = buttons_.find(name);
  return found != buttons_.end() && found->second.down;
}

bool Input::wentUp(std::string_view name) const {
  auto found = buttons_.find(name);
  return found != buttons_.end() && found->second.up;
}

float Input::axis(std::string_view name) const {
  auto found = axes_.find(name);
  if (found == axes_.end()) return 0.0f;
  const float sum = found->second.set + found->second.devices;
  const bool moving = name == axes::kHorizontal || name == axes::kVertical;
  return moving ? std::clamp(sum, -1.0f, 1.0f) : sum;
}

Input::ButtonState& Input::button(std::string_view name) {
  auto found = buttons_.find(name);
  if (found == buttons_.end()) found = buttons_.emplace(std::string(name), ButtonState{}).first;
  return found->second;
}

void Input::press(std::string_view name) {
  ButtonState& state = button(name);
  if (!state.held) state.down = true;
  state.held = true;
}

void Input::release(std::string_view name) {
  ButtonState& state = button(name);
  if (state.held) state.up = true;
  state.held = false;
}

Input::AxisState& Input::axisState(std::string_view name) {
  auto found = axes_.find(name);
  if (found == axes_.end()) found = axes_.emplace(std::string(name), AxisState{}).first;
  return found->second;
}

void Input::setAxis(std::string_view name, float value) { axisState(name).set = value; }

void Input::setDeviceAxis(std::string_view name, float value) { axisState(name).devices = value; }

void Input::pointerPress(glm::vec2 position) {
  pointerPosition_ = position;
  if (!pointerHeld_) pointerWentDown_ = true;
  pointerHeld_ = true;
}

void Input::pointerMove(glm::vec2 position) { pointerPosition_ = position; }

void Input::pointerRelease() {
  if (pointerHeld_) pointerWentUp_ = true;
  pointerHeld_ = false;
}

void Input::releaseAll() {
  for (auto& [name, state] : buttons_) {
    if (state.held) state.up = true;
    state.held = false;
  }
  for (auto& [name, value] : axes_) value = AxisState{};
  // A pointer let go this way was not lifted by the player: it must not click.
  if (pointerHeld_) pointerCancelled_ = true;
  pointerHeld_ = false;
  pointerWentDown_ = false;
  pointerWentUp_ = false;
}

void Input::endFrame() {
  for (auto& [name, state] : buttons_) {
    state.down = false;
    state.up = false;
  }
  pointerWentDown_ = false;
  pointerWentUp_ = false;
  pointerCancelled_ = false;
  typed_.clear();
  pressedKey_.clear();
  pressedPadButton_.clear();
}

}  // namespace engine

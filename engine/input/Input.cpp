/*
 * Turns presses, axis values, pointer moves and finger reports into state the game can query for
 * one frame. The feeding methods write two kinds of state: lasting (who holds a button, axis
 * values, fingers on the screen) and marks for one frame (down, up, finger events, typed text).
 * endFrame() wipes the marks and keeps the rest, so it has to run after the queries. Button and
 * axis entries are made at the first write; asking for an unknown name gives false or 0 and adds
 * nothing.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Script is 1, Devices 2 and Touch 4, so heldBy has room for eight feeds.
std::uint8_t feedBit(InputFeed feed) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(feed)); }

bool finite(glm::vec2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

bool Input::held(std::string_view name) const {
  auto found = buttons_.find(name);
  return found != buttons_.end() && found->second.heldBy != 0;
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
  float sum = 0.0f;
  for (const float fed : found->second) sum += fed;
  // Two feeds can push the same way: 1 from a key plus 0.5 from a stick is 1.5 and reads as 1.
  // Look deltas must add up unclamped.
  const bool moving = name == axes::kHorizontal || name == axes::kVertical;
  return moving ? std::clamp(sum, -1.0f, 1.0f) : sum;
}

// The lookup takes the view as it is; a string is built only when the entry is new.
Input::ButtonState& Input::button(std::string_view name) {
  auto found = buttons_.find(name);
  if (found == buttons_.end()) found = buttons_.emplace(std::string(name), ButtonState{}).first;
  return found->second;
}

void Input::press(std::string_view name, InputFeed feed) {
  ButtonState& state = button(name);
  // Only the first holder marks the press: Devices then Touch take heldBy from 0 to 2 to 6, and
  // down is set once.
  if (state.heldBy == 0) state.down = true;
  state.heldBy |= feedBit(feed);
}

void Input::release(std::string_view name, InputFeed feed) {
  ButtonState& state = button(name);
  const bool wasHeld = state.heldBy != 0;
  state.heldBy &= static_cast<std::uint8_t>(~feedBit(feed));
  // Needs the state from before the bit was cleared, or releasing a button nobody held would
  // report went-up. From 6, Touch letting go leaves 2 and no mark; Devices letting go leaves 0 and
  // sets up.
  if (wasHeld && state.heldBy == 0) state.up = true;
}

Input::AxisState& Input::axisState(std::string_view name) {
  auto found = axes_.find(name);
  if (found == axes_.end()) found = axes_.emplace(std::string(name), AxisState{}).first;
  return found->second;
}

void Input::setAxis(std::string_view name, float value, InputFeed feed) {
  // The feed's number is the index, so every InputFeed value must stay below kFeeds.
  axisState(name)[static_cast<std::size_t>(feed)] = value;
}

bool Input::fingerOnScreen(std::int64_t id) const {
  return std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& finger) { return finger.id == id; });
}

void Input::fingerDown(std::int64_t id, glm::vec2 position) {
  if (!finite(position)) return;
  // Records the missing Up ahead of the new Down and keeps each id in fingers_ once.
  if (fingerOnScreen(id)) fingerUp(id, position);
  fingers_.push_back(Finger{id, position});
  fingerEvents_.push_back(FingerEvent{id, FingerEvent::Kind::Down, position});
}

void Input::fingerMove(std::int64_t id, glm::vec2 position) {
  auto found = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& finger) { return finger.id == id; });
  if (found == fingers_.end() || !finite(position)) return;
  found->position = position;
  fingerEvents_.push_back(FingerEvent{id, FingerEvent::Kind::Move, position});
}

void Input::fingerUp(std::int64_t id, glm::vec2 position) {
  auto found = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& finger) { return finger.id == id; });
  if (found == fingers_.end()) return;
  // A lift must not be lost: one at no place is where the finger was last.
  const glm::vec2 at = finite(position) ? position : found->position;
  // The erase invalidates found, so the position had to be copied out before it.
  fingers_.erase(found);
  fingerEvents_.push_back(FingerEvent{id, FingerEvent::Kind::Up, at});
}

void Input::pointerPress(glm::vec2 position) {
  pointerPosition_ = position;
  // A repeated press while held moves the pointer but is no second went-down.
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
    if (state.heldBy != 0) state.up = true;
    state.heldBy = 0;
  }
  // Zeroes the values of all feeds; a feed that still pushes an axis has to set it again.
  for (auto& [name, value] : axes_) value = AxisState{};
  fingers_.clear();
  fingerEvents_.clear();
  // With the finger events cleared no Up is left to read, so this count is how a reader notices.
  ++releaseCount_;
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
  fingerEvents_.clear();
  typed_.clear();
  pressedKey_.clear();
  pressedPadButton_.clear();
}

}  // namespace engine

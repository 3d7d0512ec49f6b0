#pragma once

namespace engine {

// How far in from each edge of the screen, in pixels, the part that shows everything begins:
// a phone's notch, rounded corners or gesture bar cover what lies outside. All zero on a
// desktop.
struct ScreenInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  [[nodiscard]] bool none() const { return left == 0.0f && top == 0.0f && right == 0.0f && bottom == 0.0f; }
  friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

}  // namespace engine

#pragma once

#include "engine/core/Math.h"
#include "engine/core/ScreenInsets.h"

namespace engine {

// The screen an interface is laid out on: its size in pixels ((0, 0) for unknown: each canvas
// is laid out at its reference size, one pixel per unit) and its safe area's insets in pixels
// (a phone's notch, rounded corners, gesture bar). Canvases fit themselves to the safe area, so
// nothing they hold lies under the insets; an object right under a canvas whose UiRect says
// ignoreSafeArea (a backdrop, a dimming panel) still covers the whole screen. Insets are
// ignored while the size is unknown, and when they would leave no safe area at all.
struct UiScreen {
  Vec2 size{0.0f};
  ScreenInsets safeArea;

  UiScreen() = default;
  // A bare size is a screen without insets (a desktop window, a test).
  UiScreen(Vec2 pixels, ScreenInsets insets = {}) : size(pixels), safeArea(insets) {}  // NOLINT: implicit on purpose
  UiScreen(float width, float height) : size(width, height) {}
};

}  // namespace engine

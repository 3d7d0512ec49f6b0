#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ScreenInsets.h"
#include "engine/input/devices/DeviceSettings.h"

namespace engine {

// Where the touch controls sit on a screen, in screen pixels (origin top left, y down).
// Sizes are given in dp (1/160 inch) so the controls are the same size under the thumb on
// every phone, times the player's scale (cut down on a screen too small for the buttons to
// fit beside the stick's half); the stick half and the look half trade sides when swapped.
// The stick's rest and the buttons keep inside the screen's safe area (a notch, a gesture bar):
// measured from its corners, and never under the insets.
struct TouchLayout {
  struct ButtonArea {
    std::string_view button;  // the named button it holds ("Fire1", "Use", "Sprint", "Jump")
    std::string_view label;    // its object's name, and its text in English
    std::string_view labelId;  // its text's string id, shown in the player's language
    Vec2 center{0.0f};
    float radius = 0.0f;
    // A finger down within this distance of the centre takes the button (a little more than
    // the drawn circle: thumbs are wide).
    [[nodiscard]] float reach() const { return radius * 1.15f; }
  };

  static constexpr float kDpPerInch = 160.0f;
  static constexpr float kRingRadiusDp = 64.0f;
  static constexpr float kKnobRadiusDp = 28.0f;
  // A drag must pass this before it turns the view, so a tap does not.
  static constexpr float kLookThresholdDp = 8.0f;
  // Stick travel below this share of the ring counts as centred.
  static constexpr float kDeadZone = 0.15f;
  // Pushing the stick this far past its ring sprints, when auto-sprint is on.
  static constexpr float kSprintReach = 1.2f;

  Vec2 screen{0.0f};
  // The safe area in pixels: the screen less its insets (the whole screen without any).
  Vec2 safeMin{0.0f};
  Vec2 safeMax{0.0f};
  float pixelsPerDp = 1.0f;  // screen dpi / 160, times nothing: the scale is in the sizes
  float scale = 1.0f;
  bool swapped = false;
  float ringRadius = 0.0f;
  float knobRadius = 0.0f;
  float lookThreshold = 0.0f;
  // Where a fixed stick sits, and where a floating one rests while no thumb is on it.
  Vec2 restCenter{0.0f};
  std::vector<ButtonArea> buttons;

  // Whether a point lies in the stick's half of the screen (the left one unless swapped).
  [[nodiscard]] bool inStickHalf(Vec2 point) const;
  // The button whose reach holds the point (the nearest when reaches overlap), or null.
  [[nodiscard]] const ButtonArea* buttonAt(Vec2 point) const;
  // A floating stick's centre for a thumb put down at the point: the point, moved in so the
  // whole ring stays on screen.
  [[nodiscard]] Vec2 floatingCenter(Vec2 point) const;
  // The stick's value for a thumb at offset (pixels) from the ring's centre: x right, y
  // forward (screen up), length at most 1, 0 inside the dead zone and rising from 0 past it.
  [[nodiscard]] Vec2 stickValue(Vec2 offset) const;
};

// The layout for a screen of this size (pixels) and density (dpi; unknown or absurd values
// count as 160). Settings out of range are clamped as the settings store's reader does.
// Insets that are not numbers count as 0; insets that leave no room are ignored.
[[nodiscard]] TouchLayout makeTouchLayout(Vec2 screenPixels, float dpi, const TouchSettings& settings,
                                          const ScreenInsets& safeArea = {});

}  // namespace engine

#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEnumCodec.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

namespace engine {

// How a canvas designed at its reference size is fitted to the real screen.
enum class CanvasScaleMode {
  ConstantPixelSize,   // one canvas unit is one screen pixel, whatever the screen
  MatchWidthOrHeight,  // scaled by the screen's width, its height, or a blend of both (match)
  Fit,                 // scaled so the whole reference area fits on screen (bars at the sides or top)
  Fill,                // scaled so the reference area covers the screen (its edges may fall off)
};

template <>
struct UiEnumNames<CanvasScaleMode> {
  static constexpr std::array<std::string_view, 4> kNames{"ConstantPixelSize", "MatchWidthOrHeight", "Fit", "Fill"};
};
template <>
struct FieldCodec<CanvasScaleMode> : UiEnumCodec<CanvasScaleMode> {};

// The root of a piece of user interface. Its object covers the whole screen; the UiRects of
// its descendants lay them out in canvas units, with the origin at the top left and y going
// down, like the pointer's screen pixels. Canvases are drawn, and hit, in sortOrder (higher
// on top; equal ones in object order). A canvas inside another (a screen kept as its own
// canvas under the level's) is laid out like any object of its parent, by its UiRect or
// filling its parent, draws and is hit within its parent's order, and when disabled hides
// everything under it.
//
// A canvas also makes sure the world has its UiSystem, which turns the pointer into clicks.
//
// Scene file ("Canvas"):
//   referenceSize  [w, h] canvas units the layout was designed for, default [1920, 1080]
//   scaleMode      CanvasScaleMode, default MatchWidthOrHeight
//   match          0 matches the width, 1 the height, between them a blend; default 0.5
//   minSize        [w, h] canvas units the canvas keeps at least, whatever the scale mode gives:
//                  on a screen shaped unlike any the layout was made for (a window held upright)
//                  the canvas scales down until both fit, as Fit would; 0 for no bound; default [0, 0]
//   sortOrder      integer, default 0
class Canvas : public Component {
 public:
  static constexpr Vec2 kDefaultReferenceSize{1920.0f, 1080.0f};

  // The default stands in for a size without a positive width and height.
  [[nodiscard]] Vec2 referenceSize() const;
  // Sizes without a positive, finite width and height are refused (kept as they were).
  void setReferenceSize(Vec2 size);
  [[nodiscard]] CanvasScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
  // Clamped to 0..1 when used.
  [[nodiscard]] float match() const;
  void setMatch(float match);
  // Components that are not positive and finite bound nothing.
  [[nodiscard]] Vec2 minSize() const { return minSize_; }
  void setMinSize(Vec2 size) { minSize_ = size; }
  [[nodiscard]] int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }

  // Screen pixels per canvas unit on this screen, fitted to its safe area. A screen size without
  // a positive width and height stands for "unknown": the reference size is used, scale 1.
  [[nodiscard]] float scaleFor(const UiScreen& screen) const;
  // The canvas's own extent in canvas units on that screen (the safe area's size ÷ scale).
  [[nodiscard]] Vec2 sizeFor(const UiScreen& screen) const;
  // The safe area in screen pixels: where the canvas's (0, 0) and far corner lie. The whole
  // screen when there are no insets (or they would leave nothing), the reference size's box
  // when the screen is unknown.
  [[nodiscard]] UiBox safeAreaFor(const UiScreen& screen) const;
  // The whole screen in canvas units (the notch's strip included): where a child of the canvas
  // that ignores the safe area is laid out.
  [[nodiscard]] UiBox wholeScreenFor(const UiScreen& screen) const;
  // The screen size itself, or the reference size when it is unknown.
  [[nodiscard]] Vec2 effectiveScreenSize(Vec2 screenSize) const;

  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<Canvas>& type);

 protected:
  void awake() override;

 private:
  Vec2 referenceSize_ = kDefaultReferenceSize;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::MatchWidthOrHeight;
  float match_ = 0.5f;
  Vec2 minSize_{0.0f};
  int sortOrder_ = 0;
};

}  // namespace engine

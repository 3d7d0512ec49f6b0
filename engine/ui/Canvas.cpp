/*
 * Works out how a canvas maps to the screen. safeAreaFor() takes the insets off the effective
 * screen size, scaleFor() fits the reference size to what is left, and sizeFor() and
 * wholeScreenFor() divide by that scale. Nothing is cached, so a changed setting or screen shows
 * in the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

bool isKnown(Vec2 size) { return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f; }

}  // namespace

// describe() binds the field itself, so a loaded size bypasses the setter's check and is tested
// again here.
Vec2 Canvas::referenceSize() const { return isKnown(referenceSize_) ? referenceSize_ : kDefaultReferenceSize; }

void Canvas::setReferenceSize(Vec2 size) {
  if (isKnown(size)) referenceSize_ = size;
}

float Canvas::match() const { return std::isfinite(match_) ? std::clamp(match_, 0.0f, 1.0f) : 0.0f; }

void Canvas::setMatch(float match) {
  // NaN is refused because clamp would let it through; infinities end up at 0 or 1.
  if (!std::isnan(match)) match_ = std::clamp(match, 0.0f, 1.0f);
}

Vec2 Canvas::effectiveScreenSize(Vec2 screenSize) const { return isKnown(screenSize) ? screenSize : referenceSize(); }

UiBox Canvas::safeAreaFor(const UiScreen& screen) const {
  const Vec2 size = effectiveScreenSize(screen.size);
  if (!isKnown(screen.size)) return UiBox{Vec2(0.0f), size};
  const auto inset = [](float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; };
  const ScreenInsets& insets = screen.safeArea;
  const Vec2 min{inset(insets.left), inset(insets.top)};
  const Vec2 max = size - Vec2(inset(insets.right), inset(insets.bottom));
  // Insets that leave less than one pixel either way are all dropped, so scaleFor() never takes
  // the logarithm of a zero or negative ratio.
  if (!(max.x - min.x >= 1.0f) || !(max.y - min.y >= 1.0f)) return UiBox{Vec2(0.0f), size};
  return UiBox{min, max};
}

UiBox Canvas::wholeScreenFor(const UiScreen& screen) const {
  const UiBox safe = safeAreaFor(screen);
  const float scale = scaleFor(screen);
  // The origin is the safe area's corner, so the strip before it is negative: 2100 pixels wide
  // with a left inset of 100 at scale 2 runs from -50 to 1000.
  return UiBox{-safe.min / scale, (effectiveScreenSize(screen.size) - safe.min) / scale};
}

float Canvas::scaleFor(const UiScreen& screen) const {
  if (!isKnown(screen.size)) return 1.0f;
  const Vec2 screenSize = safeAreaFor(screen).size();
  const Vec2 reference = referenceSize();
  const float byWidth = screenSize.x / reference.x;
  const float byHeight = screenSize.y / reference.y;
  float scale = 1.0f;
  switch (scaleMode_) {
    case CanvasScaleMode::ConstantPixelSize:
      break;
    // Ratios of 4 and 1 at match 0.5 give 2, not the 2.5 of a plain average.
    case CanvasScaleMode::MatchWidthOrHeight:
      // Blended in log space, so a screen twice as wide and half as tall keeps scale 1 at 0.5.
      scale = std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), match()));
      break;
    case CanvasScaleMode::Fit:
      scale = std::min(byWidth, byHeight);
      break;
    case CanvasScaleMode::Fill:
      scale = std::max(byWidth, byHeight);
      break;
  }
  const auto bounds = [](float least) { return std::isfinite(least) && least > 0.0f; };
  // A smaller scale means more canvas units, so these caps can only lower it, in every scale mode.
  // With 600 pixels and a minimum of 1200 units the scale is at most 0.5.
  if (bounds(minSize_.x)) scale = std::min(scale, screenSize.x / minSize_.x);
  if (bounds(minSize_.y)) scale = std::min(scale, screenSize.y / minSize_.y);
  return scale;
}

Vec2 Canvas::sizeFor(const UiScreen& screen) const { return safeAreaFor(screen).size() / scaleFor(screen); }

void Canvas::awake() { world().system<UiSystem>(); }

void Canvas::dumpState(StateWriter& out) const {
  out["referenceSize"] = vec2Json(referenceSize());
  out["scaleMode"] = uiEnumName(scaleMode_);
  out["match"] = match();
  out["minSize"] = vec2Json(minSize_);
  out["sortOrder"] = sortOrder_;
}

void Canvas::describe(TypeBuilder<Canvas>& type) {
  type.field("referenceSize", &Canvas::referenceSize_)
      .field("scaleMode", &Canvas::scaleMode_)
      .field("match", &Canvas::match_)
      .field("minSize", &Canvas::minSize_)
      .field("sortOrder", &Canvas::sortOrder_);
}

}  // namespace engine

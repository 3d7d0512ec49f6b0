#include "engine/touch/TouchLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/input/Input.h"

namespace engine {

namespace {

struct ButtonPlace {
  std::string_view button;
  std::string_view label;
  std::string_view labelId;
  Vec2 fromCorner;  // dp in from the bottom corner of the buttons' side
  float radius;     // dp
};

// Fire is the biggest and nearest the thumb's rest; the others sit around it.
constexpr ButtonPlace kButtonPlaces[] = {
    {buttons::kFire1, "FIRE", "fireButton", {90.0f, 170.0f}, 42.0f},
    {buttons::kUse, "USE", "touchUse", {190.0f, 210.0f}, 32.0f},
    {buttons::kJump, "JUMP", "touchJump", {190.0f, 80.0f}, 32.0f},
    {buttons::kSprint, "RUN", "touchRun", {70.0f, 60.0f}, 30.0f},
};

constexpr float kRestFromCornerDp = 32.0f + TouchLayout::kRingRadiusDp;
// How far the buttons reach in from their corner, with a margin.
constexpr Vec2 kClusterDp{190.0f + 32.0f * 1.15f + 8.0f, 210.0f + 32.0f * 1.15f + 8.0f};

// The share of need that room holds (1 for no room known).
float screenFits(float room, float need) { return room > 0.0f && need > 0.0f ? room / need : 1.0f; }

float clampedOr(float value, float fallback, float min, float max) {
  return std::isfinite(value) ? std::clamp(value, min, max) : fallback;
}

// Moves a centre in until a circle of this radius fits in the area (centred when it cannot).
Vec2 keepInside(Vec2 center, float radius, Vec2 min, Vec2 max) {
  const auto axis = [&](float value, float low, float high) {
    if (high - low <= 2.0f * radius) return (low + high) * 0.5f;
    return std::clamp(value, low + radius, high - radius);
  };
  return Vec2(axis(center.x, min.x, max.x), axis(center.y, min.y, max.y));
}

}  // namespace

bool TouchLayout::inStickHalf(Vec2 point) const {
  const bool leftHalf = point.x < screen.x * 0.5f;
  return swapped ? !leftHalf : leftHalf;
}

const TouchLayout::ButtonArea* TouchLayout::buttonAt(Vec2 point) const {
  const ButtonArea* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (const ButtonArea& area : buttons) {
    const float distance = glm::length(point - area.center);
    if (distance <= area.reach() && (nearest == nullptr || distance < nearestDistance)) {
      nearest = &area;
      nearestDistance = distance;
    }
  }
  return nearest;
}

Vec2 TouchLayout::floatingCenter(Vec2 point) const { return keepInside(point, ringRadius, safeMin, safeMax); }

Vec2 TouchLayout::stickValue(Vec2 offset) const {
  if (ringRadius <= 0.0f) return Vec2(0.0f);
  const Vec2 travel = offset / ringRadius;
  const float length = glm::length(travel);
  if (!(length > kDeadZone)) return Vec2(0.0f);
  const float ramped = (std::min(length, 1.0f) - kDeadZone) / (1.0f - kDeadZone);
  const Vec2 direction = travel / length;
  // Up the screen is forward.
  return Vec2(direction.x, -direction.y) * ramped;
}

TouchLayout makeTouchLayout(Vec2 screenPixels, float dpi, const TouchSettings& settings,
                            const ScreenInsets& safeArea) {
  TouchLayout layout;
  layout.screen = Vec2(std::isfinite(screenPixels.x) ? std::max(screenPixels.x, 0.0f) : 0.0f,
                       std::isfinite(screenPixels.y) ? std::max(screenPixels.y, 0.0f) : 0.0f);
  const auto inset = [](float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; };
  layout.safeMin = Vec2(inset(safeArea.left), inset(safeArea.top));
  layout.safeMax = layout.screen - Vec2(inset(safeArea.right), inset(safeArea.bottom));
  if (!(layout.safeMax.x - layout.safeMin.x >= 1.0f) || !(layout.safeMax.y - layout.safeMin.y >= 1.0f)) {
    layout.safeMin = Vec2(0.0f);
    layout.safeMax = layout.screen;
  }
  const Vec2 room = layout.safeMax - layout.safeMin;
  // Desktop monitors report 72..110, phones 250..600; nothing real lies outside this.
  const bool plausible = std::isfinite(dpi) && dpi >= 50.0f && dpi <= 1200.0f;
  layout.pixelsPerDp = (plausible ? dpi : TouchLayout::kDpPerInch) / TouchLayout::kDpPerInch;
  layout.scale = clampedOr(settings.scale, settings::kDefaultTouchScale, 0.5f, 2.0f);
  layout.swapped = settings.swap;

  // On a small screen a big scale is cut down until the buttons fit beside the stick's half.
  const float fit =
      std::min({1.0f, screenFits(room.x * 0.5f, kClusterDp.x * layout.pixelsPerDp * layout.scale),
                screenFits(room.y, kClusterDp.y * layout.pixelsPerDp * layout.scale)});
  const float unit = layout.pixelsPerDp * layout.scale * fit;
  layout.ringRadius = TouchLayout::kRingRadiusDp * unit;
  layout.knobRadius = TouchLayout::kKnobRadiusDp * unit;
  // The threshold is about the finger, not the drawing: it does not grow with the scale.
  layout.lookThreshold = TouchLayout::kLookThresholdDp * layout.pixelsPerDp;

  const Vec2 min = layout.safeMin;
  const Vec2 max = layout.safeMax;
  const auto onSide = [&](Vec2 fromCorner, bool stickSide) {
    // The stick's side is the left unless swapped; the buttons take the other.
    const bool left = stickSide != layout.swapped;
    return Vec2(left ? min.x + fromCorner.x : max.x - fromCorner.x, max.y - fromCorner.y);
  };
  layout.restCenter = keepInside(onSide(Vec2(kRestFromCornerDp * unit), true), layout.ringRadius, min, max);
  for (const ButtonPlace& place : kButtonPlaces) {
    const float radius = place.radius * unit;
    layout.buttons.push_back(TouchLayout::ButtonArea{
        place.button, place.label, place.labelId, keepInside(onSide(place.fromCorner * unit, false), radius, min, max),
        radius});
  }
  return layout;
}

}  // namespace engine

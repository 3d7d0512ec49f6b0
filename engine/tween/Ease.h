#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The shape of a tween's progress over time: Penner's easing curves (through tweeny).
// "In" curves start slowly, "Out" curves end slowly; Back overshoots, Elastic springs,
// Bounce bounces off the end value.
enum class Ease {
  Linear,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  QuartIn,
  QuartOut,
  QuartInOut,
  QuintIn,
  QuintOut,
  QuintInOut,
  SineIn,
  SineOut,
  SineInOut,
  ExpoIn,
  ExpoOut,
  ExpoInOut,
  CircIn,
  CircOut,
  CircInOut,
  BackIn,
  BackOut,
  BackInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::BounceInOut) + 1;

// The eased fraction for progress t (0..1, clamped): 0 at t = 0 and 1 at t = 1, give or
// take the curve's own rounding (the exponential curves are 2^-10 off at their flat end).
// Back and Elastic leave 0..1 in between.
[[nodiscard]] float evaluateEase(Ease ease, float t);

// "QuadOut", "BounceInOut", ...
[[nodiscard]] std::string_view easeName(Ease ease);
[[nodiscard]] std::optional<Ease> easeFromName(std::string_view name);

}  // namespace engine

/*
 * Turns a linear progress fraction into an eased one and maps curves to and from their names.
 * Tweens::advance passes the progress of the current pass to evaluateEase and blends the start and
 * end values with the result. The curves themselves come from tweeny, reached through one switch;
 * the name functions share a single table indexed by the enum's value. Nothing here keeps state,
 * so calls may come in whatever order.
 */
#include "engine/tween/Ease.h"

#include <tweeny.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Indexed by the enum's numeric value, so the order must match Ease exactly: QuadOut is 2 and must
// sit third. A missing entry would still compile and leave an empty name at the end, while one too
// many fails to compile.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "QuadIn",     "QuadOut",    "QuadInOut",    "CubicIn",    "CubicOut",  "CubicInOut",  "QuartIn",
    "QuartOut",  "QuartInOut", "QuintIn",    "QuintOut",     "QuintInOut", "SineIn",    "SineOut",     "SineInOut",
    "ExpoIn",    "ExpoOut",    "ExpoInOut",  "CircIn",       "CircOut",    "CircInOut", "BackIn",      "BackOut",
    "BackInOut", "ElasticIn",  "ElasticOut", "ElasticInOut", "BounceIn",   "BounceOut", "BounceInOut",
};

// tweeny's curves are run from 0 to 1 and the caller interpolates: some of them (the
// bounce in-out among them) misplace a non-zero start value.
template <class Curve>
float unit(const Curve& curve, float t) {
  return curve.template run<float>(t, 0.0f, 1.0f);
}

}  // namespace

float evaluateEase(Ease ease, float t) {
  // Clamping cannot catch NaN, since comparisons with it are false and std::clamp would hand it
  // back, so it is turned into 0 first.
  if (std::isnan(t)) t = 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      return unit(E::linear, t);
    case Ease::QuadIn:
      return unit(E::quadraticIn, t);
    case Ease::QuadOut:
      return unit(E::quadraticOut, t);
    case Ease::QuadInOut:
      return unit(E::quadraticInOut, t);
    case Ease::CubicIn:
      return unit(E::cubicIn, t);
    case Ease::CubicOut:
      return unit(E::cubicOut, t);
    case Ease::CubicInOut:
      return unit(E::cubicInOut, t);
    case Ease::QuartIn:
      return unit(E::quarticIn, t);
    case Ease::QuartOut:
      return unit(E::quarticOut, t);
    case Ease::QuartInOut:
      return unit(E::quarticInOut, t);
    case Ease::QuintIn:
      return unit(E::quinticIn, t);
    case Ease::QuintOut:
      return unit(E::quinticOut, t);
    case Ease::QuintInOut:
      return unit(E::quinticInOut, t);
    case Ease::SineIn:
      return unit(E::sinusoidalIn, t);
    case Ease::SineOut:
      return unit(E::sinusoidalOut, t);
    case Ease::SineInOut:
      return unit(E::sinusoidalInOut, t);
    case Ease::ExpoIn:
      return unit(E::exponentialIn, t);
    case Ease::ExpoOut:
      return unit(E::exponentialOut, t);
    case Ease::ExpoInOut:
      return unit(E::exponentialInOut, t);
    case Ease::CircIn:
      return unit(E::circularIn, t);
    case Ease::CircOut:
      return unit(E::circularOut, t);
    case Ease::CircInOut:
      return unit(E::circularInOut, t);
    case Ease::BackIn:
      return unit(E::backIn, t);
    case Ease::BackOut:
      return unit(E::backOut, t);
    case Ease::BackInOut:
      return unit(E::backInOut, t);
    case Ease::ElasticIn:
      return unit(E::elasticIn, t);
    case Ease::ElasticOut:
      return unit(E::elasticOut, t);
    case Ease::ElasticInOut:
      return unit(E::elasticInOut, t);
    case Ease::BounceIn:
      return unit(E::bounceIn, t);
    case Ease::BounceOut:
      return unit(E::bounceOut, t);
    case Ease::BounceInOut:
      return unit(E::bounceInOut, t);
  }
  // Reached only by a value outside the enumerators, such as a bad cast; the clamped progress then
  // acts as a linear curve.
  return t;
}

std::string_view easeName(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  // A negative value becomes a huge index in the unsigned cast, so this one comparison covers both
  // ends of the range.
  return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

// The match is exact and case-sensitive: "QuadOut" gives index 2, "quadout" gives nullopt.
std::optional<Ease> easeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace engine

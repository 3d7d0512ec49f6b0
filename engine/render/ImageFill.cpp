#include "engine/render/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kHalfPi = 0.5f * std::numbers::pi_v<float>;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

FillFan box(Vec2 min, Vec2 max) {
  // Hub at a corner: the fan of a rectangle is two triangles.
  return FillFan{{min, {max.x, min.y}, max, {min.x, max.y}}};
}

// Where a ray from a point inside (or on the edge of) the unit square leaves it.
Vec2 exitPoint(Vec2 from, float angle) {
  const Vec2 direction{std::cos(angle), std::sin(angle)};
  float t = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(direction[axis]) < 1e-7f) continue;
    const float wall = direction[axis] > 0.0f ? 1.0f : 0.0f;
    const float along = (wall - from[axis]) / direction[axis];
    if (along > 1e-6f) t = std::min(t, along);
  }
  if (t == std::numeric_limits<float>::max()) return from;
  return glm::clamp(from + direction * t, Vec2(0.0f), Vec2(1.0f));
}

// The hub, the range's two ends in radians (counter-clockwise from start to start + span).
struct Sweep {
  Vec2 hub;
  float start;
  float span;
};

Sweep radialSweep(FillMethod method, int origin) {
  switch (method) {
    case FillMethod::Radial90: {
      static constexpr Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static constexpr float kStarts[] = {0.0f, -kHalfPi, 2.0f * kHalfPi, kHalfPi};
      return {kCorners[origin], kStarts[origin], kHalfPi};
    }
    case FillMethod::Radial180: {
      static constexpr Vec2 kEdges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float kStarts[] = {0.0f, -kHalfPi, 2.0f * kHalfPi, kHalfPi};
      return {kEdges[origin], kStarts[origin], 2.0f * kHalfPi};
    }
    default: {
      // Radial360 starts towards the bottom, right, top or left edge.
      static constexpr float kStarts[] = {-kHalfPi, 0.0f, kHalfPi, 2.0f * kHalfPi};
      return {{0.5f, 0.5f}, kStarts[origin], kTwoPi};
    }
  }
}

FillFan radial(FillMethod method, float amount, int origin, bool clockwise) {
  const Sweep sweep = radialSweep(method, origin);
  const float direction = clockwise ? -1.0f : 1.0f;
  const float first = clockwise ? sweep.start + sweep.span : sweep.start;
  const float turned = amount * sweep.span;

  FillFan fan;
  fan.points.push_back(sweep.hub);
  fan.points.push_back(exitPoint(sweep.hub, first));
  // The square's corners the hand passes, in the order it passes them.
  struct Passed {
    float at;
    Vec2 corner;
  };
  std::vector<Passed> passed;
  for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    const Vec2 offset = corner - sweep.hub;
    if (glm::length(offset) < 1e-6f) continue;
    float at = (std::atan2(offset.y, offset.x) - first) * direction;
    at = std::fmod(at, kTwoPi);
    if (at < 0.0f) at += kTwoPi;
    if (at > 1e-5f && at < turned - 1e-5f) passed.push_back({at, corner});
  }
  std::sort(passed.begin(), passed.end(), [](const Passed& a, const Passed& b) { return a.at < b.at; });
  for (const Passed& corner : passed) fan.points.push_back(corner.corner);
  fan.points.push_back(exitPoint(sweep.hub, first + direction * turned));
  // A clockwise fan runs the other way round; keep every fan counter-clockwise so the
  // triangles face the same way.
  if (clockwise) std::reverse(fan.points.begin() + 1, fan.points.end());
  return fan;
}

}  // namespace

float FillFan::area() const {
  float twice = 0.0f;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) twice += cross(points[i] - points[0], points[i + 1] - points[0]);
  return std::abs(twice) * 0.5f;
}

Vec2 FillFan::centroid() const {
  Vec2 weighted{0.0f};
  float total = 0.0f;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const float a = std::abs(cross(points[i] - points[0], points[i + 1] - points[0])) * 0.5f;
    weighted += a * (points[0] + points[i] + points[i + 1]) / 3.0f;
    total += a;
  }
  return total > 0.0f ? weighted / total : Vec2(0.0f);
}

FillFan fillFan(FillMethod method, float amount, int origin, bool clockwise) {
  if (std::isnan(amount)) amount = 0.0f;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (method == FillMethod::Simple || amount >= 1.0f) return box({0, 0}, {1, 1});
  if (amount <= 0.0f) return {};
  switch (method) {
    case FillMethod::Horizontal:
      return (origin & 1) == 0 ? box({0, 0}, {amount, 1}) : box({1 - amount, 0}, {1, 1});
    case FillMethod::Vertical:
      return (origin & 1) == 0 ? box({0, 0}, {1, amount}) : box({0, 1 - amount}, {1, 1});
    default:
      return radial(method, amount, ((origin % 4) + 4) % 4, clockwise);
  }
}

}  // namespace engine

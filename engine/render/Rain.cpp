#include "engine/render/Rain.h"

#include <algorithm>
#include <cmath>

#include "engine/render/EffectHash.h"

namespace engine {

namespace {

// x wrapped into [-half, half).
float wrapAround(float x, float half) {
  const float span = half * 2.0f;
  return x - span * std::floor((x + half) / span);
}

}  // namespace

int Rain::drops() const { return std::clamp(drops_, 0, kMaxDrops); }
float Rain::area() const { return std::clamp(area_, 2.0f, 40.0f); }
float Rain::height() const { return std::clamp(height_, 2.0f, 40.0f); }
float Rain::speed() const { return std::clamp(speed_, 1.0f, 40.0f); }
float Rain::length() const { return std::clamp(length_, 0.05f, 3.0f); }
float Rain::width() const { return std::clamp(width_, 0.002f, 0.1f); }

Rain::Streak Rain::streak(int drop, double seconds, Vec3 eye) const {
  const auto index = static_cast<std::uint32_t>(drop);
  const float half = area();
  const float tall = height();
  // Each drop keeps its own pace, a little either side of the speed, so they do not fall in
  // sheets; the time is folded by the box's height first, so a long run keeps its precision.
  const float pace = speed() * (0.85f + 0.3f * effectHash(index, 4));
  const float period = tall / pace;
  const auto t = static_cast<float>(std::fmod(seconds + period * effectHash(index, 3), static_cast<double>(period)));
  const float fallen = pace * t;
  // The drop's column drifts with the wind as it falls, and sits at a fixed place in the
  // world: wrapped around the eye it stays put as the eye moves.
  const Vec3 drift = wind() * t;
  const float x = effectHash(index, 1) * half * 2.0f + drift.x;
  const float z = effectHash(index, 2) * half * 2.0f + drift.z;
  Streak out;
  out.bottom = Vec3(eye.x + wrapAround(x - eye.x, half), eye.y + tall * 0.6f - fallen, eye.z + wrapAround(z - eye.z, half));
  out.fall = glm::normalize(Vec3(wind().x, -pace, wind().z));
  return out;
}

void Rain::describe(TypeBuilder<Rain>& type) {
  type.field("drops", &Rain::drops_)
      .field("area", &Rain::area_)
      .field("height", &Rain::height_)
      .field("speed", &Rain::speed_)
      .field("wind", &Rain::wind_)
      .field("length", &Rain::length_)
      .field("width", &Rain::width_)
      .field("color", &Rain::color_);
}

}  // namespace engine

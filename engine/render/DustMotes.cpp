#include "engine/render/DustMotes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/EffectHash.h"

namespace engine {

int DustMotes::motes() const { return std::clamp(motes_, 0, kMaxMotes); }
float DustMotes::reach() const { return std::clamp(reach_, 1.0f, 20.0f); }
float DustMotes::size() const { return std::clamp(size_, 0.002f, 0.1f); }
float DustMotes::drift() const { return std::clamp(drift_, 0.0f, 1.0f); }

Vec3 DustMotes::place(int mote, double seconds, Vec3 from, Vec3 ahead) const {
  const auto index = static_cast<std::uint32_t>(mote);
  const float half = reach() * 0.5f;
  const Vec3 centre = from + ahead * half;
  // Three slow sways a mote, each its own period of 5 to 13 s; the time is folded by a
  // long common period first so a long run keeps its precision.
  const auto t = static_cast<float>(std::fmod(seconds, 3600.0));
  Vec3 wander{0.0f};
  for (int axis = 0; axis < 3; ++axis) {
    const float period = 5.0f + 8.0f * effectHash(index, 10 + static_cast<std::uint32_t>(axis));
    const float phase = 6.2831853f * effectHash(index, 20 + static_cast<std::uint32_t>(axis));
    wander[axis] = drift() * std::sin(t * 6.2831853f / period + phase);
  }
  Vec3 at{0.0f};
  for (int axis = 0; axis < 3; ++axis) {
    // Fixed in the world, wrapped into the box around the centre.
    const float home = effectHash(index, static_cast<std::uint32_t>(axis)) * half * 2.0f + wander[axis];
    const float offset = home - centre[axis];
    at[axis] = centre[axis] + offset - half * 2.0f * std::floor((offset + half) / (half * 2.0f));
  }
  return at;
}

void DustMotes::describe(TypeBuilder<DustMotes>& type) {
  type.field("motes", &DustMotes::motes_)
      .field("reach", &DustMotes::reach_)
      .field("size", &DustMotes::size_)
      .field("drift", &DustMotes::drift_)
      .field("color", &DustMotes::color_);
}

}  // namespace engine

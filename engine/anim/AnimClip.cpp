/*
 * Maps elapsed time to a clip's own time and interpolates between the neighbouring keys.
 */
#include "engine/anim/AnimClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimClip::localTime(double time) const {
  if (length <= 0.0f || time <= 0.0) return 0.0f;
  if (!loop) return static_cast<float>(std::min(time, static_cast<double>(length)));
  // With a length of 2, 5.5 seconds gives 1.5.
  return static_cast<float>(std::fmod(time, static_cast<double>(length)));
}

Vec3 AnimClip::sample(const std::vector<Keyframe>& keys, float time) {
  if (keys.empty()) return Vec3{0.0f};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The end checks above guarantee both this key and one before it.
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& b = *after;
  const Keyframe& a = *(after - 1);
  const float span = b.time - a.time;
  // Keys at 1 and 3 sampled at 1.5 give 0.25.
  const float along = span > 0.0f ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * along;
}

}  // namespace engine

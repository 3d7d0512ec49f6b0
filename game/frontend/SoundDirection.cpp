#include "game/frontend/SoundDirection.h"

#include <array>
#include <cmath>

namespace game {

namespace {

// The sound's bearing on the ground plane, in degrees: 0 ahead, 90 right, ±180 behind, -90
// left; nothing when it is (nearly) straight above, below or at the listener.
bool bearing(const engine::ListenerPose& ears, engine::Vec3 source, float& degrees) {
  const engine::Vec3 to = source - ears.position;
  const float ahead = to.x * ears.forward.x + to.z * ears.forward.z;
  const float right = to.x * ears.right.x + to.z * ears.right.z;
  if (std::hypot(ahead, right) < 0.25f) return false;
  degrees = std::atan2(right, ahead) * 57.29578f;
  return true;
}

}  // namespace

std::string_view soundDirection(const engine::ListenerPose& ears, engine::Vec3 source) {
  static constexpr std::array<std::string_view, 8> kSectors{
      "directionAhead", "directionAheadRight", "directionRight", "directionBehindRight",
      "directionBehind", "directionBehindLeft", "directionLeft", "directionAheadLeft"};
  float degrees = 0.0f;
  if (!bearing(ears, source, degrees)) return "directionNear";
  const int sector = static_cast<int>(std::floor((degrees + 22.5f + 360.0f) / 45.0f)) % 8;
  return kSectors[static_cast<std::size_t>(sector)];
}

bool isBehind(const engine::ListenerPose& ears, engine::Vec3 source, float marginDegrees) {
  float degrees = 0.0f;
  return bearing(ears, source, degrees) && std::abs(degrees) > 90.0f + marginDegrees;
}

}  // namespace game

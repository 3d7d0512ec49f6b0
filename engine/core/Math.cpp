/*
 * Converts between quaternions and Euler degrees in yaw, pitch, roll order, and folds a value into
 * a triangle wave.
 */
#include "engine/core/Math.h"

#include <cmath>

#include <glm/gtx/euler_angles.hpp>

namespace engine {

Quat quatFromEulerDegrees(Vec3 degrees) {
  const Vec3 radians = glm::radians(degrees);
  return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(radians.y, radians.x, radians.z)));
}

Vec3 eulerDegreesFromQuat(Quat rotation) {
  float yaw = 0.0f;
  float pitch = 0.0f;
  float roll = 0.0f;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
  return glm::degrees(Vec3{pitch, yaw, roll});
}

float pingPong(float value, float length) {
  if (length <= 0.0f) return 0.0f;
  const float period = 2.0f * length;
  float phase = std::fmod(value, period);
  // fmod keeps the sign of value: with length 3, -1 gives phase -1, moved up to 5, which folds to
  // 1.
  if (phase < 0.0f) phase += period;
  return phase <= length ? phase : period - phase;
}

}  // namespace engine

#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Red, green, blue and alpha, each 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

// The world is right-handed with y up; an object looks along its -z axis.
inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

// Euler angles in degrees, applied as yaw about y, then pitch about x, then roll about z:
// x is pitch, y is yaw, z is roll.
[[nodiscard]] Quat quatFromEulerDegrees(Vec3 degrees);
[[nodiscard]] Vec3 eulerDegreesFromQuat(Quat rotation);

// Rises from 0 to length as value goes from 0 to length, falls back to 0 at 2 × length, repeats.
[[nodiscard]] float pingPong(float value, float length);

}  // namespace engine

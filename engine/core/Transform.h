#pragma once

#include "engine/core/Math.h"

namespace engine {

class Object;

// Position, rotation and scale of an object relative to its parent; world values are
// derived through the parent chain on demand. Lengths in metres, angles in degrees
// where Euler angles are used.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
  [[nodiscard]] Quat localRotation() const { return localRotation_; }
  [[nodiscard]] Vec3 localScale() const { return localScale_; }
  [[nodiscard]] Vec3 localEulerAngles() const { return eulerDegreesFromQuat(localRotation_); }
  void setLocalPosition(Vec3 position) { localPosition_ = position; }
  void setLocalRotation(Quat rotation) { localRotation_ = glm::normalize(rotation); }
  void setLocalScale(Vec3 scale) { localScale_ = scale; }
  void setLocalEulerAngles(Vec3 degrees) { localRotation_ = quatFromEulerDegrees(degrees); }

  [[nodiscard]] Vec3 position() const;
  [[nodiscard]] Quat rotation() const;
  [[nodiscard]] Vec3 eulerAngles() const { return eulerDegreesFromQuat(rotation()); }
  // The world scale, ignoring any shear a rotated, non-uniformly scaled parent adds.
  [[nodiscard]] Vec3 lossyScale() const;
  void setPosition(Vec3 worldPosition);
  void setRotation(Quat worldRotation);
  void setEulerAngles(Vec3 worldDegrees) { setRotation(quatFromEulerDegrees(worldDegrees)); }

  [[nodiscard]] Mat4 localMatrix() const;
  [[nodiscard]] Mat4 localToWorld() const;
  [[nodiscard]] Mat4 worldToLocal() const;

  // Directions in world space.
  [[nodiscard]] Vec3 forward() const { return rotation() * kForward; }
  [[nodiscard]] Vec3 right() const { return rotation() * kRight; }
  [[nodiscard]] Vec3 up() const { return rotation() * kWorldUp; }

  // Turns the object so its forward axis points at the world point; nothing happens when
  // the point is where the object is.
  void lookAt(Vec3 worldTarget, Vec3 worldUp = kWorldUp);
  void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }

  [[nodiscard]] Object& object() const { return owner_; }

 private:
  Object& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
};

}  // namespace engine

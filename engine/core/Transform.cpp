/*
 * Works out world values from local ones by walking up the parents at each call, with nothing
 * cached, so the cost grows with the depth. The world setters go the other way and store only a
 * local value, which is why an object follows when its parent moves later.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

namespace {
const Transform* parentOf(const Transform& transform) {
  Object* parent = transform.object().parent();
  return parent == nullptr ? nullptr : &parent->transform();
}
}  // namespace

Vec3 Transform::position() const {
  const Transform* parent = parentOf(*this);
  if (parent == nullptr) return localPosition_;
  // The w of 1 makes the parent's translation count.
  return Vec3(parent->localToWorld() * Vec4(localPosition_, 1.0f));
}

Quat Transform::rotation() const {
  const Transform* parent = parentOf(*this);
  if (parent == nullptr) return localRotation_;
  // Normalised at each level, so rounding errors do not build up along the chain.
  return glm::normalize(parent->rotation() * localRotation_);
}

Vec3 Transform::lossyScale() const {
  const Transform* parent = parentOf(*this);
  if (parent == nullptr) return localScale_;
  // Multiplied axis by axis: a parent at (2, 1, 1) and a local (3, 1, 1) give (6, 1, 1).
  return parent->lossyScale() * localScale_;
}

void Transform::setPosition(Vec3 worldPosition) {
  const Transform* parent = parentOf(*this);
  // Needs a parent matrix that can be inverted, so no scale above this object may be zero.
  localPosition_ = parent == nullptr ? worldPosition : Vec3(parent->worldToLocal() * Vec4(worldPosition, 1.0f));
}

void Transform::setRotation(Quat worldRotation) {
  const Transform* parent = parentOf(*this);
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = glm::normalize(parent == nullptr ? worldRotation : glm::inverse(parent->rotation()) * worldRotation);
}

Mat4 Transform::localMatrix() const {
  // A point is scaled first, then rotated, then moved; another order would let the scale stretch
  // the offset.
  Mat4 matrix = glm::translate(Mat4(1.0f), localPosition_);
  matrix *= glm::mat4_cast(localRotation_);
  return glm::scale(matrix, localScale_);
}

Mat4 Transform::localToWorld() const {
  const Transform* parent = parentOf(*this);
  return parent == nullptr ? localMatrix() : parent->localToWorld() * localMatrix();
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 offset = worldTarget - position();
  const float length = glm::length(offset);
  // Written as a negation so that a NaN length also returns here.
  if (!(length > 1e-6f)) return;
  const Vec3 direction = offset / length;
  // Looking straight along the up vector leaves the roll undefined; pick another up.
  const Vec3 up = std::abs(glm::dot(direction, glm::normalize(worldUp))) > 0.9999f ? Vec3{0.0f, 0.0f, 1.0f} : worldUp;
  setRotation(glm::quatLookAtRH(direction, up));
}

}  // namespace engine

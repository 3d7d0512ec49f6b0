/*
 * Turns the stored camera fields into view and projection matrices; the setters store values
 * unchecked, so the limits are applied at each read.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/render/VideoSettings.h"

namespace engine {

float Camera::fieldOfView() const { return std::clamp(fieldOfView_, 1.0f, 179.0f); }

float Camera::nearClip() const { return std::max(near_, 0.001f); }

// Measured from the clamped near plane: near 5 with far 2 gives 5.05, which keeps the depth range
// the projection divides by above zero.
float Camera::farClip() const { return std::max(far_, nearClip() * 1.01f); }

float Camera::effectiveFieldOfView() const {
  // A camera not (or no longer) in a live world has no settings to follow.
  if (useFieldOfViewSetting_ && isActiveAndEnabled() && world().hasStore()) return videoFieldOfView(world().store());
  return fieldOfView();
}

Mat4 Camera::viewMatrix() const {
  const Transform& where = transform();
  const Mat4 eye = glm::translate(Mat4(1.0f), where.position()) * glm::mat4_cast(where.rotation());
  return glm::inverse(eye);
}

Mat4 Camera::projectionMatrix(float aspect) const {
  // glm::perspective divides by the aspect, so a viewport of zero width needs this floor.
  return glm::perspective(glm::radians(effectiveFieldOfView()), std::max(aspect, 0.01f), nearClip(), farClip());
}

void Camera::dumpState(StateWriter& out) const {
  // The clamped field, which can differ from the angle drawn while the player's setting is
  // followed.
  out["fieldOfView"] = fieldOfView();
  out["near"] = nearClip();
  out["far"] = farClip();
}

void Camera::describe(TypeBuilder<Camera>& type) {
  type.field("fieldOfView", &Camera::fieldOfView_)
      .field("near", &Camera::near_)
      .field("far", &Camera::far_)
      .field("useFieldOfViewSetting", &Camera::useFieldOfViewSetting_);
}

}  // namespace engine

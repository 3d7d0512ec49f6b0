#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

// The eye the 3D view is drawn from: the object's position, looking along its forward (-z)
// axis, with a perspective projection. The renderer draws from the first camera that is
// enabled on an object active in the hierarchy (in object order). Data only: no GL here.
//
// Scene file ("Camera"):
//   fieldOfView          vertical angle in degrees, kept within 1..179, default 60
//   near, far            clip distances in metres, default 0.1 and 200 (far is kept beyond near)
//   useFieldOfViewSetting  boolean, default true: the player's "video.fieldOfView" setting
//                        replaces fieldOfView while the camera is enabled in a world with a
//                        settings store (cut-scene cameras that need their own angle turn
//                        it off)
class Camera : public Component {
 public:
  [[nodiscard]] float fieldOfView() const;
  void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
  [[nodiscard]] float nearClip() const;
  [[nodiscard]] float farClip() const;
  void setClipPlanes(float nearClip, float farClip) {
    near_ = nearClip;
    far_ = farClip;
  }
  [[nodiscard]] bool useFieldOfViewSetting() const { return useFieldOfViewSetting_; }
  void setUseFieldOfViewSetting(bool use) { useFieldOfViewSetting_ = use; }

  // The vertical angle the view is drawn with: the setting (clamped 50..100) when this camera
  // follows it, is enabled on an active object and the world has a store; else fieldOfView.
  [[nodiscard]] float effectiveFieldOfView() const;
  // World to view space (the inverse of the object's world transform, scale ignored).
  [[nodiscard]] Mat4 viewMatrix() const;
  // View to clip space for a viewport of this width ÷ height (OpenGL's -1..1 depth range).
  [[nodiscard]] Mat4 projectionMatrix(float aspect) const;

  void dumpState(StateWriter& out) const override;

  static void describe(TypeBuilder<Camera>& type);

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.1f;
  float far_ = 200.0f;
  bool useFieldOfViewSetting_ = true;
};

}  // namespace engine

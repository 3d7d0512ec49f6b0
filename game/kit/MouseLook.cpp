/*
 * Applies the frame's look input as two separate rotations: yaw on this object, pitch on the
 * camera. The pitch is kept as a number and written to the camera whole, so onEnable() has to read
 * it back from the camera before update() adds to it.
 */
#include "game/kit/MouseLook.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

void MouseLook::onEnable() {
  // Picks the look up where something else (a cut scene, a zombie) left the camera.
  if (camera) pitch_ = std::clamp(camera->transform().localEulerAngles().x, minimumPitch, maximumPitch);
}

void MouseLook::start() {
  if (!camera) {
    world().log().warning("game", "the mouse look of \"" + object().name() + "\" has no camera: it only turns");
  }
}

void MouseLook::update() {
  if (world().time().timeScale() <= 0.0f) return;
  const engine::Input& input = world().input();
  const float lookX = input.axis(engine::axes::kLookX);
  const float lookY = input.axis(engine::axes::kLookY);

  if (lookX != 0.0f) {
    // Turning right is a negative angle about +y in a right-handed, y-up world.
    const engine::Quat turn = glm::angleAxis(glm::radians(-lookX * sensitivity), engine::kWorldUp);
    // Multiplying from the left turns about the world's axis even if the body is tilted. An axis
    // value of 10 at sensitivity 0.2 turns 2 degrees right.
    transform().setRotation(turn * transform().rotation());
  }
  if (lookY != 0.0f && camera) {
    // The clamped value is what is stored, so pushing past a limit builds up nothing to undo.
    pitch_ = std::clamp(pitch_ + lookY * sensitivity, minimumPitch, maximumPitch);
    camera->transform().setLocalEulerAngles({pitch_, 0.0f, 0.0f});
  }
}

void MouseLook::dumpState(engine::StateWriter& out) const {
  out["pitch"] = pitch_;
}

void MouseLook::describe(engine::TypeBuilder<MouseLook>& type) {
  type.field("sensitivity", &MouseLook::sensitivity)
      .field("minimumPitch", &MouseLook::minimumPitch)
      .field("maximumPitch", &MouseLook::maximumPitch)
      .field("camera", &MouseLook::camera);
}

}  // namespace game

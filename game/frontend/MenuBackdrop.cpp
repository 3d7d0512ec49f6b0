/*
 * Sways an object about y and flickers its light, both computed afresh from the real time since
 * start, so no error builds up over frames.
 */
#include "game/frontend/MenuBackdrop.h"

#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "game/level/TorchFlicker.h"

namespace game {

void MenuBackdrop::start() {
  startAngles_ = transform().localEulerAngles();
  startedAt_ = world().time().realTime();
  // Without a light this stays at -1, which update takes as nothing to dim.
  if (const auto* light = object().getComponent<engine::Light>()) fullIntensity_ = light->intensity();
}

void MenuBackdrop::update() {
  const double seconds = world().time().realTime() - startedAt_;
  // Guards the division below and keeps a non-finite angle out of the transform.
  if (swaySeconds > 0.0f && std::isfinite(swayDegrees)) {
    // With 12 s and 18 degrees, 3 s gives +18 and 9 s gives -18.
    const double phase = 2.0 * std::numbers::pi * seconds / static_cast<double>(swaySeconds);
    engine::Vec3 angles = startAngles_;
    angles.y += swayDegrees * static_cast<float>(std::sin(phase));
    transform().setLocalEulerAngles(angles);
  }
  auto* light = object().getComponent<engine::Light>();
  if (light == nullptr || fullIntensity_ < 0.0f) return;
  light->setIntensity(fullIntensity_ * TorchFlicker::brightness(battery, seconds));
}

void MenuBackdrop::describe(engine::TypeBuilder<MenuBackdrop>& type) {
  type.field("swayDegrees", &MenuBackdrop::swayDegrees)
      .field("swaySeconds", &MenuBackdrop::swaySeconds)
      .field("battery", &MenuBackdrop::battery);
}

}  // namespace game

/*
 * Computes the light's intensity afresh each frame from the battery gauge and game time. The
 * randomness is a hash of the time slot, not a generator with state, so brightness depends on its
 * arguments alone. update scales the intensity stored by start, not the current one, so dips do
 * not build up from frame to frame.
 */
#include "game/level/TorchFlicker.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/devices/DeviceSettings.h"
#include "engine/render/Light.h"
#include "engine/store/SettingsStore.h"
#include "game/core/ComfortSettings.h"
#include "game/level/TimerScript.h"

namespace game {

namespace {

// A repeatable 0..1 draw for a slot of time.
float draw(std::int64_t slot, std::uint32_t salt) {
  std::uint32_t h = static_cast<std::uint32_t>(slot) * 2654435761u ^ salt * 2246822519u;
  h = (h ^ (h >> 15)) * 2246822519u;
  h ^= h >> 13;
  // The low 24 bits fit a float exactly, so the result covers 0 to 1 with both ends included.
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// A dip lasts one slot: an eighteenth of a second, the stutter of a loose contact.
constexpr double kSlotsPerSecond = 18.0;

}  // namespace

float TorchFlicker::brightness(float battery, double seconds, bool reducedFlashes) {
  if (battery >= TimerScript::kYellowBelow) return 1.0f;
  const bool red = battery < TimerScript::kRedBelow;
  const auto slot = static_cast<std::int64_t>(std::floor(seconds * kSlotsPerSecond));
  // Dips come in bursts: a burst second has most of its slots dipping.
  const auto second = static_cast<std::int64_t>(std::floor(seconds));
  // The salts 7, 3 and 5 keep the burst, dip and depth draws apart even where their slot numbers
  // coincide.
  const bool burst = draw(second, 7) < (red ? 0.35f : 0.12f);
  const float chance = burst ? 0.6f : (red ? 0.05f : 0.015f);
  if (draw(slot, 3) >= chance) return 1.0f;
  // The deepest red dip is 0.45 + 0.45 = 0.9, leaving 0.1 of the light; with reduced flashes it is
  // 0.27, leaving 0.73.
  const float depth = (red ? 0.45f : 0.25f) + (red ? 0.45f : 0.3f) * draw(slot, 5);
  return 1.0f - depth * (reducedFlashes ? kReducedDepth : 1.0f);
}

void TorchFlicker::start() {
  if (const auto* light = object().getComponent<engine::Light>()) fullIntensity_ = light->intensity();
}

void TorchFlicker::update() {
  auto* light = object().getComponent<engine::Light>();
  // A negative fullIntensity_ means start found no light, so there is no base to scale from.
  if (light == nullptr || fullIntensity_ < 0.0f) return;
  float battery = 1.0f;
  if (TimerScript* timer = TimerScript::Instance.get(); timer != nullptr && timer->BatteryImg) {
    battery = timer->BatteryImg->fillAmount();
  }
  const bool reduced = world().hasStore() && engine::readSettingSwitch(world().store(), kReducedFlashesKey);
  light->setIntensity(fullIntensity_ * brightness(battery, world().time().time(), reduced));
}

void TorchFlicker::describe(engine::TypeBuilder<TorchFlicker>&) {}

}  // namespace game

/*
 * Reports this component's enabling and disabling to the world's TouchControls, with counted_
 * letting a disable through only after an enable was reported.
 */
#include "engine/touch/TouchControlsZone.h"

#include "engine/core/World.h"
#include "engine/touch/TouchControls.h"

namespace engine {

void TouchControlsZone::onEnable() {
  world().system<TouchControls>().zoneEnabled();
  counted_ = true;
}

void TouchControlsZone::onDisable() {
  if (!counted_) return;
  counted_ = false;
  if (auto* controls = world().findSystem<TouchControls>()) controls->zoneDisabled();
}

}  // namespace engine

#include "game/level/MinimapMarker.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace game {

void MinimapMarker::lateUpdate() {
  if (!player) return;
  const engine::Transform& body = player->transform();
  const engine::Vec3 at = body.position();
  // The map's y runs down the screen as the level's z runs south.
  if (auto* rect = object().getComponent<engine::UiRect>()) {
    rect->setPosition({(at.x - origin.x) * scale, (at.z - origin.z) * scale});
  }
  const engine::Vec3 facing = body.forward();
  // The mark points up (north, -z) unturned; it turns as the player does, clockwise to the east.
  const float heading = glm::degrees(std::atan2(facing.x, -facing.z));
  transform().setEulerAngles({0.0f, 0.0f, -heading});
}

void MinimapMarker::describe(engine::TypeBuilder<MinimapMarker>& type) {
  type.field("player", &MinimapMarker::player)
      .field("origin", &MinimapMarker::origin)
      .field("scale", &MinimapMarker::scale);
}

}  // namespace game

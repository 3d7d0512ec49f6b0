/*
 * Enables the linked spawner on request; with none linked the call does nothing.
 */
#include "game/actors/ShootManager.h"

namespace game {

void ShootManager::EnableEneimes() {
  if (Enemies) Enemies->setEnabled(true);
}

void ShootManager::describe(engine::TypeBuilder<ShootManager>& type) {
  type.field("Enemies", &ShootManager::Enemies).method("EnableEneimes", &ShootManager::EnableEneimes);
}

}  // namespace game

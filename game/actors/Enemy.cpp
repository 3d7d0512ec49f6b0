/*
 * Ends the level when the player touches this enemy, then keeps the camera on it. The trigger
 * handler marks the shared level and walker state and sets over, which update reads each frame to
 * turn the camera.
 */
#include "game/actors/Enemy.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/level/PlayerGameManager.h"
#include "game/services/Rumble.h"
#include "game/level/UiManager.h"

namespace game {

namespace {
constexpr std::string_view kPlayerTagPart = "Player";
constexpr std::string_view kMainCameraTag = "MainCamera";
}  // namespace

void Enemy::onTriggerEnter(engine::Object& other) {
  // A substring match, so a tag such as "PlayerBody" counts too.
  if (other.tag().find(kPlayerTagPart) == std::string::npos) return;
  if (auto* animator = object().getComponent<engine::Animator>()) animator->SetTrigger("Attack");
  // Must stay ahead of setting over below, which limits the rumble to the first contact; later
  // entries still replay the attack trigger.
  if (!over) rumble(world(), RumbleMoment::ZombieAttack);
  if (PlayerGameManager::instance) PlayerGameManager::instance->levelCompleteCheck = true;
  world().log().info("game", "LEVEL UP");
  over = true;
  if (FirstPersonWalker::instance) FirstPersonWalker::instance->dead = true;
}

void Enemy::update() {
  if (!over) return;
  // Looked up again each frame, so a replaced camera is picked up; only the first one found is
  // turned.
  const std::vector<engine::Object*> cameras = world().findWithTag(kMainCameraTag);
  if (!cameras.empty()) cameras.front()->transform().lookAt(transform().position());
}

void Enemy::LeveComplete() {
  if (UiManager::Instance) UiManager::Instance->OnLevelCompleted.invoke();
}

void Enemy::describe(engine::TypeBuilder<Enemy>& type) {
  type.field("over", &Enemy::over).method("LeveComplete", &Enemy::LeveComplete);
}

}  // namespace game

#include "game/kit/FirstPersonWalker.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/kit/MouseLook.h"

namespace game {

namespace {
constexpr std::string_view kHurtTag = "hurt";
}  // namespace

void FirstPersonWalker::awake() { instance = this; }

void FirstPersonWalker::lateUpdate() {
  if (!dead) return;
  dead = false;
  die();
}

void FirstPersonWalker::onTriggerEnter(engine::Object& other) { touched(other); }

void FirstPersonWalker::onCollisionEnter(engine::Object& other) { touched(other); }

void FirstPersonWalker::touched(engine::Object& other) {
  if (!other.compareTag(kHurtTag)) return;
  world().log().info("game", "hurt");
  die();
}

void FirstPersonWalker::die() {
  ApplyDamage(kKillDamage);
  invoke("GameOver", kGameOverDelaySeconds);
}

void FirstPersonWalker::ApplyDamage(float amount) {
  if (health <= 0.0f) return;
  health = std::max(0.0f, health - amount);
  if (health > 0.0f) return;
  moving = false;
  // A dead player no longer looks around; the camera stays where the death left it.
  if (auto* look = object().getComponentInChildren<MouseLook>(true)) look->setEnabled(false);
  world().log().info("game", "the player is dead");
}

void FirstPersonWalker::GameOver() {
  world().log().info("game", "GameOver: the level is failed");
  onGameOver.invoke();
}

void FirstPersonWalker::dumpState(nlohmann::json& out) const {
  out["moving"] = moving;
  out["dead"] = dead;
  out["health"] = health;
}

void FirstPersonWalker::describe(engine::TypeBuilder<FirstPersonWalker>& type) {
  type.field("moving", &FirstPersonWalker::moving)
      .field("dead", &FirstPersonWalker::dead)
      .field("health", &FirstPersonWalker::health)
      .field("onGameOver", &FirstPersonWalker::onGameOver)
      .method("GameOver", &FirstPersonWalker::GameOver)
      .method("ApplyDamage", &FirstPersonWalker::ApplyDamage);
}

}  // namespace game

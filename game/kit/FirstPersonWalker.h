#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The player's body as the rest of the game sees it: whether the player walks, the flag
// enemies set to kill the player, health, and the level-failed call 2 s after a death.
class FirstPersonWalker : public engine::Behaviour {
 public:
  // The latest walker created.
  inline static engine::Ref<FirstPersonWalker> instance;

  // True while the player walks (the companion animates from it).
  bool moving = false;
  // Set by an enemy to kill the player; the walker clears it at the end of the frame.
  bool dead = false;
  // 0 is dead.
  float health = 100.0f;
  // Raised by GameOver: the level scene binds the level-failed handler here.
  engine::Event onGameOver;

  // Raises onGameOver. Called by name 2 s after a death.
  void GameOver();
  // Takes health off; at 0 the player dies (the look stops; no scene is loaded here, the
  // level ends through GameOver).
  void ApplyDamage(float amount);

  void dumpState(nlohmann::json& out) const override;

  static void describe(engine::TypeBuilder<FirstPersonWalker>& type);

 protected:
  void awake() override;
  void lateUpdate() override;
  void onTriggerEnter(engine::Object& other) override;
  void onCollisionEnter(engine::Object& other) override;

 private:
  static constexpr float kKillDamage = 100.0f;
  static constexpr float kGameOverDelaySeconds = 2.0f;

  void die();
  void touched(engine::Object& other);
};

}  // namespace game

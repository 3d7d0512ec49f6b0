#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace game {

// A trigger enemy that kills the player on contact, in any mode: when something whose tag
// contains "Player" enters its trigger volume it fires "Attack" on its animation
// controller, marks the level as decided (PlayerGameManager's levelCompleteCheck), logs
// "LEVEL UP" and sets the walker's dead flag; from then on the main camera looks at it.
class Enemy : public engine::Behaviour {
 public:
  // The enemy has caught the player.
  bool over = false;

  // Raises the level-completed event; bound in the scene, not called by the game.
  void LeveComplete();

  static void describe(engine::TypeBuilder<Enemy>& type);

 protected:
  void update() override;
  void onTriggerEnter(engine::Object& other) override;
};

}  // namespace game

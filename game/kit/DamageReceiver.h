#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"

namespace game {

// Marks an object that the player's weapons can hit (the zombies, the hit-mode targets).
// The kit deals no damage of its own: a hit on an enemy-layer object carrying this logs
// "hit", fires the target's "die" trigger and hands the kill to the game (the story zombie's
// Kill, or hit mode's target death). Colliders on children count as the receiver's object.
class DamageReceiver : public engine::Behaviour {
 public:
  // Raised on every hit, before the kill; the scene may bind effects here.
  engine::Event onHit;
  // Hits taken so far.
  int hits = 0;

  void dumpState(nlohmann::json& out) const override;

  static void describe(engine::TypeBuilder<DamageReceiver>& type);
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

// Marks an object that the player's weapons can hit (the zombies, the hit-mode targets).
// The kit deals no damage of its own: a hit on an enemy-layer object carrying this counts
// the hit, fires the "die" trigger of the object's animation controller and raises onHit,
// which the enemy on the object hears to die its own way (the story zombie's Kill, hit
// mode's target death). Colliders on children count as the receiver's object.
class DamageReceiver : public engine::Behaviour {
 public:
  // Raised on every hit, after the "die" trigger: the scene's bindings, then the listeners
  // added in code (the enemy's death).
  engine::Event onHit;
  // Hits taken so far.
  int hits = 0;
  // Hears "die"; the first controller on the object or its children when not set.
  engine::Ref<engine::Animator> animator;

  // Where the latest hit landed and the way the shot was going (unit), for what follows
  // it (the blood); a hit given without them leaves the receiver's own place and forward.
  engine::Vec3 lastHitPoint{0.0f};
  engine::Vec3 lastHitDirection{0.0f, 0.0f, -1.0f};

  // A weapon's hit landed here.
  void receiveHit();
  void receiveHit(engine::Vec3 point, engine::Vec3 direction);

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<DamageReceiver>& type);
};

}  // namespace game

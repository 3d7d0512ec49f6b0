#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

// The child ally of some story levels. It waits where the level placed it until the player
// (tagged exactly "Player") walks into its trigger volume on a level whose rules let it be
// met (every level but the first); from then on it follows `target` over the navigation mesh
// at speed 1, turned as the target is turned, and plays "walk" while the player walks and
// "idle" while the player stands, each trigger once per change of the player's movement.
class Companion : public engine::Behaviour {
 public:
  static constexpr float kFollowSpeed = 1.0f;

  engine::Ref<engine::Object> target;
  engine::Ref<engine::NavMeshAgent> agent;
  bool check = false;
  // The last companion created.
  inline static engine::Ref<Companion> instance;
  engine::Ref<engine::Animator> KidAnimation;
  bool walking = false;
  engine::Ref<engine::Object> RunButton;

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<Companion>& type);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Object& other) override;
  void onCollisionEnter(engine::Object& other) override;
};

}  // namespace game

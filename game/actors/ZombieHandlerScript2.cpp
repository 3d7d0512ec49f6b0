/*
 * Shares one Animator between two users: the pursuit triggers it through animate, and the damage
 * receiver on the same object is given it as its own.
 */
#include "game/actors/ZombieHandlerScript2.h"

namespace game {

void ZombieHandlerScript2::awake() {
  PursuingZombie::awake();
  lendAnimatorToReceiver();
}

void ZombieHandlerScript2::start() {
  PursuingZombie::start();
  // Repeated from awake to reach a receiver added since then; otherwise it just assigns the same
  // animator again.
  lendAnimatorToReceiver();
  targetPlayer();
}

void ZombieHandlerScript2::lendAnimatorToReceiver() {
  if (!anim) return;
  if (auto* receiver = object().getComponent<DamageReceiver>()) receiver->animator = anim;
}

bool ZombieHandlerScript2::inView() const { return hitModeDetectorSees(); }

void ZombieHandlerScript2::animate(const std::string& move) {
  if (anim) anim->SetTrigger(move);
}

void ZombieHandlerScript2::attack() { hitModeAttack(kApplyDeadDelaySeconds); }

void ZombieHandlerScript2::describe(engine::TypeBuilder<ZombieHandlerScript2>& type) {
  describeCommon(type);
  type.field("anim", &ZombieHandlerScript2::anim);
}

}  // namespace game

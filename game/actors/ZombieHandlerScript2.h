#pragma once

#include "engine/anim/Animator.h"
#include "game/actors/PursuingZombie.h"

namespace game {

// The hit-mode target: like ZombieHandlerScript1 (hit-mode detector, the "FPS Player"
// target, ApplyDead 1.5 s after an attack that blinds every hit-mode detector), but its
// animation controller `anim` hears the triggers "run", "walk" and "attack" and its audio
// source is left as it is when it starts to run; `anim` is also the controller its damage
// receiver fires "die" on. Its death by a weapon hit belongs to hit mode, once: a dead
// target (this behaviour off) is not killed again.
class ZombieHandlerScript2 : public PursuingZombie {
 public:
  static constexpr float kApplyDeadDelaySeconds = 1.5f;

  engine::Ref<engine::Animator> anim;

  static void describe(engine::TypeBuilder<ZombieHandlerScript2>& type);

 protected:
  [[nodiscard]] bool inView() const override;
  void animate(const std::string& move) override;
  void attack() override;
  [[nodiscard]] bool diesInHitMode() const override { return enabled(); }
  void awake() override;
  void start() override;

 private:
  void lendAnimatorToReceiver();
};

}  // namespace game

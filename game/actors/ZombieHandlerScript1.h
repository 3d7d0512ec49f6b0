#pragma once

#include "engine/anim/Animation.h"
#include "game/actors/PursuingZombie.h"

namespace game {

// A zombie animated by named clips (`anim`: cross-fades to "run", "walk" and "attack 3"),
// paired with the hit-mode detector (FOVDetection1::instance); its target is the object
// named "FPS Player". Starting to run it sounds its audio source and the chase effect
// Sunspense (unless an effect already sounds) at half volume. Attacking, it blinds every
// hit-mode detector (FOVDetection1::over) and calls ApplyDead 1.5 s later.
class ZombieHandlerScript1 : public PursuingZombie {
 public:
  static constexpr float kApplyDeadDelaySeconds = 1.5f;
  static constexpr float kCrossFadeSeconds = 0.25f;

  engine::Ref<engine::Animation> anim;

  static void describe(engine::TypeBuilder<ZombieHandlerScript1>& type);

 protected:
  [[nodiscard]] bool inView() const override;
  void animate(const std::string& move) override;
  void runningAudio() override;
  void afterRunning() override;
  void attack() override;
  void start() override;
};

}  // namespace game

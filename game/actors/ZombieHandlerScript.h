#pragma once

#include "game/actors/FOVDetection.h"
#include "game/actors/PursuingZombie.h"

namespace game {

// The story-mode zombie. It sees through the FOVDetection on its own object or its children
// (the registered FOVDetection::instance only when it has none of its own), so every zombie
// of a level hunts with its own eyes. Its animation controller is the Animator on its own
// object. Attacking, it hides the player-side arrow, UI and the pause button, holds the
// camera on LookAtPointForGameOver with the mouse look off, and calls ApplyDead 1.7 s later.
// A weapon hit kills it (Kill). Only the level's story zombie, the one its fight objects
// name, ends the level with its death: 5 s after the kill, or after the last grab when it
// falls before the level's objects are all in hand. The other zombies of a level (the
// walkers) just die.
class ZombieHandlerScript : public PursuingZombie {
 public:
  static constexpr float kApplyDeadDelaySeconds = 1.7f;
  static constexpr float kLevelCompleteDelaySeconds = 5.0f;

  // The last story zombie created.
  inline static engine::Ref<ZombieHandlerScript> instance;

  // The story-mode kill, run on a weapon hit after the kit logged "hit" and fired "die": this
  // zombie's detector, its agent, its audio source and this behaviour are switched off; the
  // story zombie's death then completes the level 5 s later, unless its fight has not begun
  // (PlayerGameManager::storyZombieKilled). An ApplyDead already pending from an attack
  // still comes.
  void Kill();

  // This zombie's death ends the level: the chosen level's fight objects name it. A scene
  // without a configured level has no other zombies to tell it from.
  [[nodiscard]] bool isStoryZombie() const;

  static void describe(engine::TypeBuilder<ZombieHandlerScript>& type);

 protected:
  [[nodiscard]] bool inView() const override;
  void animate(const std::string& move) override;
  void runningAudio() override;
  void attack() override;
  void whileOver() override;
  void storyKill() override;
  void awake() override;

 private:
  // Its own detector, or the registered one when it has none.
  [[nodiscard]] FOVDetection* eyes() const;

  mutable engine::Ref<FOVDetection> ownDetector_;
};

}  // namespace game

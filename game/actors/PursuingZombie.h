#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Image.h"
#include "game/kit/DamageReceiver.h"
#include "game/kit/MouseLook.h"

namespace game {

// What the three zombies share: the fields of the scene and the pursuit step, every frame,
// in this order:
//   1. the level reported complete (PlayerGameManager::instance->levelCompleteCheck): the
//      agent is disabled;
//   2. in view: the agent is enabled and sent to the target; the zombie turns about the
//      vertical to face it;
//   3. one of: start running (not running, in view, not over), fall back to walking (not
//      walking, running, out of view, not over), or attack (in view and within the agent's
//      stopping distance, measured along the ground as the agent measures its path);
//   4. over: the main camera is turned to LookAtPointForGameOver (and, in the story zombie,
//      the mouse look disabled).
// "In view" is read afresh at each test. The variants say what in view means, how the
// animation hears the changes, and what an attack does.
//
// A zombie hears the weapon hits on the DamageReceiver of its own object (the kit has fired
// "die" by then): in story mode the variant's storyKill, in any other mode hit mode's target
// death (HitMode::TargetDeath).
class PursuingZombie : public engine::Behaviour {
 public:
  static constexpr float kRunningSpeed = 3.0f;
  static constexpr float kWalkingSpeed = 2.0f;

  engine::Ref<engine::Object> target;
  engine::Ref<engine::NavMeshAgent> agent;
  bool running = false;
  bool walking = true;
  engine::Ref<engine::Object> UI;
  engine::Ref<engine::Object> Pausebutton;
  engine::Ref<engine::Image> BloodSplashes;
  engine::Ref<engine::Object> TargetForLookAt;
  engine::Ref<engine::Object> LookAtPointForGameOver;
  engine::Ref<MouseLook> sml;
  bool over = false;
  bool playsoundCheck = false;

  // Sets the player walker's dead flag: the walker kills the player and fails the level.
  void ApplyDead();
  // Raise the level events; bound in the scene (animation events), not called by the game.
  void GameOver();
  void LevelComleted();

  void dumpState(engine::StateWriter& out) const override;

 protected:
  // The detector's verdict this instant.
  [[nodiscard]] virtual bool inView() const = 0;
  // The animation for "run", "walk" and "attack".
  virtual void animate(const std::string& move) = 0;
  // Starting to run: what the audio source does before the speed is set, and after.
  virtual void runningAudio() {}
  virtual void afterRunning() {}
  virtual void attack() = 0;
  virtual void whileOver();
  // A weapon hit in story mode, and whether one in another mode kills the target.
  virtual void storyKill() {}
  [[nodiscard]] virtual bool diesInHitMode() const { return true; }

  void awake() override;
  void start() override;
  void onDestroy() override;
  void update() override;
  void onCollisionEnter(engine::Object& other) override;

  // The hit-mode zombies: they chase the object named "FPS Player", see through the
  // hit-mode detector, and an attack blinds every such detector and calls ApplyDead later.
  void targetPlayer();
  [[nodiscard]] static bool hitModeDetectorSees();
  void hitModeAttack(float applyDeadDelaySeconds);

  // The target is close enough to attack: within the agent's stopping distance along the
  // ground, and not above or below the zombie by more than the agent's height.
  [[nodiscard]] bool withinReach() const;

  void setAudioEnabled(bool enabled);
  // The agent, stopped, and the final check of every attack.
  void stopAgent();
  void turnCameraToGameOverPoint();


  template <class C>
  static void describeCommon(engine::TypeBuilder<C>& type) {
    type.field("target", &PursuingZombie::target)
        .field("agent", &PursuingZombie::agent)
        .field("running", &PursuingZombie::running)
        .field("walking", &PursuingZombie::walking)
        .field("UI", &PursuingZombie::UI)
        .field("Pausebutton", &PursuingZombie::Pausebutton)
        .field("BloodSplashes", &PursuingZombie::BloodSplashes)
        .field("TargetForLookAt", &PursuingZombie::TargetForLookAt)
        .field("LookAtPointForGameOver", &PursuingZombie::LookAtPointForGameOver)
        .field("sml", &PursuingZombie::sml)
        .field("over", &PursuingZombie::over)
        .field("playsoundCheck", &PursuingZombie::playsoundCheck)
        .method("ApplyDead", &PursuingZombie::ApplyDead)
        .method("GameOver", &PursuingZombie::GameOver)
        .method("LevelComleted", &PursuingZombie::LevelComleted);
  }

 private:
  void listenForHits();
  void shot();

  engine::Ref<DamageReceiver> receiver_;
  engine::Event::ListenerId hitListener_ = 0;
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// Hit mode's score and ammunition: every kill scores 10, puts a round back into the
// current weapon's magazine (without a cap) and spawns the next target at once; the best
// score is stored under "highscore". The game ends 2 s after a shot with the reserve empty
// if the magazine is still empty then.
//
// Registration: a controller created while none is live registers in Instance; one created
// while one is clears the registration.
class HitMode : public engine::Behaviour {
 public:
  inline static engine::Ref<HitMode> Instance;

  // ": " and the running score.
  engine::Ref<engine::Text> Score;
  // The current weapon's magazine count, bare.
  engine::Ref<engine::Text> ammo;
  // ": " and the stored best, during play.
  engine::Ref<engine::Text> HScore;
  // The game-over screen's ": " and score, and ": " and stored best.
  engine::Ref<engine::Text> ScoreGameOver;
  engine::Ref<engine::Text> HighScore;
  int scoreValue = 0;

  // After every magazine shot of the kit: refreshes ammo and, with the reserve empty, starts
  // a CheckGameOver (each such shot its own).
  void setScore();
  // After a target's death: the next target, "Hit++", 10 points, the best stored when beaten,
  // one round back into the magazine, the texts, the grab sound.
  void OnHit();
  // Refreshes ammo from the magazine.
  void HitMiss();
  // Waits 2 s of game time; a magazine still empty ends the game ("over").
  engine::Routine CheckGameOver();

  // The death of a hit-mode target by a weapon hit, after the kit logged "hit" and fired
  // "die": its detector, its zombie's agent, its audio source and collider are switched
  // off, its tag becomes "Untagged", its zombie behaviour is switched off, it is destroyed
  // 3 s later, and the registered controller's OnHit runs.
  static void TargetDeath(engine::Object& target);

  static constexpr int kPointsPerKill = 10;
  static constexpr float kGameOverCheckSeconds = 2.0f;
  static constexpr float kDeadTargetSeconds = 3.0f;

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<HitMode>& type);

 protected:
  void awake() override;
  void start() override;

 private:
  [[nodiscard]] int storedHighscore() const;
  void showMagazine();
};

}  // namespace game

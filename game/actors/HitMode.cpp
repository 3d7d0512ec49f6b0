/*
 * A kill enters through the static TargetDeath, which shuts the target down, schedules its removal
 * and hands over to OnHit on the registered controller. The magazine and reserve live in
 * Weapon::Instance and the best score in the settings store, so the texts are filled from fresh
 * reads rather than from copies kept here. A shot with the reserve empty starts a delayed routine
 * that looks at the magazine again before it ends the game.
 */
#include "game/actors/HitMode.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/store/SettingsStore.h"
#include "game/actors/EnemyPoolManager.h"
#include "game/actors/FOVDetection1.h"
#include "game/actors/ZombieHandlerScript2.h"
#include "game/core/ProgressKeys.h"
#include "game/kit/Weapon.h"
#include "game/level/UiManager.h"
#include "game/services/Sound.h"

namespace game {

namespace {
std::string withPrefix(int value) { return ": " + std::to_string(value); }

// A text the scene left unset is skipped, so each display is optional.
void setText(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->setText(std::move(value));
}
}  // namespace

void HitMode::awake() {
  if (Instance) {
    Instance.reset();
  } else {
    Instance = this;
  }
}

void HitMode::start() { setText(HScore, withPrefix(storedHighscore())); }

int HitMode::storedHighscore() const {
  return world().hasStore() ? world().store().getInt(progress::kHighscore, progress::kHighscoreDefault)
                            : progress::kHighscoreDefault;
}

void HitMode::showMagazine() {
  if (Weapon::Instance) setText(ammo, std::to_string(Weapon::Instance->bulletsLeft));
}

void HitMode::setScore() {
  showMagazine();
  // Here ammo is the reserve and bulletsLeft the magazine. Rounds may still be loaded when the
  // check starts; the routine tests for them after its wait.
  if (Weapon::Instance && Weapon::Instance->ammo <= 0) startRoutine(CheckGameOver());
}

void HitMode::HitMiss() { showMagazine(); }

engine::Routine HitMode::CheckGameOver() {
  co_await engine::waitSeconds(kGameOverCheckSeconds);
  // A kill within the wait has put a round back: the game goes on.
  if (Weapon::Instance && Weapon::Instance->bulletsLeft > 0) co_return;
  // Both texts are written before the event, so its listeners find them up to date.
  setText(ScoreGameOver, withPrefix(scoreValue));
  setText(HighScore, withPrefix(storedHighscore()));
  if (UiManager::Instance) UiManager::Instance->OnLevelFailed.invoke();
  world().log().info("game", "over");
}

void HitMode::OnHit() {
  if (EnemyPoolManager::instance) EnemyPoolManager::instance->SpawnEnemies();
  world().log().info("game", "Hit++");
  scoreValue += kPointsPerKill;
  // Must come before the text below, which reads the best back from the store. With a stored best
  // of 45, a kill that takes the score from 40 to 50 stores and shows 50; an equal score stores
  // nothing.
  if (scoreValue > storedHighscore() && world().hasStore()) world().store().setInt(progress::kHighscore, scoreValue);
  setText(HScore, withPrefix(storedHighscore()));
  if (Weapon::Instance) Weapon::Instance->bulletsLeft += 1;
  showMagazine();
  setText(Score, withPrefix(scoreValue));
  playEffect(world(), &AudioClipsSource::grab);
}

void HitMode::TargetDeath(engine::Object& target) {
  if (auto* detector = target.getComponentInChildren<FOVDetection1>(true)) detector->setEnabled(false);
  auto* zombie = target.getComponent<ZombieHandlerScript2>();
  if (zombie != nullptr && zombie->agent) zombie->agent->setEnabled(false);
  if (auto* audio = target.getComponent<engine::AudioSource>()) audio->setEnabled(false);
  // The target's own collider is preferred; a child's is looked up only when it has none.
  engine::Collider* collider = target.getComponent<engine::Collider>();
  if (collider == nullptr) collider = target.getComponentInChildren<engine::Collider>(true);
  if (collider != nullptr) collider->setEnabled(false);
  target.setTag(std::string(engine::kUntagged));
  if (zombie != nullptr) zombie->setEnabled(false);

  // The body lies for 3 s; the timed call belongs to the target, so it goes with it.
  engine::Ref<engine::Object> body(&target);
  const auto removeBody = [body] {
    if (body) body->destroy();
  };
  // The timer needs a behaviour to run on: one of the target's, else the controller. With neither,
  // the target is destroyed at once.
  if (auto* owner = target.getComponent<engine::Behaviour>()) {
    owner->invoke(removeBody, kDeadTargetSeconds);
  } else if (Instance) {
    Instance->invoke(removeBody, kDeadTargetSeconds);
  } else {
    target.destroy();
  }
  // Runs now rather than with the removal, so score and next spawn do not wait for the body.
  if (Instance) Instance->OnHit();
}

void HitMode::dumpState(engine::StateWriter& out) const {
  out["scoreValue"] = scoreValue;
  out["registered"] = Instance.get() == this;
}

void HitMode::describe(engine::TypeBuilder<HitMode>& type) {
  type.field("Score", &HitMode::Score)
      .field("ammo", &HitMode::ammo)
      .field("HScore", &HitMode::HScore)
      .field("ScoreGameOver", &HitMode::ScoreGameOver)
      .field("HighScore", &HitMode::HighScore)
      .field("scoreValue", &HitMode::scoreValue)
      .method("setScore", &HitMode::setScore)
      .method("OnHit", &HitMode::OnHit)
      .method("HitMiss", &HitMode::HitMiss);
}

}  // namespace game

/*
 * Fills in the hooks of PursuingZombie for story mode: sight through a detector, moves as animator
 * triggers, the attack and the kill. Both endings are timed calls by name, ApplyDead after an
 * attack and LevelComleted after a kill, so they arrive well after the method that asked for them
 * has returned. The over flag marks that an attack has begun, and the enabled state marks whether
 * the zombie can still be killed.
 */
#include "game/actors/ZombieHandlerScript.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/actors/FOVDetection.h"
#include "game/kit/MouseLook.h"
#include "game/level/GamePlayManager.h"
#include "game/level/LevelSetting.h"
#include "game/level/PlayerGameManager.h"
#include "game/services/Rumble.h"

namespace game {

namespace {

// A number as the log has always shown it: the shortest form that reads back the same.
std::string decimal(float value) {
  // The shortest form of a float fits easily in 32 characters. to_chars writes no terminating
  // zero, so the string is cut at the returned end.
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} ? std::string(text.data(), end) : std::string("?");
}

}  // namespace

void ZombieHandlerScript::awake() {
  instance = this;
  PursuingZombie::awake();
}

FOVDetection* ZombieHandlerScript::eyes() const {
  // The detector is looked up on first need and then kept, which is why the field is mutable.
  // While none is found, each call searches again.
  if (!ownDetector_) ownDetector_ = object().getComponentInChildren<FOVDetection>(true);
  return ownDetector_ ? ownDetector_.get() : FOVDetection::instance.get();
}

bool ZombieHandlerScript::inView() const {
  const FOVDetection* detector = eyes();
  return detector != nullptr && detector->isInFov;
}

void ZombieHandlerScript::animate(const std::string& move) {
  if (auto* animator = object().getComponent<engine::Animator>()) animator->SetTrigger(move);
}

// A ZombieGroans playing through this source falls silent too, because it checks that its player
// is enabled before each groan.
void ZombieHandlerScript::runningAudio() { setAudioEnabled(false); }

void ZombieHandlerScript::attack() {
  world().log().info("game", "zombie is sttoped......" + decimal(agent->remainingDistance()) + "--" +
                                 decimal(agent->stoppingDistance));
  animate("attack");
  // The attack repeats every frame the player stays in reach; the blow lands once.
  if (!over) rumble(world(), RumbleMoment::ZombieAttack);
  over = true;
  if (PlayerGameManager::instance && PlayerGameManager::instance->arrow) {
    PlayerGameManager::instance->arrow->setActive(false);
  }
  if (UI) UI->setActive(false);
  running = false;
  walking = false;
  stopAgent();
  if (Pausebutton) Pausebutton->setActive(false);
  invoke("ApplyDead", kApplyDeadDelaySeconds);
  if (inView() && agent && !agent->isStopped) stopAgent();
}

void ZombieHandlerScript::whileOver() {
  turnCameraToGameOverPoint();
  if (sml) sml->setEnabled(false);
}

void ZombieHandlerScript::Kill() {
  if (FOVDetection* detector = eyes()) detector->setEnabled(false);
  if (agent) agent->setEnabled(false);
  setAudioEnabled(false);
  // storyKill tests this flag, so a further hit through it cannot schedule the level's end again.
  setEnabled(false);
  if (!isStoryZombie()) return;
  // With a registered manager, a false answer holds the completion back; without one it is
  // scheduled at once.
  if (PlayerGameManager::instance && !PlayerGameManager::instance->storyZombieKilled()) return;
  // A timed call still comes to a disabled behaviour.
  invoke("LevelComleted", kLevelCompleteDelaySeconds);
}

bool ZombieHandlerScript::isStoryZombie() const {
  const LevelSetting* entry = GamePlayManager::chosenLevel();
  if (entry == nullptr) return true;
  // Matches the object itself, not its name. A level with an empty fight list gives false, whereas
  // having no level entry gives true.
  return std::any_of(entry->FightObjects.begin(), entry->FightObjects.end(),
                     [this](const engine::Ref<engine::Object>& fighter) { return fighter.get() == &object(); });
}

void ZombieHandlerScript::storyKill() {
  if (enabled()) Kill();
}

void ZombieHandlerScript::describe(engine::TypeBuilder<ZombieHandlerScript>& type) {
  describeCommon(type);
  type.method("Kill", &ZombieHandlerScript::Kill);
}

}  // namespace game

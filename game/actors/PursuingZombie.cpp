/*
 * Each frame update reads the variant's inView, steers the agent, and moves between walking,
 * running and attacking through the flags running, walking and over. Weapon hits come by another
 * path: a listener on the object's DamageReceiver calls shot, which spills blood and picks the
 * death by game mode. Once an attack sets over, neither running nor walking can start again, and
 * the camera is turned on every update.
 */
#include "game/actors/PursuingZombie.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "game/actors/BloodSpatter.h"
#include "game/actors/FOVDetection1.h"
#include "game/actors/HitMode.h"
#include "game/core/GameManager.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/level/PlayerGameManager.h"
#include "game/services/Rumble.h"
#include "game/level/UiManager.h"

namespace game {

void PursuingZombie::awake() {
  // Cleared whatever it held before, since a zombie that is over can neither start running nor
  // fall back to walking.
  over = false;
  listenForHits();
}

void PursuingZombie::start() {
  // Replaces whatever the field held. It is empty when the object has no agent, so later uses test
  // it first.
  agent = object().getComponent<engine::NavMeshAgent>();
  listenForHits();  // a receiver added after this behaviour
}

void PursuingZombie::onDestroy() {
  // Taken off by the id kept from addListener, so the receiver does not go on holding a callback
  // for a destroyed zombie.
  if (receiver_) receiver_->onHit.removeListener(hitListener_);
  receiver_.reset();
}

void PursuingZombie::listenForHits() {
  // Called from both awake and start; this test keeps a hit from being heard twice.
  if (receiver_) return;
  DamageReceiver* receiver = object().getComponent<DamageReceiver>();
  if (receiver == nullptr) return;
  receiver_ = receiver;
  // The callback holds a reference instead of a bare this, so it can tell when the zombie is gone.
  engine::Ref<PursuingZombie> self(this);
  hitListener_ = receiver->onHit.addListener([self] {
    if (self) self->shot();
  });
}

void PursuingZombie::shot() {
  if (receiver_) BloodSpatter::spill(world(), receiver_->lastHitPoint, receiver_->lastHitDirection);
  if (GameManager::currentMode() == kStoryMode) {
    storyKill();
  } else if (diesInHitMode()) {
    HitMode::TargetDeath(object());
  }
}

void PursuingZombie::update() {
  if (PlayerGameManager::instance && PlayerGameManager::instance->levelCompleteCheck && agent) {
    agent->setEnabled(false);
  }
  if (inView()) {
    if (agent) {
      agent->setEnabled(true);
      if (target) agent->setDestination(target->transform().position());
    }
    if (target) {
      const engine::Vec3 own = transform().position();
      const engine::Vec3 at = target->transform().position();
      // Aiming at the target's x and z but the zombie's own height keeps it upright on slopes and
      // steps.
      transform().lookAt(engine::Vec3{at.x, own.y, at.z});
    }
  }
  // The first sight of the player starts the run even within reach: running turns true and walking
  // false, and this chain takes only one branch a frame. On the next update, still in view, both
  // upper tests fail and the attack is considered.
  if (!running && inView() && !over) {
    world().log().info("game", "runing");
    running = true;
    walking = false;
    animate("run");
    runningAudio();
    if (agent) agent->speed = kRunningSpeed;
    afterRunning();
  } else if (!walking && running && !inView() && !over) {
    running = false;
    walking = true;
    animate("walk");
    setAudioEnabled(false);
    world().log().info("game", "sdfdsdfd");
    if (agent) agent->speed = kWalkingSpeed;
  } else if (inView() && target && agent && withinReach()) {
    attack();
  }
  if (over) whileOver();
}

bool PursuingZombie::withinReach() const {
  const engine::Vec3 own = transform().position();
  const engine::Vec3 at = target->transform().position();
  // The agent halts a little inside its stopping distance from the point of the mesh under
  // the target, so a player whose body stands 0.8 m above its feet is never within the
  // straight-line stopping distance of the zombie's feet. Measured along the ground, as the
  // agent measures its path; a target higher or lower than the zombie is tall is out of reach.
  if (std::abs(at.y - own.y) > std::max(agent->height, 0.0f)) return false;
  // Height is left out of this length. With a stopping distance of 2, a target 1.2 away in x and
  // 1.6 in z is exactly 2 away and in reach. The caller must have checked target and agent, which
  // are used here untested.
  return glm::length(glm::vec2{at.x - own.x, at.z - own.z}) <= agent->stoppingDistance;
}

void PursuingZombie::whileOver() { turnCameraToGameOverPoint(); }

void PursuingZombie::turnCameraToGameOverPoint() {
  if (!LookAtPointForGameOver) return;
  const std::vector<engine::Object*> cameras = world().findWithTag("MainCamera");
  // Needed before front, which has no defined result on an empty vector. Of several tagged cameras
  // only the first is turned.
  if (cameras.empty()) return;
  cameras.front()->transform().lookAt(LookAtPointForGameOver->transform().position());
}

void PursuingZombie::targetPlayer() { target = world().find("FPS Player"); }

bool PursuingZombie::hitModeDetectorSees() { return FOVDetection1::instance && FOVDetection1::instance->isInFov; }

void PursuingZombie::hitModeAttack(float applyDeadDelaySeconds) {
  animate("attack");
  // The attack repeats every frame the player stays in reach; the blow lands once.
  if (!over) rumble(world(), RumbleMoment::ZombieAttack);
  // Set after the rumble test above, which relies on the old value to tell the first blow from the
  // repeats.
  over = true;
  setAudioEnabled(false);
  world().log().info("game", "attack");
  FOVDetection1::over = true;
  running = false;
  walking = false;
  stopAgent();
  // Looked up by the name that describeCommon registers, so the two must stay the same. Repeated
  // attacks schedule it again, but it only sets a flag to true.
  invoke("ApplyDead", applyDeadDelaySeconds);
  if (inView() && agent && !agent->isStopped) stopAgent();
}

void PursuingZombie::setAudioEnabled(bool enabled) {
  if (auto* audio = object().getComponent<engine::AudioSource>()) audio->setEnabled(enabled);
}

void PursuingZombie::stopAgent() {
  if (agent) agent->isStopped = true;
}

void PursuingZombie::ApplyDead() {
  if (FirstPersonWalker::instance) FirstPersonWalker::instance->dead = true;
}

void PursuingZombie::GameOver() {
  if (UiManager::Instance) UiManager::Instance->OnLevelFailed.invoke();
}

void PursuingZombie::LevelComleted() {
  if (UiManager::Instance) UiManager::Instance->OnLevelCompleted.invoke();
}

void PursuingZombie::onCollisionEnter(engine::Object& other) { world().log().info("game", other.tag()); }

void PursuingZombie::dumpState(engine::StateWriter& out) const {
  out["running"] = running;
  out["walking"] = walking;
  out["over"] = over;
}

}  // namespace game

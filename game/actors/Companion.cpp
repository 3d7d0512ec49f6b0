/*
 * Makes an ally follow a target once the player has touched it. The trigger handler sets check,
 * and update does nothing until then; afterwards it turns changes in the walker's movement into
 * animation triggers and renews the agent's destination each frame.
 */
#include "game/actors/Companion.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "game/level/GamePlayManager.h"
#include "game/kit/FirstPersonWalker.h"

namespace game {

void Companion::awake() { instance = this; }

void Companion::start() {
  agent = object().getComponent<engine::NavMeshAgent>();
  if (RunButton) RunButton->setActive(false);
}

void Companion::onTriggerEnter(engine::Object& other) {
  // On a level where the ally is only seen (the first), touching it changes nothing.
  if (!GamePlayManager::chosenRules().allyMeets) return;
  // Nothing here clears check, so the meeting happens once and later entries are ignored.
  if (other.tag() != "Player" || check) return;
  check = true;
  if (agent) agent->speed = kFollowSpeed;
}

void Companion::onCollisionEnter(engine::Object& other) { world().log().info("game", other.tag()); }

void Companion::update() {
  if (!check) return;
  const bool playerMoving = FirstPersonWalker::instance && FirstPersonWalker::instance->moving;
  // walking remembers the last trigger sent, so a trigger goes out only when the movement changes,
  // not on every frame.
  if (playerMoving && !walking) {
    walking = true;
    if (KidAnimation) KidAnimation->SetTrigger("walk");
  } else if (!playerMoving && walking) {
    walking = false;
    if (KidAnimation) KidAnimation->SetTrigger("idle");
  }
  // Comes after the animation switch, so an ally without a target still changes between walking
  // and idling.
  if (!target) return;
  if (agent) agent->setDestination(target->transform().position());
  transform().setRotation(target->transform().rotation());
}

void Companion::dumpState(engine::StateWriter& out) const {
  out["check"] = check;
  out["walking"] = walking;
}

void Companion::describe(engine::TypeBuilder<Companion>& type) {
  type.field("target", &Companion::target)
      .field("agent", &Companion::agent)
      .field("check", &Companion::check)
      .field("KidAnimation", &Companion::KidAnimation)
      .field("walking", &Companion::walking)
      .field("RunButton", &Companion::RunButton);
}

}  // namespace game

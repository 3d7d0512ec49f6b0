/*
 * Records a hit, sets off the death animation and then tells the listeners, in that order. The
 * overload without arguments fills in the object's own position and forward and takes the same
 * path.
 */
#include "game/kit/DamageReceiver.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"

namespace game {

namespace {
constexpr std::string_view kDieTrigger = "die";
}  // namespace

void DamageReceiver::receiveHit() { receiveHit(transform().position(), transform().forward()); }

void DamageReceiver::receiveHit(engine::Vec3 point, engine::Vec3 direction) {
  // The point, direction and count are stored before onHit is raised, so listeners can read the
  // values of this hit.
  lastHitPoint = point;
  lastHitDirection = direction;
  hits += 1;
  // An assigned animator wins; otherwise the search runs on each hit. If none is found, the hit
  // still counts and onHit is still raised.
  engine::Animator* controller = animator ? animator.get() : object().getComponentInChildren<engine::Animator>(true);
  if (controller != nullptr) controller->SetTrigger(std::string(kDieTrigger));
  onHit.invoke();
}

void DamageReceiver::dumpState(engine::StateWriter& out) const { out["hits"] = hits; }

void DamageReceiver::describe(engine::TypeBuilder<DamageReceiver>& type) {
  type.field("onHit", &DamageReceiver::onHit).field("hits", &DamageReceiver::hits).field("animator", &DamageReceiver::animator);
}

}  // namespace game

#include "engine/nav/NavMeshAgent.h"

#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace engine {

void NavMeshAgent::onEnable() {
  placementFailed_ = false;
  world().system<NavMesh>().track(*this);
}

void NavMeshAgent::onDestroy() {
  if (NavMesh* navigation = world().findSystem<NavMesh>()) navigation->forget(*this);
}

bool NavMeshAgent::setDestination(Vec3 target) {
  if (!isActiveAndEnabled()) return false;
  NavMesh& navigation = world().system<NavMesh>();
  // Enabled this frame: the crowd takes it in at once, so a destination set now counts.
  if (crowdIndex_ < 0 && navigation.hasMesh() && !placementFailed_) navigation.warp(*this, transform().position());
  return navigation.requestDestination(*this, target);
}

void NavMeshAgent::resetPath() {
  hasDestination_ = false;
  arrived_ = false;
  remaining_ = 0.0f;
  if (crowdIndex_ >= 0) {
    NavMesh& navigation = world().system<NavMesh>();
    navigation.stopAt(*this);
  }
}

bool NavMeshAgent::warp(Vec3 position) {
  if (!isActiveAndEnabled()) return false;
  return world().system<NavMesh>().warp(*this, position);
}

void NavMeshAgent::dumpState(StateWriter& out) const {
  out["speed"] = speed;
  out["isStopped"] = isStopped;
  out["onNavMesh"] = isOnNavMesh();
  out["remainingDistance"] = remaining_;
  if (hasDestination_) out["destination"] = {destination_.x, destination_.y, destination_.z};
}

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& type) {
  type.field("speed", &NavMeshAgent::speed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height)
      .field("isStopped", &NavMeshAgent::isStopped);
}

}  // namespace engine

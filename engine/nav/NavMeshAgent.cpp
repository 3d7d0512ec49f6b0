#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace engine {

namespace {

// An agent this slow within its radius of the goal is pressed against the mesh's edge.
constexpr float kStalledSpeed = 0.1f;
// An object moved by more than this since the crowd last placed it has been moved by hand.
constexpr float kMovedByHand = 1e-3f;
// Below this speed (m/s) an agent does not turn.
constexpr float kTurnMinSpeed = 0.1f;

std::string describePoint(Vec3 p) {
  auto text = [](float v) {
    std::string s = std::to_string(std::round(v * 100.0f) / 100.0f);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  std::string out = "(";
  out.append(text(p.x)).append(", ").append(text(p.y)).append(", ").append(text(p.z)).append(")");
  return out;
}

}  // namespace

using navmath::finite;
using navmath::sane;
using navmath::toVec;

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

void NavMeshAgent::prepareStep(NavMesh& navigation, NavCrowd& crowd, bool hasMesh) {
  if (!isActiveAndEnabled()) {
    crowd.remove(crowdIndex_);
    hasDestination_ = false;
    remaining_ = 0.0f;
    velocity_ = Vec3{0.0f};
    return;
  }
  if (!hasMesh) return;
  const Vec3 position = transform().position();
  if (crowdIndex_ < 0 || glm::distance(position, lastWritten_) > kMovedByHand || !finite(position)) {
    if (placementFailed_) return;
    const NavMesh::Placement placement = navigation.place(*this, position);
    if (placement == NavMesh::Placement::CrowdFull) {
      placementFailed_ = true;  // said so once in place()
      return;
    }
    if (placement == NavMesh::Placement::NoMesh) {
      crowd.remove(crowdIndex_);
      placementFailed_ = true;
      world().log().warning("nav", object().path() + ": no navigation mesh near " + describePoint(position) +
                                       "; the agent is switched off");
      setEnabled(false);
      return;
    }
  }
  // Braking: no faster than lets it halt, at its acceleration, where its stopping distance begins.
  const float stopWithin = NavCrowd::restDistance(*this);
  float allowed = speed;
  if (hasDestination_ && !arrived_) {
    const float brakingRoom = std::max(remaining_ - stopWithin, 0.0f);
    allowed = std::min(sane(allowed, 0.0f, 0.0f, 100.0f),
                       std::sqrt(2.0f * sane(acceleration, 8.0f, 0.0f, 1000.0f) * brakingRoom) + 0.05f);
  }
  const dtCrowdAgentParams params = NavCrowd::paramsOf(*this, allowed);
  if (params.maxSpeed != appliedSpeed_ || params.maxAcceleration != appliedAcceleration_ ||
      params.radius != appliedRadius_ || params.height != appliedHeight_) {
    crowd.setParameters(crowdIndex_, params);
    appliedSpeed_ = params.maxSpeed;
    appliedAcceleration_ = params.maxAcceleration;
    appliedRadius_ = params.radius;
    appliedHeight_ = params.height;
  }
  const dtCrowdAgent* crowdAgent = crowd.agent(crowdIndex_);
  if (isStopped) {
    if (!wasStopped_ || crowdAgent->targetState != DT_CROWDAGENT_TARGET_VELOCITY) crowd.stop(crowdIndex_);
    wasStopped_ = true;
    return;
  }
  if (wasStopped_) {
    wasStopped_ = false;
    crowd.resetMoveTarget(crowdIndex_);
    if (hasDestination_) navigation.requestDestination(*this, destination_);
  }
  if (!hasDestination_) return;
  if (arrived_) {
    remaining_ = glm::distance(toVec(crowdAgent->npos), destination_);
    // Walks on once the goal is farther than where it came to rest (a chased target moved).
    if (remaining_ > std::max(stopWithin, restedAt_ + NavCrowd::kArrivalEpsilon)) {
      navigation.requestDestination(*this, destination_);
    }
  } else if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID &&
             (remaining_ <= stopWithin ||
              // Held off a goal at the mesh's edge by its own radius: it is as close as it gets.
              (remaining_ <= appliedRadius_ && glm::length(velocity_) < kStalledSpeed))) {
    crowd.stop(crowdIndex_);
    arrived_ = true;
    restedAt_ = remaining_;
  }
}

void NavMeshAgent::takeStep(NavCrowd& crowd, float dt) {
  if (crowdIndex_ < 0) return;
  const dtCrowdAgent* crowdAgent = crowd.agent(crowdIndex_);
  if (crowdAgent == nullptr || !crowdAgent->active) return;
  if (!finite(crowdAgent->npos) || !finite(crowdAgent->vel)) {
    // Never hand a broken position to the object: place the agent again next frame.
    crowd.remove(crowdIndex_);
    return;
  }
  const Vec3 position = toVec(crowdAgent->npos);
  const Vec3 before = lastWritten_;
  transform().setPosition(position);
  lastWritten_ = transform().position();
  // How it really moved: pressed against an edge the crowd still wants to go on.
  velocity_ = (lastWritten_ - before) / dt;
  if (hasDestination_ && !arrived_ && crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID) {
    remaining_ = crowd.corridorLength(*crowdAgent);
  } else if (hasDestination_) {
    remaining_ = glm::distance(position, destination_);
  }
  const Vec3 flat{velocity_.x, 0.0f, velocity_.z};
  const float flatSpeed = glm::length(flat);
  if (flatSpeed > kTurnMinSpeed) {
    Transform& own = transform();
    const Vec3 forward = own.forward();
    const Vec3 facing = glm::length(Vec3{forward.x, 0.0f, forward.z}) > 1e-4f
                            ? glm::normalize(Vec3{forward.x, 0.0f, forward.z})
                            : kForward;
    const Vec3 wanted = flat / flatSpeed;
    const float angle = std::atan2(facing.z * wanted.x - facing.x * wanted.z, glm::dot(facing, wanted));
    const float maxStep = glm::radians(sane(angularSpeed, 120.0f, 0.0f, 1e5f)) * dt;
    const float step = std::clamp(angle, -maxStep, maxStep);
    if (step != 0.0f) own.setRotation(glm::angleAxis(step, kWorldUp) * own.rotation());
  }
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

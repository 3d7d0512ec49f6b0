/*
 * Wraps a Detour crowd and a separate navmesh query that share one mesh. A successful init has to
 * come before agents are added, steered or measured; release frees both objects and nulls the
 * pointers, which nearest and remove check for. Agent settings pass through sane on their way to
 * Detour, so a non-finite or extreme scene value does not reach the simulation.
 */
#include "engine/nav/NavCrowd.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include "engine/nav/NavMeshAgent.h"

namespace engine {

namespace {

// The size of the node pool given to query_; the crowd keeps a query of its own.
constexpr int kQueryNodes = 4096;
// How far inside its stopping distance an agent comes to rest.
constexpr float kStopInside = 0.1f;

}  // namespace

namespace navmath {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }
Vec3 toVec(const float* v) { return Vec3{v[0], v[1], v[2]}; }

// The finite test comes first because clamp would let NaN through. Infinity gives the fallback,
// not the upper limit: with fallback 8 and range 0 to 1000, infinity becomes 8 but 5000 becomes
// 1000.
float sane(float value, float fallback, float low, float high) {
  return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace navmath

using navmath::finite;
using navmath::toVec;

NavCrowd::NavCrowd() {
  // Accepts any polygon that has at least one flag set; one whose flags are all zero is still
  // passed over.
  filter_.setIncludeFlags(0xffff);
  filter_.setExcludeFlags(0);
}

NavCrowd::~NavCrowd() { release(); }

void NavCrowd::release() {
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  crowd_ = nullptr;
  query_ = nullptr;
}

// Can be called again for a new mesh, but that drops the old crowd, so indices of its agents no
// longer mean anything. On failure both pointers are null.
bool NavCrowd::init(dtNavMesh* mesh) {
  release();
  query_ = dtAllocNavMeshQuery();
  crowd_ = dtAllocCrowd();
  if (query_ == nullptr || crowd_ == nullptr || dtStatusFailed(query_->init(mesh, kQueryNodes)) ||
      !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh)) {
    release();
    return false;
  }
  // Slot 0 is the one paramsOf selects through obstacleAvoidanceType, so this tuning applies to
  // agents built from it.
  dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
  return true;
}

int NavCrowd::add(Vec3 position, const dtCrowdAgentParams& params) {
  const float pos[3] = {position.x, position.y, position.z};
  return crowd_->addAgent(pos, &params);
}

// Resets the caller's index even when the crowd is gone, so a second call does nothing.
void NavCrowd::remove(int& index) {
  if (index >= 0 && crowd_ != nullptr) crowd_->removeAgent(index);
  index = -1;
}

// Drags the end of the existing corridor along the mesh surface instead of planning a new path. A
// wall can stop it short, hence the distance test; on false the agent's targetRef and targetPos
// are unchanged.
bool NavCrowd::slideTarget(int index, const float* position) {
  dtCrowdAgent* crowdAgent = crowd_->getEditableAgent(index);
  if (!crowdAgent->corridor.moveTargetPosition(position, query_, &filter_) ||
      dtVdist(crowdAgent->corridor.getTarget(), position) >= kArrivalEpsilon) {
    return false;
  }
  // The crowd replans from these fields, so they must match the corridor's new end.
  crowdAgent->targetRef = crowdAgent->corridor.getLastPoly();
  dtVcopy(crowdAgent->targetPos, crowdAgent->corridor.getTarget());
  return true;
}

void NavCrowd::stop(int index) {
  dtCrowdAgent* crowdAgent = crowd_->getEditableAgent(index);
  const float zero[3] = {0.0f, 0.0f, 0.0f};
  crowd_->requestMoveVelocity(index, zero);
  // Without clearing the velocities the agent would coast on while braking at its acceleration
  // limit.
  dtVset(crowdAgent->vel, 0.0f, 0.0f, 0.0f);
  dtVset(crowdAgent->nvel, 0.0f, 0.0f, 0.0f);
  dtVset(crowdAgent->dvel, 0.0f, 0.0f, 0.0f);
}

// reach is a half-size on each axis. Returns 0 when nothing is found, leaving onMesh untouched.
dtPolyRef NavCrowd::nearest(Vec3 point, Vec3 reach, Vec3& onMesh) const {
  if (query_ == nullptr || !finite(point) || !finite(reach)) return 0;
  const float center[3] = {point.x, point.y, point.z};
  const float extents[3] = {reach.x, reach.y, reach.z};
  dtPolyRef ref = 0;
  float found[3] = {0, 0, 0};
  const dtStatus status = query_->findNearestPoly(center, extents, &filter_, &ref, found);
  if (dtStatusFailed(status) || ref == 0 || !finite(found)) return 0;
  onMesh = toVec(found);
  return ref;
}

// Tries small boxes first to keep the common case cheap. For a levelSize of 50 the reaches are 2,
// 8, 32 and 128, and then it gives up.
dtPolyRef NavCrowd::nearestAnywhere(Vec3 point, Vec3& onMesh, float levelSize) const {
  for (float reach = 2.0f;; reach *= 4.0f) {
    if (const dtPolyRef ref = nearest(point, Vec3{reach, reach, reach}, onMesh)) return ref;
    if (reach > levelSize) return 0;
  }
}

float NavCrowd::corridorLength(const dtCrowdAgent& agent) const {
  // The crowd's own corners are enough when the last one is the path's end: from the origin
  // through (3, 0, 0) to (3, 0, 4) is 7 metres.
  if (agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0) {
    float length = 0.0f;
    const float* from = agent.npos;
    for (int i = 0; i < agent.ncorners; ++i) {
      length += dtVdist(from, &agent.cornerVerts[i * 3]);
      from = &agent.cornerVerts[i * 3];
    }
    return length;
  }
  std::array<float, kMaxCorners * 3> corners{};
  int count = 0;
  const dtStatus status =
      query_->findStraightPath(agent.corridor.getPos(), agent.corridor.getTarget(), agent.corridor.getPath(),
                               agent.corridor.getPathCount(), corners.data(), nullptr, nullptr, &count, kMaxCorners);
  if (dtStatusFailed(status) || count == 0) return dtVdist(agent.npos, agent.corridor.getTarget());
  float length = 0.0f;
  const float* from = agent.npos;
  for (int i = 0; i < count; ++i) {
    length += dtVdist(from, &corners[static_cast<std::size_t>(i) * 3]);
    from = &corners[static_cast<std::size_t>(i) * 3];
  }
  // More corners than we asked for: the rest of the way is at least the straight line.
  if (count == kMaxCorners) length += dtVdist(from, agent.corridor.getTarget());
  return length;
}

float NavCrowd::restDistance(const NavMeshAgent& agent) {
  const float stopping = navmath::sane(agent.stoppingDistance, 0.0f, 0.0f, 1e6f);
  // A stopping distance of 2 gives 1.9. Below 0.2 the margin is half the distance, so the result
  // does not drop to zero or below before the epsilon is applied.
  return std::max(stopping - std::min(kStopInside, stopping * 0.5f), kArrivalEpsilon);
}

dtCrowdAgentParams NavCrowd::paramsOf(const NavMeshAgent& agent, float speed) {
  dtCrowdAgentParams params{};
  // Capped at the same radius the crowd was initialised with.
  params.radius = navmath::sane(agent.radius, 0.5f, 0.05f, kMaxAgentRadius);
  params.height = navmath::sane(agent.height, 2.0f, 0.1f, 100.0f);
  params.maxAcceleration = navmath::sane(agent.acceleration, 8.0f, 0.0f, 1000.0f);
  params.maxSpeed = navmath::sane(speed, 0.0f, 0.0f, 100.0f);
  // Both ranges grow with the agent: a radius of 0.5 gives 6 and 15 metres.
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  return params;
}

}  // namespace engine

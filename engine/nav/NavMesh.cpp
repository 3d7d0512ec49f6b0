#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorldGeometry.h"

namespace engine {

namespace {

constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = 2.0f;
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 64;
// An agent closer to its destination than this has arrived, whatever its stopping distance.
constexpr float kArrivalEpsilon = 0.05f;
// How far inside its stopping distance an agent comes to rest.
constexpr float kStopInside = 0.1f;
// An agent this slow within its radius of the goal is pressed against the mesh's edge.
constexpr float kStalledSpeed = 0.1f;
// A destination that moved less than this from the last one slides the path's end along
// the mesh instead of planning the whole path again (a chased player moves a little a frame).
constexpr float kSlideTargetDistance = 1.0f;
// An object moved by more than this since the crowd last placed it has been moved by hand.
constexpr float kMovedByHand = 1e-3f;
// Below this speed (m/s) an agent does not turn.
constexpr float kTurnMinSpeed = 0.1f;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }
Vec3 toVec(const float* v) { return Vec3{v[0], v[1], v[2]}; }

float sane(float value, float fallback, float low, float high) {
  return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

std::string describe(Vec3 p) {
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

struct NavMesh::Impl {
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  std::vector<NavMeshAgent*> agents;

  Impl() {
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
  }
  ~Impl() { release(); }

  void release() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    crowd = nullptr;
    query = nullptr;
  }

  dtPolyRef nearest(Vec3 point, Vec3 reach, Vec3& onMesh) const {
    if (query == nullptr || !finite(point) || !finite(reach)) return 0;
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {reach.x, reach.y, reach.z};
    dtPolyRef ref = 0;
    float found[3] = {0, 0, 0};
    const dtStatus status = query->findNearestPoly(center, extents, &filter, &ref, found);
    if (dtStatusFailed(status) || ref == 0 || !finite(found)) return 0;
    onMesh = toVec(found);
    return ref;
  }

  // The nearest point, looking farther and farther until the whole mesh is covered.
  dtPolyRef nearestAnywhere(Vec3 point, Vec3& onMesh, float levelSize) const {
    for (float reach = 2.0f;; reach *= 4.0f) {
      if (const dtPolyRef ref = nearest(point, Vec3{reach, reach, reach}, onMesh)) return ref;
      if (reach > levelSize) return 0;
    }
  }

  // Length of the straight path along the agent's corridor from where it stands to the end.
  float corridorLength(const dtCrowdAgent& agent) {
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
        query->findStraightPath(agent.corridor.getPos(), agent.corridor.getTarget(), agent.corridor.getPath(),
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
};

NavMesh::NavMesh(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}

NavMesh::~NavMesh() {
  for (NavMeshAgent* agent : impl_->agents) {
    agent->crowdIndex_ = -1;
    agent->tracked_ = false;
  }
}

void NavMesh::buildAfterSetUp(std::string sceneName) {
  setData(nullptr);
  buildPending_ = true;
  pendingScene_ = std::move(sceneName);
}

void NavMesh::settle() const {
  // Building is the world's business whichever query comes first; the mesh it gives is
  // what the query would have found had the build come before it.
  auto* self = const_cast<NavMesh*>(this);
  if (buildPending_) self->startSetUpBuild();
  if (building_.valid()) self->finishSetUpBuild();
}

void NavMesh::startSetUpBuild() {
  buildPending_ = false;
  NavGeometry geometry = collectSetUpGeometry(world_);
  if (geometry.empty()) return;
  building_ = std::async(std::launch::async, [geometry = std::move(geometry)] {
    Built built;
    built.triangles = geometry.triangleCount();
    built.data = NavMeshData::build(geometry, NavBuildSettings{}, built.error);
    return built;
  });
}

void NavMesh::finishSetUpBuild() {
  Built built = building_.get();
  if (built.data == nullptr) {
    world_.log().warning("nav", pendingScene_ + ": " + built.error);
    return;
  }
  world_.log().info("nav", pendingScene_ + ": navigation mesh of " + std::to_string(built.data->polygonCount()) +
                               " polygons from " + std::to_string(built.triangles) + " triangles");
  setData(std::move(built.data));
}

void NavMesh::setData(std::shared_ptr<const NavMeshData> data) {
  buildPending_ = false;
  // A mesh given now replaces the one being built.
  if (building_.valid()) building_.wait();
  building_ = {};
  for (NavMeshAgent* agent : impl_->agents) agent->crowdIndex_ = -1;
  impl_->release();
  data_ = std::move(data);
  if (data_ == nullptr) return;
  impl_->query = dtAllocNavMeshQuery();
  impl_->crowd = dtAllocCrowd();
  // The crowd only reads the mesh; Detour's interface just is not const.
  auto* mesh = const_cast<dtNavMesh*>(data_->detourMesh());
  if (impl_->query == nullptr || impl_->crowd == nullptr || dtStatusFailed(impl_->query->init(mesh, kQueryNodes)) ||
      !impl_->crowd->init(kMaxAgents, kMaxAgentRadius, mesh)) {
    world_.log().error("nav", "cannot set up the navigation queries; agents stay where they are");
    impl_->release();
    data_.reset();
    return;
  }
  dtObstacleAvoidanceParams avoidance = *impl_->crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  impl_->crowd->setObstacleAvoidanceParams(0, &avoidance);
  for (NavMeshAgent* agent : impl_->agents) {
    agent->placementFailed_ = false;
    agent->appliedSpeed_ = -1.0f;
  }
}

bool NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& settings) {
  std::string error;
  std::shared_ptr<const NavMeshData> built = NavMeshData::build(geometry, settings, error);
  if (built == nullptr) {
    world_.log().warning("nav", error);
    return false;
  }
  setData(std::move(built));
  return true;
}

bool NavMesh::buildFromWorld(const NavBuildSettings& settings) { return build(collectWorldGeometry(world_), settings); }

bool NavMesh::samplePosition(Vec3 point, Vec3 reach, Vec3& onMesh) const {
  settle();
  return impl_->nearest(point, reach, onMesh) != 0;
}

bool NavMesh::nearestPoint(Vec3 point, Vec3& onMesh) const {
  settle();
  if (data_ == nullptr) return false;
  const Vec3 size = data_->boundsMax() - data_->boundsMin();
  return impl_->nearestAnywhere(point, onMesh, std::max({size.x, size.y, size.z, 1.0f}) * 2.0f) != 0;
}

bool NavMesh::findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
  settle();
  corners.clear();
  if (data_ == nullptr) return false;
  Vec3 start{0.0f};
  Vec3 end{0.0f};
  const Vec3 size = data_->boundsMax() - data_->boundsMin();
  const float levelSize = std::max({size.x, size.y, size.z, 1.0f}) * 2.0f;
  const dtPolyRef startRef = impl_->nearestAnywhere(from, start, levelSize);
  const dtPolyRef endRef = impl_->nearestAnywhere(to, end, levelSize);
  if (startRef == 0 || endRef == 0) return false;
  std::array<dtPolyRef, kMaxPathPolys> path{};
  int pathCount = 0;
  const float startPos[3] = {start.x, start.y, start.z};
  float endPos[3] = {end.x, end.y, end.z};
  const dtStatus status =
      impl_->query->findPath(startRef, endRef, startPos, endPos, &impl_->filter, path.data(), &pathCount, kMaxPathPolys);
  if (dtStatusFailed(status) || pathCount == 0) return false;
  // A partial path ends in a polygon short of the goal: aim for its closest point instead.
  if (path[static_cast<std::size_t>(pathCount - 1)] != endRef) {
    float closest[3];
    if (dtStatusFailed(impl_->query->closestPointOnPoly(path[static_cast<std::size_t>(pathCount - 1)], endPos, closest,
                                                        nullptr))) {
      return false;
    }
    dtVcopy(endPos, closest);
  }
  std::array<float, kMaxCorners * 3> straight{};
  int count = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(startPos, endPos, path.data(), pathCount, straight.data(), nullptr,
                                                    nullptr, &count, kMaxCorners))) {
    return false;
  }
  for (int i = 0; i < count; ++i) corners.push_back(toVec(&straight[static_cast<std::size_t>(i) * 3]));
  return !corners.empty();
}

float NavMesh::pathLength(const std::vector<Vec3>& corners) {
  float length = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

int NavMesh::agentCount() const {
  return static_cast<int>(std::count_if(impl_->agents.begin(), impl_->agents.end(),
                                        [](const NavMeshAgent* agent) { return agent->crowdIndex_ >= 0; }));
}

void NavMesh::track(NavMeshAgent& agent) {
  if (agent.tracked_) return;
  agent.tracked_ = true;
  impl_->agents.push_back(&agent);
}

void NavMesh::forget(NavMeshAgent& agent) {
  if (agent.crowdIndex_ >= 0 && impl_->crowd != nullptr) impl_->crowd->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.tracked_ = false;
  std::erase(impl_->agents, &agent);
}

namespace {

// Where an agent comes to rest: a little inside its stopping distance, so that whoever
// asks "within the stopping distance?" of a target standing a little off the mesh (a
// player's feet, a step) gets yes once the agent has stopped.
float restDistance(const NavMeshAgent& agent) {
  const float stopping = sane(agent.stoppingDistance, 0.0f, 0.0f, 1e6f);
  return std::max(stopping - std::min(kStopInside, stopping * 0.5f), kArrivalEpsilon);
}

dtCrowdAgentParams paramsOf(const NavMeshAgent& agent, float speed) {
  dtCrowdAgentParams params{};
  params.radius = sane(agent.radius, 0.5f, 0.05f, kMaxAgentRadius);
  params.height = sane(agent.height, 2.0f, 0.1f, 100.0f);
  params.maxAcceleration = sane(agent.acceleration, 8.0f, 0.0f, 1000.0f);
  params.maxSpeed = sane(speed, 0.0f, 0.0f, 100.0f);
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  return params;
}

}  // namespace

bool NavMesh::requestDestination(NavMeshAgent& agent, Vec3 target) {
  if (!finite(target) || agent.crowdIndex_ < 0 || impl_->crowd == nullptr) return false;
  Vec3 onMesh{0.0f};
  if (!nearestPoint(target, onMesh)) return false;
  Vec3 found{0.0f};
  const dtPolyRef ref = impl_->nearest(onMesh, Vec3{0.1f, 0.5f, 0.1f}, found);
  if (ref == 0) return false;
  dtCrowdAgent* crowdAgent = impl_->crowd->getEditableAgent(agent.crowdIndex_);
  const float pos[3] = {found.x, found.y, found.z};
  agent.destination_ = found;
  agent.hasDestination_ = true;
  agent.arrived_ = false;
  const float straight = dtVdist(crowdAgent->npos, pos);
  agent.remaining_ = straight;
  // Close to where it already stands: the agent is there (the stopping rule of frame()).
  if (straight <= restDistance(agent)) {
    stopAt(agent);
    agent.arrived_ = true;
    agent.restedAt_ = 0.0f;
    return true;
  }
  if (agent.isStopped) return true;  // walked to once the agent may move again
  if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID && !crowdAgent->targetReplan &&
      crowdAgent->corridor.getPathCount() > 0 && dtVdist(crowdAgent->targetPos, pos) < kSlideTargetDistance) {
    if (crowdAgent->corridor.moveTargetPosition(pos, impl_->query, &impl_->filter) &&
        dtVdist(crowdAgent->corridor.getTarget(), pos) < kArrivalEpsilon) {
      crowdAgent->targetRef = crowdAgent->corridor.getLastPoly();
      dtVcopy(crowdAgent->targetPos, crowdAgent->corridor.getTarget());
      return true;
    }
  }
  return impl_->crowd->requestMoveTarget(agent.crowdIndex_, ref, pos);
}

bool NavMesh::warp(NavMeshAgent& agent, Vec3 position) { return place(agent, position) == Placement::Placed; }

NavMesh::Placement NavMesh::place(NavMeshAgent& agent, Vec3 position) {
  settle();
  Vec3 onMesh{0.0f};
  if (data_ == nullptr || impl_->nearest(position, kPlacementReach, onMesh) == 0) return Placement::NoMesh;
  agent.transform().setPosition(onMesh);
  if (agent.crowdIndex_ >= 0) {
    impl_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
  }
  const bool hadDestination = agent.hasDestination_;
  const Vec3 destination = agent.destination_;
  const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
  const dtCrowdAgentParams params = paramsOf(agent, agent.speed);
  agent.crowdIndex_ = impl_->crowd->addAgent(pos, &params);
  if (agent.crowdIndex_ < 0) {
    world_.log().warning("nav", agent.object().path() + ": the crowd is full (" + std::to_string(kMaxAgents) +
                                    " agents); this agent stays put");
    return Placement::CrowdFull;
  }
  agent.appliedSpeed_ = params.maxSpeed;
  agent.appliedAcceleration_ = params.maxAcceleration;
  agent.appliedRadius_ = params.radius;
  agent.appliedHeight_ = params.height;
  agent.lastWritten_ = agent.transform().position();
  agent.velocity_ = Vec3{0.0f};
  agent.hasDestination_ = false;
  agent.wasStopped_ = false;
  if (hadDestination) requestDestination(agent, destination);
  return Placement::Placed;
}

void NavMesh::stopAt(NavMeshAgent& agent) {
  dtCrowdAgent* crowdAgent = impl_->crowd->getEditableAgent(agent.crowdIndex_);
  const float zero[3] = {0.0f, 0.0f, 0.0f};
  impl_->crowd->requestMoveVelocity(agent.crowdIndex_, zero);
  dtVset(crowdAgent->vel, 0.0f, 0.0f, 0.0f);
  dtVset(crowdAgent->nvel, 0.0f, 0.0f, 0.0f);
  dtVset(crowdAgent->dvel, 0.0f, 0.0f, 0.0f);
}

void NavMesh::frame() {
  // The mesh started last frame takes over now; one asked for since starts building.
  if (building_.valid()) finishSetUpBuild();
  if (buildPending_) startSetUpBuild();
  const std::vector<NavMeshAgent*> agents = impl_->agents;
  for (NavMeshAgent* agent : agents) {
    if (!agent->isActiveAndEnabled()) {
      if (agent->crowdIndex_ >= 0) impl_->crowd->removeAgent(agent->crowdIndex_);
      agent->crowdIndex_ = -1;
      agent->hasDestination_ = false;
      agent->remaining_ = 0.0f;
      agent->velocity_ = Vec3{0.0f};
      continue;
    }
    if (data_ == nullptr) continue;
    const Vec3 position = agent->transform().position();
    if (agent->crowdIndex_ < 0 || glm::distance(position, agent->lastWritten_) > kMovedByHand || !finite(position)) {
      if (agent->placementFailed_) continue;
      const Placement placement = place(*agent, position);
      if (placement == Placement::CrowdFull) {
        agent->placementFailed_ = true;  // said so once in place()
        continue;
      }
      if (placement == Placement::NoMesh) {
        if (agent->crowdIndex_ >= 0) impl_->crowd->removeAgent(agent->crowdIndex_);
        agent->crowdIndex_ = -1;
        agent->placementFailed_ = true;
        world_.log().warning("nav", agent->object().path() + ": no navigation mesh near " + describe(position) +
                                        "; the agent is switched off");
        agent->setEnabled(false);
        continue;
      }
    }
    // Braking: no faster than lets it halt, at its acceleration, where its stopping distance begins.
    const float stopWithin = restDistance(*agent);
    float speed = agent->speed;
    if (agent->hasDestination_ && !agent->arrived_) {
      const float brakingRoom = std::max(agent->remaining_ - stopWithin, 0.0f);
      speed = std::min(sane(speed, 0.0f, 0.0f, 100.0f),
                       std::sqrt(2.0f * sane(agent->acceleration, 8.0f, 0.0f, 1000.0f) * brakingRoom) + 0.05f);
    }
    const dtCrowdAgentParams params = paramsOf(*agent, speed);
    if (params.maxSpeed != agent->appliedSpeed_ || params.maxAcceleration != agent->appliedAcceleration_ ||
        params.radius != agent->appliedRadius_ || params.height != agent->appliedHeight_) {
      impl_->crowd->updateAgentParameters(agent->crowdIndex_, &params);
      agent->appliedSpeed_ = params.maxSpeed;
      agent->appliedAcceleration_ = params.maxAcceleration;
      agent->appliedRadius_ = params.radius;
      agent->appliedHeight_ = params.height;
    }
    const dtCrowdAgent* crowdAgent = impl_->crowd->getAgent(agent->crowdIndex_);
    if (agent->isStopped) {
      if (!agent->wasStopped_ || crowdAgent->targetState != DT_CROWDAGENT_TARGET_VELOCITY) stopAt(*agent);
      agent->wasStopped_ = true;
      continue;
    }
    if (agent->wasStopped_) {
      agent->wasStopped_ = false;
      if (agent->hasDestination_) {
        impl_->crowd->resetMoveTarget(agent->crowdIndex_);
        requestDestination(*agent, agent->destination_);
      } else {
        impl_->crowd->resetMoveTarget(agent->crowdIndex_);
      }
    }
    if (!agent->hasDestination_) continue;
    if (agent->arrived_) {
      agent->remaining_ = glm::distance(toVec(crowdAgent->npos), agent->destination_);
      // Walks on once the goal is farther than where it came to rest (a chased target moved).
      if (agent->remaining_ > std::max(stopWithin, agent->restedAt_ + kArrivalEpsilon)) {
        requestDestination(*agent, agent->destination_);
      }
    } else if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID &&
               (agent->remaining_ <= stopWithin ||
                // Held off a goal at the mesh's edge by its own radius: it is as close as it gets.
                (agent->remaining_ <= agent->appliedRadius_ && glm::length(agent->velocity_) < kStalledSpeed))) {
      stopAt(*agent);
      agent->arrived_ = true;
      agent->restedAt_ = agent->remaining_;
    }
  }

  const float dt = world_.time().deltaTime();
  if (impl_->crowd == nullptr || dt <= 0.0f) return;
  impl_->crowd->update(dt, nullptr);

  for (NavMeshAgent* agent : impl_->agents) {
    if (agent->crowdIndex_ < 0) continue;
    const dtCrowdAgent* crowdAgent = impl_->crowd->getAgent(agent->crowdIndex_);
    if (crowdAgent == nullptr || !crowdAgent->active) continue;
    if (!finite(crowdAgent->npos) || !finite(crowdAgent->vel)) {
      // Never hand a broken position to the object: place the agent again next frame.
      impl_->crowd->removeAgent(agent->crowdIndex_);
      agent->crowdIndex_ = -1;
      continue;
    }
    const Vec3 position = toVec(crowdAgent->npos);
    const Vec3 before = agent->lastWritten_;
    agent->transform().setPosition(position);
    agent->lastWritten_ = agent->transform().position();
    // How it really moved: pressed against an edge the crowd still wants to go on.
    agent->velocity_ = (agent->lastWritten_ - before) / dt;
    if (agent->hasDestination_ && !agent->arrived_ && crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID) {
      agent->remaining_ = impl_->corridorLength(*crowdAgent);
    } else if (agent->hasDestination_) {
      agent->remaining_ = glm::distance(position, agent->destination_);
    }
    const Vec3 flat{agent->velocity_.x, 0.0f, agent->velocity_.z};
    const float flatSpeed = glm::length(flat);
    if (flatSpeed > kTurnMinSpeed) {
      Transform& transform = agent->transform();
      const Vec3 forward = transform.forward();
      const Vec3 facing = glm::length(Vec3{forward.x, 0.0f, forward.z}) > 1e-4f
                              ? glm::normalize(Vec3{forward.x, 0.0f, forward.z})
                              : kForward;
      const Vec3 wanted = flat / flatSpeed;
      const float angle = std::atan2(facing.z * wanted.x - facing.x * wanted.z, glm::dot(facing, wanted));
      const float maxStep = glm::radians(sane(agent->angularSpeed, 120.0f, 0.0f, 1e5f)) * dt;
      const float step = std::clamp(angle, -maxStep, maxStep);
      if (step != 0.0f) transform.setRotation(glm::angleAxis(step, kWorldUp) * transform.rotation());
    }
  }
}

}  // namespace engine

/*
 * Keeps the scene's navigation mesh, answers position and path queries on it, and moves the agents
 * through the crowd. A mesh comes either from a build on the calling thread or from one on its own
 * thread, and both end in setData, which swaps mesh and crowd together. Queries call settle first,
 * so a requested build is finished before they look. Each frame takes over or starts such a build,
 * lets the agents prepare, steps the crowd and then lets the agents take their step.
 */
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
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorldGeometry.h"

namespace engine {

namespace {

// The most polygons findPath takes from Detour. A longer route comes back cut off at this length
// and is then handled like a partial path.
constexpr int kMaxPathPolys = 256;
// A destination that moved less than this from the last one slides the path's end along
// the mesh instead of planning the whole path again (a chased player moves a little a frame).
constexpr float kSlideTargetDistance = 1.0f;

}  // namespace

using navmath::finite;
using navmath::toVec;

NavMesh::NavMesh(World& world) : world_(world), crowd_(std::make_unique<NavCrowd>()) {}

NavMesh::~NavMesh() {
  // The agents are not owned here, so one that lives on must not keep a slot number in a crowd
  // that is gone.
  for (NavMeshAgent* agent : crowd_->agents()) {
    agent->crowdIndex_ = -1;
    agent->tracked_ = false;
  }
}

void NavMesh::buildAfterSetUp(std::string sceneName) {
  // Must come before the flag is set, since setData clears buildPending_. It also waits for and
  // drops a build still running.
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

// Collects the scenery on the calling thread and hands the build thread its own copy of the
// triangles, so that thread touches neither the world nor this object. With no scenery no build
// starts, and the scene stays without a mesh.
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
  // Blocks until the thread is done and leaves building_ invalid, so setData below finds nothing
  // to wait for. Logging happens here, on the calling thread.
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
  // Slot numbers belong to the old crowd and mean nothing in the next one. The crowd is released
  // before data_ changes because it works on the mesh data_ holds.
  for (NavMeshAgent* agent : crowd_->agents()) agent->crowdIndex_ = -1;
  crowd_->release();
  data_ = std::move(data);
  if (data_ == nullptr) return;
  // The crowd only reads the mesh; Detour's interface just is not const.
  if (!crowd_->init(const_cast<dtNavMesh*>(data_->detourMesh()))) {
    world_.log().error("nav", "cannot set up the navigation queries; agents stay where they are");
    data_.reset();
    return;
  }
  // Agents get no slot here: their index stays -1 until place() runs. Clearing placementFailed_
  // drops a failure that belonged to the old mesh.
  for (NavMeshAgent* agent : crowd_->agents()) {
    agent->placementFailed_ = false;
    agent->appliedSpeed_ = -1.0f;
  }
}

// On failure nothing is replaced: the mesh in use stays, and so does a build already asked for.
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
  return crowd_->nearest(point, reach, onMesh) != 0;
}

bool NavMesh::nearestPoint(Vec3 point, Vec3& onMesh) const {
  settle();
  if (data_ == nullptr) return false;
  const Vec3 size = data_->boundsMax() - data_->boundsMin();
  // The level size is twice the longest side of the bounds and at least 2: bounds of 40 by 6 by 30
  // give 80.
  return crowd_->nearestAnywhere(point, onMesh, std::max({size.x, size.y, size.z, 1.0f}) * 2.0f) != 0;
}

// Moves both ends onto the mesh, finds the polygons between them, then pulls a straight line
// through those polygons to get the corners. The list is cleared first, so it is empty whenever
// this returns false.
bool NavMesh::findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
  settle();
  corners.clear();
  if (data_ == nullptr) return false;
  Vec3 start{0.0f};
  Vec3 end{0.0f};
  const Vec3 size = data_->boundsMax() - data_->boundsMin();
  const float levelSize = std::max({size.x, size.y, size.z, 1.0f}) * 2.0f;
  const dtPolyRef startRef = crowd_->nearestAnywhere(from, start, levelSize);
  const dtPolyRef endRef = crowd_->nearestAnywhere(to, end, levelSize);
  if (startRef == 0 || endRef == 0) return false;
  std::array<dtPolyRef, kMaxPathPolys> path{};
  int pathCount = 0;
  const float startPos[3] = {start.x, start.y, start.z};
  float endPos[3] = {end.x, end.y, end.z};
  const dtStatus status =
      crowd_->query()->findPath(startRef, endRef, startPos, endPos, &crowd_->filter(), path.data(), &pathCount, kMaxPathPolys);
  if (dtStatusFailed(status) || pathCount == 0) return false;
  // A partial path ends in a polygon short of the goal: aim for its closest point instead.
  if (path[static_cast<std::size_t>(pathCount - 1)] != endRef) {
    float closest[3];
    if (dtStatusFailed(crowd_->query()->closestPointOnPoly(path[static_cast<std::size_t>(pathCount - 1)], endPos, closest,
                                                        nullptr))) {
      return false;
    }
    dtVcopy(endPos, closest);
  }
  std::array<float, NavCrowd::kMaxCorners * 3> straight{};
  int count = 0;
  if (dtStatusFailed(crowd_->query()->findStraightPath(startPos, endPos, path.data(), pathCount, straight.data(), nullptr,
                                                    nullptr, &count, NavCrowd::kMaxCorners))) {
    return false;
  }
  for (int i = 0; i < count; ++i) corners.push_back(toVec(&straight[static_cast<std::size_t>(i) * 3]));
  return !corners.empty();
}

// Adds up the distances between neighbours: (0,0,0), (3,0,0), (3,0,4) gives 7. Fewer than two
// corners give 0.
float NavMesh::pathLength(const std::vector<Vec3>& corners) {
  float length = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

// Tracked agents without a slot, such as those not yet placed, are not counted.
int NavMesh::agentCount() const {
  return static_cast<int>(std::count_if(crowd_->agents().begin(), crowd_->agents().end(),
                                        [](const NavMeshAgent* agent) { return agent->crowdIndex_ >= 0; }));
}

void NavMesh::track(NavMeshAgent& agent) {
  // Keeps each agent in the list once; a second entry would make frame() step it twice.
  if (agent.tracked_) return;
  agent.tracked_ = true;
  crowd_->track(agent);
}

// Must run before the agent is destroyed, because frame() and setData() follow the stored
// pointers.
void NavMesh::forget(NavMeshAgent& agent) {
  crowd_->remove(agent.crowdIndex_);
  agent.tracked_ = false;
  crowd_->untrack(agent);
}

bool NavMesh::requestDestination(NavMeshAgent& agent, Vec3 target) {
  // A ready crowd also means no build is waiting, so settle() inside nearestPoint cannot swap the
  // crowd and void the agent's slot halfway through.
  if (!finite(target) || agent.crowdIndex_ < 0 || !crowd_->ready()) return false;
  Vec3 onMesh{0.0f};
  if (!nearestPoint(target, onMesh)) return false;
  Vec3 found{0.0f};
  // nearestPoint gives only a position, but the crowd needs the polygon too, so a small box around
  // that position is searched again.
  const dtPolyRef ref = crowd_->nearest(onMesh, Vec3{0.1f, 0.5f, 0.1f}, found);
  if (ref == 0) return false;
  const dtCrowdAgent* crowdAgent = crowd_->agent(agent.crowdIndex_);
  const float pos[3] = {found.x, found.y, found.z};
  agent.destination_ = found;
  agent.hasDestination_ = true;
  agent.arrived_ = false;
  const float straight = dtVdist(crowdAgent->npos, pos);
  agent.remaining_ = straight;
  // Close to where it already stands: the agent is there (the stopping rule of frame()).
  if (straight <= NavCrowd::restDistance(agent)) {
    stopAt(agent);
    agent.arrived_ = true;
    agent.restedAt_ = 0.0f;
    return true;
  }
  if (agent.isStopped) return true;  // walked to once the agent may move again
  // Sliding needs a path that is valid, not due for replanning and not empty. The distance is
  // taken from the crowd's own target, as destination_ already holds the new one: a move of 0.3
  // slides, one of 1.5 plans again. If the slide fails, the full request below is made.
  if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID && !crowdAgent->targetReplan &&
      crowdAgent->corridor.getPathCount() > 0 && dtVdist(crowdAgent->targetPos, pos) < kSlideTargetDistance) {
    if (crowd_->slideTarget(agent.crowdIndex_, pos)) return true;
  }
  return crowd_->requestMoveTarget(agent.crowdIndex_, ref, pos);
}

bool NavMesh::warp(NavMeshAgent& agent, Vec3 position) { return place(agent, position) == Placement::Placed; }

// Looks for the mesh before changing anything, so NoMesh leaves the agent as it was. With
// CrowdFull the agent has already been moved onto the mesh, has no slot and still holds its
// destination.
NavMesh::Placement NavMesh::place(NavMeshAgent& agent, Vec3 position) {
  settle();
  Vec3 onMesh{0.0f};
  if (data_ == nullptr || crowd_->nearest(position, kPlacementReach, onMesh) == 0) return Placement::NoMesh;
  agent.transform().setPosition(onMesh);
  // The old slot is freed before a new one is asked for, so an agent can be placed again even in a
  // full crowd.
  crowd_->remove(agent.crowdIndex_);
  const bool hadDestination = agent.hasDestination_;
  const Vec3 destination = agent.destination_;
  const dtCrowdAgentParams params = NavCrowd::paramsOf(agent, agent.speed);
  agent.crowdIndex_ = crowd_->add(onMesh, params);
  if (agent.crowdIndex_ < 0) {
    world_.log().warning("nav", agent.object().path() + ": the crowd is full (" + std::to_string(NavCrowd::kMaxAgents) +
                                    " agents); this agent stays put");
    return Placement::CrowdFull;
  }
  agent.appliedSpeed_ = params.maxSpeed;
  agent.appliedAcceleration_ = params.maxAcceleration;
  agent.appliedRadius_ = params.radius;
  agent.appliedHeight_ = params.height;
  agent.lastWritten_ = agent.transform().position();
  agent.velocity_ = Vec3{0.0f};
  // Cleared before asking again from the new spot: if no point on the mesh is found for the old
  // destination, the agent is left without one.
  agent.hasDestination_ = false;
  agent.wasStopped_ = false;
  if (hadDestination) requestDestination(agent, destination);
  return Placement::Placed;
}

void NavMesh::stopAt(NavMeshAgent& agent) { crowd_->stop(agent.crowdIndex_); }

void NavMesh::frame() {
  // The mesh started last frame takes over now; one asked for since starts building.
  if (building_.valid()) finishSetUpBuild();
  if (buildPending_) startSetUpBuild();
  // An agent may leave (switch itself off) while the crowd goes through them.
  const std::vector<NavMeshAgent*> agents = crowd_->agents();
  for (NavMeshAgent* agent : agents) agent->prepareStep(*this, *crowd_, data_ != nullptr);
  const float dt = world_.time().deltaTime();
  // With no crowd or no time passed, agents have still prepared but none moves.
  if (!crowd_->ready() || dt <= 0.0f) return;
  crowd_->update(dt);
  // Goes through the live list, not the copy, so agents forgotten during preparation are skipped.
  // takeStep must not add or remove agents, as that would break this loop.
  for (NavMeshAgent* agent : crowd_->agents()) agent->takeStep(*crowd_, dt);
}

}  // namespace engine

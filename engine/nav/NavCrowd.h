#pragma once

#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Math.h"

namespace engine {

class NavMeshAgent;

// The navigation module's own crowd: the Detour crowd and query over the current mesh and
// the agents it moves, each in the slot its crowd index names. Only the module's sources
// include this header (it speaks Detour); NavMesh owns one and NavMeshAgent steers itself
// through it.
class NavCrowd {
 public:
  static constexpr int kMaxAgents = 256;
  static constexpr float kMaxAgentRadius = 2.0f;
  // An agent closer to its destination than this has arrived, whatever its stopping distance.
  static constexpr float kArrivalEpsilon = 0.05f;
  // The most corners a straight path is asked for.
  static constexpr int kMaxCorners = 64;

  NavCrowd();
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Sets the crowd and query up over a mesh; false (and nothing set up) when Detour refuses.
  bool init(dtNavMesh* mesh);
  void release();
  [[nodiscard]] bool ready() const { return crowd_ != nullptr; }

  // Every agent that enabled itself since it was last destroyed, in the order they came.
  [[nodiscard]] const std::vector<NavMeshAgent*>& agents() const { return agents_; }
  void track(NavMeshAgent& agent) { agents_.push_back(&agent); }
  void untrack(NavMeshAgent& agent) { std::erase(agents_, &agent); }

  // A slot for an agent standing at position; -1 when the crowd is full.
  int add(Vec3 position, const dtCrowdAgentParams& params);
  // Frees the slot (if any) and clears the index.
  void remove(int& index);
  [[nodiscard]] const dtCrowdAgent* agent(int index) const { return crowd_->getAgent(index); }
  [[nodiscard]] dtCrowdAgent* editableAgent(int index) { return crowd_->getEditableAgent(index); }
  void setParameters(int index, const dtCrowdAgentParams& params) { crowd_->updateAgentParameters(index, &params); }
  bool requestMoveTarget(int index, dtPolyRef ref, const float* position) {
    return crowd_->requestMoveTarget(index, ref, position);
  }
  // Slides the end of the agent's path to position when the corridor reaches it there.
  bool slideTarget(int index, const float* position);
  void resetMoveTarget(int index) { crowd_->resetMoveTarget(index); }
  // Halts the agent where it stands, its velocity gone at once.
  void stop(int index);
  void update(float dt) { crowd_->update(dt, nullptr); }

  // The mesh polygon nearest point within reach (half extents), 0 when none; onMesh is the point on it.
  dtPolyRef nearest(Vec3 point, Vec3 reach, Vec3& onMesh) const;
  // The nearest point, looking farther and farther until the whole mesh is covered.
  dtPolyRef nearestAnywhere(Vec3 point, Vec3& onMesh, float levelSize) const;
  // Length of the straight path along the agent's corridor from where it stands to the end.
  float corridorLength(const dtCrowdAgent& agent) const;
  [[nodiscard]] dtNavMeshQuery* query() const { return query_; }
  [[nodiscard]] const dtQueryFilter& filter() const { return filter_; }

  // What the crowd is told about an agent moving at most at speed.
  static dtCrowdAgentParams paramsOf(const NavMeshAgent& agent, float speed);
  // Where an agent comes to rest: a little inside its stopping distance, so that whoever
  // asks "within the stopping distance?" of a target standing a little off the mesh (a
  // player's feet, a step) gets yes once the agent has stopped.
  static float restDistance(const NavMeshAgent& agent);

 private:
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  dtQueryFilter filter_;
  std::vector<NavMeshAgent*> agents_;
};

// Small numeric helpers the crowd's users share.
namespace navmath {
bool finite(Vec3 v);
bool finite(const float* v);
Vec3 toVec(const float* v);
// value clamped to [low, high], or fallback when it is not a number.
float sane(float value, float fallback, float low, float high);
}  // namespace navmath

}  // namespace engine

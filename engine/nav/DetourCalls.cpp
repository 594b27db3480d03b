/*
 * Thin wrappers that hand glm vectors and engine types to Detour's pathfinding and crowd calls.
 * Nearest turns a free point into a polygon reference and a snapped point, and Path needs such a
 * pair for both ends. Crowd agents are addressed by the index AddAgent returned; requests set
 * their goal, Update moves them, and Agent copies out the result. Passing &v.x relies on glm::vec3
 * being three adjacent floats.
 */
#include "engine/nav/DetourCalls.h"

#include <algorithm>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshQuery.h>

namespace engine::detour {
namespace {

constexpr int kQueryNodes = 2048;
// Size of Path's stack buffers, so no call may ask Detour for more polygons or corners than this.
constexpr int kMaxPathPolys = 256;

// A default filter passes polygons with at least one flag bit set, so a polygon whose flags are 0
// cannot be walked.
const dtQueryFilter& WalkableFilter() {
  static const dtQueryFilter filter;
  return filter;
}

glm::vec3 Vec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

void QueryFree::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
void CrowdFree::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

// If init fails, the smart pointer frees the half-made query on return. The query keeps a pointer
// to the mesh, so the mesh must outlive it.
QueryPtr MakeQuery(dtNavMesh* mesh) {
  QueryPtr query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh, kQueryNodes))) return nullptr;
  return query;
}

std::optional<glm::vec3> Nearest(dtNavMeshQuery* query, const glm::vec3& point, const glm::vec3& halfExtents,
                                 dtPolyRef& polyRef) {
  glm::vec3 nearest(0.0f);
  // Finding no polygon in the box is still a success for Detour, with reference 0, so both the
  // status and the reference are tested.
  if (dtStatusFailed(query->findNearestPoly(&point.x, &halfExtents.x, &WalkableFilter(), &polyRef, &nearest.x)) ||
      polyRef == 0)
    return std::nullopt;
  return nearest;
}

std::optional<NavMeshPath> Path(dtNavMeshQuery* query, dtPolyRef startRef, const glm::vec3& start, dtPolyRef endRef,
                                const glm::vec3& end, int maxPolys) {
  // A route longer than the limit is cut, not failed: of 300 polygons the first 256 stay, the last
  // one is not endRef, and the path counts as incomplete.
  maxPolys = std::min(maxPolys, kMaxPathPolys);
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  if (dtStatusFailed(query->findPath(startRef, endRef, &start.x, &end.x, &WalkableFilter(), polys, &polyCount,
                                     maxPolys)) ||
      polyCount == 0)
    return std::nullopt;
  NavMeshPath path;
  path.complete = polys[polyCount - 1] == endRef;
  glm::vec3 goal = end;
  // The end lies outside the polygons reached, so the goal moves to the point of the last polygon
  // closest to it.
  if (!path.complete) query->closestPointOnPoly(polys[polyCount - 1], &end.x, &goal.x, nullptr);
  float straight[kMaxPathPolys * 3];
  int cornerCount = 0;
  if (dtStatusFailed(query->findStraightPath(&start.x, &goal.x, polys, polyCount, straight, nullptr, nullptr,
                                             &cornerCount, maxPolys)))
    return std::nullopt;
  path.corners.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(Vec(&straight[i * 3]));
  return path;
}

CrowdPtr MakeCrowd(dtNavMesh* mesh, int capacity, float maxAgentRadius) {
  CrowdPtr crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(capacity, maxAgentRadius, mesh)) return nullptr;
  return crowd;
}

int AddAgent(dtCrowd* crowd, const glm::vec3& position, const dtCrowdAgentParams& params) {
  return crowd->addAgent(&position.x, &params);
}

void RemoveAgent(dtCrowd* crowd, int index) { crowd->removeAgent(index); }

void UpdateParams(dtCrowd* crowd, int index, const dtCrowdAgentParams& params) {
  crowd->updateAgentParameters(index, &params);
}

bool RequestTarget(dtCrowd* crowd, int index, dtPolyRef ref, const glm::vec3& position) {
  return crowd->requestMoveTarget(index, ref, &position.x);
}

void RequestVelocity(dtCrowd* crowd, int index, const glm::vec3& velocity) {
  crowd->requestMoveVelocity(index, &velocity.x);
}

void ResetTarget(dtCrowd* crowd, int index) { crowd->resetMoveTarget(index); }

// Clears the actual, desired and avoidance-adjusted velocities together. The target stays, so an
// agent that still has one is steered again by the next update.
void Halt(dtCrowd* crowd, int index) {
  dtCrowdAgent* ag = crowd->getEditableAgent(index);
  if (ag == nullptr) return;
  dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
}

void Update(dtCrowd* crowd, float dt) { crowd->update(dt, nullptr); }

AgentState Agent(dtCrowd* crowd, int index) {
  AgentState s;
  const dtCrowdAgent* ag = crowd->getAgent(index);
  // An index outside the crowd gives the default state, with active false.
  if (ag == nullptr) return s;
  s.active = ag->active;
  s.position = Vec(ag->npos);
  s.velocity = Vec(ag->vel);
  s.target = Vec(ag->targetPos);
  s.targetState = ag->targetState;
  s.cornerCount = std::clamp(ag->ncorners, 0, DT_CROWDAGENT_MAX_CORNERS);
  for (int i = 0; i < s.cornerCount; ++i) {
    s.corners[static_cast<std::size_t>(i)] = Vec(&ag->cornerVerts[i * 3]);
    s.cornerFlags[static_cast<std::size_t>(i)] = ag->cornerFlags[i];
  }
  return s;
}

}  // namespace engine::detour

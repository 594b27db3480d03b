// The Detour calls of the navigation world. The desktop makes them on the native library;
// the browser build makes them through the bridge to the npm port (engine/nav/web), where
// meshes, queries and crowds live in the port's own module and the pointers here only
// carry their numbers. Every rule of how agents join, steer, brake and leave stays in
// NavMeshWorld, one copy for both.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <glm/vec3.hpp>

#include "engine/nav/NavMesh.h"

class dtNavMeshQuery;

namespace engine::detour {

struct QueryFree {
  void operator()(dtNavMeshQuery* query) const;
};
struct CrowdFree {
  void operator()(dtCrowd* crowd) const;
};
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryFree>;
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdFree>;

// A crowd agent as the world reads it after an update.
struct AgentState {
  bool active = false;
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 target{0.0f};
  int targetState = DT_CROWDAGENT_TARGET_NONE;
  int cornerCount = 0;
  std::array<glm::vec3, DT_CROWDAGENT_MAX_CORNERS> corners{};
  std::array<unsigned char, DT_CROWDAGENT_MAX_CORNERS> cornerFlags{};
};

// Queries; null or nullopt where Detour refuses.
QueryPtr MakeQuery(dtNavMesh* mesh);
std::optional<glm::vec3> Nearest(dtNavMeshQuery* query, const glm::vec3& point, const glm::vec3& halfExtents,
                                 dtPolyRef& polyRef);
// The straight path between two snapped points; when the end cannot be reached, the path
// goes as near it as the last reached polygon allows and is marked incomplete.
std::optional<NavMeshPath> Path(dtNavMeshQuery* query, dtPolyRef startRef, const glm::vec3& start, dtPolyRef endRef,
                                const glm::vec3& end, int maxPolys);

// The crowd
CrowdPtr MakeCrowd(dtNavMesh* mesh, int capacity, float maxAgentRadius);
// Its index, or -1 when the crowd is full.
int AddAgent(dtCrowd* crowd, const glm::vec3& position, const dtCrowdAgentParams& params);
void RemoveAgent(dtCrowd* crowd, int index);
void UpdateParams(dtCrowd* crowd, int index, const dtCrowdAgentParams& params);
bool RequestTarget(dtCrowd* crowd, int index, dtPolyRef ref, const glm::vec3& position);
void RequestVelocity(dtCrowd* crowd, int index, const glm::vec3& velocity);
void ResetTarget(dtCrowd* crowd, int index);
// Every velocity of the agent at zero, at once, not eased down by the crowd.
void Halt(dtCrowd* crowd, int index);
void Update(dtCrowd* crowd, float dt);
AgentState Agent(dtCrowd* crowd, int index);

}  // namespace engine::detour

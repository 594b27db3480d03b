// The engine's navigation state: the one built mesh (dtNavMesh), its query object and
// the crowd (dtCrowd) that moves every enabled NavMeshAgent. Created on first use by
// Engine::Service; NavMeshSurface gives it meshes, NavMesh and agents query it. Detour is
// reached through DetourCalls, so the same rules run on the desktop and in the browser.
//
// Agents move in the OnTweens phase: after Update, routines and delayed calls (so this
// frame's destinations count), before LateUpdate (so cameras follow final positions).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/nav/DetourCalls.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

class NavMeshAgent;

class NavMeshWorld final : public EngineService {
 public:
  NavMeshWorld();
  ~NavMeshWorld() override;

  // Mesh
  bool HasMesh() const { return mesh_ != nullptr; }
  // Replaces the mesh; every enabled agent joins the new crowd where it stands and asks
  // again for its destination. `owner` is the surface that built it.
  void SetMesh(NavMeshPtr mesh, ObjectId owner);
  // Drops the mesh if `owner` built it; agents leave the crowd and keep their destinations.
  void ReleaseMesh(ObjectId owner);
  ObjectId MeshOwner() const { return owner_; }
  // Grows with every mesh set, for code that caches mesh queries.
  std::uint64_t MeshVersion() const { return meshVersion_; }
  const dtNavMesh* Mesh() const { return mesh_.get(); }

  // Queries (see NavMesh)
  std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;
  std::optional<NavMeshPath> CalculatePath(const glm::vec3& from, const glm::vec3& to) const;

  // Frame phase
  void OnTweens() override;

  // NavMeshAgent only
  void AddAgentForAgent(NavMeshAgent& agent);
  void RemoveAgentForAgent(NavMeshAgent& agent);
  bool SetDestinationForAgent(NavMeshAgent& agent, const glm::vec3& point);
  void ResetPathForAgent(NavMeshAgent& agent);
  void SetStoppedForAgent(NavMeshAgent& agent, bool stopped);
  bool WarpForAgent(NavMeshAgent& agent, const glm::vec3& point);
  bool HasPathForAgent(const NavMeshAgent& agent) const;
  bool PathPendingForAgent(const NavMeshAgent& agent) const;

 private:
  std::optional<glm::vec3> Snap(const glm::vec3& point, const glm::vec3& halfExtents, dtPolyRef& polyRef) const;
  void RebuildCrowd();
  void Join(NavMeshAgent& agent);
  void PlaceAt(NavMeshAgent& agent, const glm::vec3& snapped);
  void Leave(NavMeshAgent& agent);
  bool RequestTarget(NavMeshAgent& agent);
  void FillParams(const NavMeshAgent& agent, dtCrowdAgentParams& params) const;
  void SyncBeforeUpdate(NavMeshAgent& agent);
  void SteerFinalLeg(NavMeshAgent& agent);
  void ApplyAfterUpdate(NavMeshAgent& agent, float dt);
  void PlaceTransform(NavMeshAgent& agent, const glm::vec3& position);

  // Declared so that the crowd goes first and the mesh last.
  NavMeshPtr mesh_;
  detour::QueryPtr query_;
  detour::CrowdPtr crowd_;
  int crowdCapacity_ = 64;
  float crowdRadius_ = 0.0f;
  ObjectId owner_;
  std::uint64_t meshVersion_ = 0;
  std::vector<Ref<NavMeshAgent>> agents_;
};

}  // namespace engine

/*
 * The agent's side of its dealings with NavMeshWorld: calls are forwarded with the agent itself,
 * and the world writes the results into its private fields. Without a world, requests fail or
 * change only the local flags.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshWorld.h"

GALE_REGISTER_TYPE(engine::NavMeshAgent);

namespace engine {
namespace {

NavMeshWorld* World() { return Engine::Exists() ? Engine::Get().FindService<NavMeshWorld>() : nullptr; }

}  // namespace

void NavMeshAgent::OnEnable() { Engine::Get().Service<NavMeshWorld>().AddAgentForAgent(*this); }

// Goes through World(), which allows for the engine or the service being gone by now; OnEnable
// needs both.
void NavMeshAgent::OnDisable() {
  if (NavMeshWorld* world = World()) world->RemoveAgentForAgent(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& point) {
  NavMeshWorld* world = World();
  return world != nullptr && world->SetDestinationForAgent(*this, point);
}

void NavMeshAgent::ResetPath() {
  if (NavMeshWorld* world = World()) {
    world->ResetPathForAgent(*this);
    return;
  }
  hasDestination_ = false;
}

bool NavMeshAgent::HasPath() const {
  const NavMeshWorld* world = World();
  return world != nullptr && world->HasPathForAgent(*this);
}

bool NavMeshAgent::PathPending() const {
  const NavMeshWorld* world = World();
  // Without a world nothing can answer, so a kept destination counts as pending.
  return world != nullptr ? world->PathPendingForAgent(*this) : hasDestination_;
}

float NavMeshAgent::RemainingDistance() const {
  if (!hasDestination_) return 0.0f;
  // Tested before the stored distance is read, since that value says nothing until the crowd has
  // answered.
  if (PathPending()) return std::numeric_limits<float>::infinity();
  return remainingDistance_;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  if (NavMeshWorld* world = World()) {
    world->SetStoppedForAgent(*this, stopped);
    return;
  }
  isStopped_ = stopped;
}

bool NavMeshAgent::Warp(const glm::vec3& point) {
  NavMeshWorld* world = World();
  return world != nullptr && world->WarpForAgent(*this, point);
}

}  // namespace engine

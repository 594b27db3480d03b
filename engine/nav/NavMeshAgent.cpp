#include "engine/nav/NavMeshAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshWorld.h"

GALE_REGISTER_TYPE(engine::NavMeshAgent);

namespace engine {
namespace {

NavMeshWorld* World() { return Engine::Exists() ? Engine::Get().FindService<NavMeshWorld>() : nullptr; }

}  // namespace

void NavMeshAgent::OnEnable() { Engine::Get().Service<NavMeshWorld>().AddAgentForAgent(*this); }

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
  return hasDestination_ && world != nullptr && world->TargetStateForAgent(*this) == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::PathPending() const {
  if (!hasDestination_) return false;
  if (crowdIndex_ < 0) return true;
  const int state = World()->TargetStateForAgent(*this);
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::RemainingDistance() const {
  if (!hasDestination_) return 0.0f;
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

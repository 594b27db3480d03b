/*
 * Keeps agent Transforms in step with a Detour crowd and answers queries on the mesh. Setting a
 * mesh replaces query and crowd, after which agents join again from where their Transforms stand.
 * In OnTweens, agents moved by other code are placed anew, parameters are refreshed and final legs
 * steered; then the crowd advances and its positions are written back. An agent's crowdIndex_ is
 * its slot in the present crowd, or -1 for none, and placedStamp_ tells this class's own Transform
 * writes from those of others.
 */
#include "engine/nav/NavMeshWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/FrameProfiler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {
namespace {

// Polygon limit handed to Detour for CalculatePath; the crowd plans its own paths without it.
constexpr int kMaxPathPolys = 256;
// Floor for radius and height, which may be authored as 0.
constexpr float kMinAgentSize = 0.01f;
// The crowd slows agents linearly over the last two radii of a path, which makes the end
// of every walk a slow crawl. Agents this near their last straight leg (m) take over and
// brake evenly instead; pushed this far past it (m) they ask for a path again.
constexpr float kFinalLegEntry = 0.1f;
constexpr float kFinalLegExit = 0.5f;
constexpr float kArrived = 0.01f;  // m: close enough to stand
// Braking plans with this share of the agent's acceleration, so that the frame-by-frame
// speed change keeps up and the agent does not overshoot and turn back.
constexpr float kBrakingShare = 0.8f;
constexpr float kMinTurningSpeed = 0.1f;  // m/s: slower than this, agents keep facing where they were

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// How far off the mesh an agent (or its destination) may be and still be snapped onto it.
glm::vec3 AgentExtents(const NavMeshAgent& a) {
  // Half extents: radius 0.5 gives 1 m to each side, while radius 0.1 is raised to the floor of
  // 0.5 m.
  const float side = std::max(2.0f * a.radius, 0.5f);
  return {side, std::max(a.height, 0.5f), side};
}

// Along the corners the crowd steers by; past its few corners the straight rest is added,
// which keeps the figure a close lower bound.
float DistanceAlongCorners(const detour::AgentState& ag) {
  glm::vec3 from = ag.position;
  float d = 0.0f;
  for (int i = 0; i < ag.cornerCount; ++i) {
    const glm::vec3 corner = ag.corners[static_cast<std::size_t>(i)];
    d += glm::distance(from, corner);
    from = corner;
  }
  // A last corner flagged as the end is the target itself. Otherwise the straight rest is added:
  // corners after 3 m and 4 m with the target 5 m further give 12 m. With no corners the result is
  // the straight distance to the target.
  const bool endsThere =
      ag.cornerCount > 0 && (ag.cornerFlags[static_cast<std::size_t>(ag.cornerCount - 1)] & DT_STRAIGHTPATH_END) != 0;
  if (!endsThere) d += glm::distance(from, ag.target);
  return d;
}

// The highest speed from which the agent can still stand `left` metres further on.
float BrakingSpeed(const NavMeshAgent& a, float left) {
  const float speed = std::max(a.speed, 0.0f);
  // From v² = 2·a·d: with acceleration 8 and 1 m left, the square root of 12.8 allows about 3.6
  // m/s, capped at the agent's speed. A negative distance counts as 0 and gives 0.
  return std::min(speed, std::sqrt(2.0f * kBrakingShare * std::max(a.acceleration, 0.0f) * std::max(left, 0.0f)));
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Brings a yaw difference into -pi to pi so that agents turn the short way: from 170° to -170° the
// raw difference is -340°, which becomes 20°.
float WrapAngle(float radians) {
  constexpr float kPi = 3.14159265358979f;
  while (radians > kPi) radians -= 2.0f * kPi;
  while (radians < -kPi) radians += 2.0f * kPi;
  return radians;
}

// Gives an empty name when the id no longer finds a component, so log lines can still be written.
const char* ObjectName(ObjectId id) {
  const auto* c = dynamic_cast<const Component*>(ObjectRegistry::Global().Find(id));
  return c != nullptr ? c->GetGameObject().Name().c_str() : "";
}

}  // namespace

NavMeshWorld::NavMeshWorld() = default;
NavMeshWorld::~NavMeshWorld() = default;

// ---- Mesh ----

void NavMeshWorld::SetMesh(NavMeshPtr mesh, ObjectId owner) {
  // An owner that no longer exists, such as the surface of an unloaded level, is replaced without
  // a warning.
  if (mesh_ && owner != owner_ && ObjectRegistry::Global().Find(owner_) != nullptr)
    Log::Warning(
        "Two NavMeshSurface components built navigation meshes ('{}', then '{}'); only the last one is used. "
        "Keep one surface per level",
        ObjectName(owner_), ObjectName(owner));
  // Crowd and query point into the old mesh, so they must go before it is replaced.
  crowd_.reset();
  query_.reset();
  mesh_ = std::move(mesh);
  owner_ = mesh_ ? owner : ObjectId{};
  // Also counts when the mesh is dropped, so results cached from the old one become stale.
  ++meshVersion_;
  if (mesh_) {
    query_ = detour::MakeQuery(mesh_.get());
    if (!query_) {
      Log::Error("Navigation mesh of '{}' is unusable: Detour could not create its query", ObjectName(owner));
      query_.reset();
      mesh_.reset();
      owner_ = {};
    }
  }
  // Needed without a mesh as well, because it clears the agents' slots in the crowd that is gone.
  RebuildCrowd();
}

void NavMeshWorld::ReleaseMesh(ObjectId owner) {
  // A surface whose mesh has since been replaced must not take down its successor's.
  if (!mesh_ || owner != owner_) return;
  SetMesh(nullptr, owner);
}

// ---- Queries ----

std::optional<glm::vec3> NavMeshWorld::Snap(const glm::vec3& point, const glm::vec3& halfExtents,
                                            dtPolyRef& polyRef) const {
  // Cleared first so that the early return leaves 0, Detour's invalid reference.
  polyRef = 0;
  if (!query_ || !Finite(point)) return std::nullopt;
  return detour::Nearest(query_.get(), point, halfExtents, polyRef);
}

std::optional<glm::vec3> NavMeshWorld::SamplePosition(const glm::vec3& point, float maxDistance) const {
  // Written as a negation so that NaN is refused too.
  if (!(maxDistance >= 0.0f)) return std::nullopt;
  dtPolyRef ref = 0;
  const float reach = std::max(maxDistance, 1e-3f);
  const auto nearest = Snap(point, glm::vec3(reach), ref);
  // The search covers a box, whose corners lie beyond maxDistance: with 1 m, a hit 0.9 m away on
  // both x and z is about 1.27 m off and is refused. The small slack absorbs rounding.
  if (!nearest || glm::distance(*nearest, point) > maxDistance + 1e-4f) return std::nullopt;
  return nearest;
}

std::optional<NavMeshPath> NavMeshWorld::CalculatePath(const glm::vec3& from, const glm::vec3& to) const {
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  const auto start = Snap(from, NavMesh::kPathEndExtents, startRef);
  const auto end = Snap(to, NavMesh::kPathEndExtents, endRef);
  if (!start || !end) return std::nullopt;
  // Each polygon reference goes with its snapped point, not with the point the caller gave.
  return detour::Path(query_.get(), startRef, *start, endRef, *end, kMaxPathPolys);
}

// ---- Crowd ----

void NavMeshWorld::RebuildCrowd() {
  for (const auto& ref : agents_)
    if (NavMeshAgent* a = ref.Get()) {
      // Old slots mean nothing in the next crowd, and Join would skip an agent that still had one.
      a->crowdIndex_ = -1;
      a->velocity_ = glm::vec3(0.0f);
    }
  crowd_.reset();
  if (!mesh_) return;
  // Capacity does not shrink: it starts at 64, and 100 agents raise it to 100.
  crowdCapacity_ = std::max(crowdCapacity_, static_cast<int>(agents_.size()));
  // The crowd is made for its widest agent, with 0.1 as the least radius.
  float radius = 0.1f;
  for (const auto& ref : agents_)
    if (const NavMeshAgent* a = ref.Get()) radius = std::max(radius, a->radius);
  crowd_ = detour::MakeCrowd(mesh_.get(), crowdCapacity_, radius);
  if (!crowd_) {
    Log::Error("Navigation agents cannot move: Detour could not create a crowd of {} agents", crowdCapacity_);
    return;
  }
  for (const auto& ref : agents_)
    if (NavMeshAgent* a = ref.Get()) Join(*a);
}

void NavMeshWorld::Join(NavMeshAgent& agent) {
  // Skipping placed agents also lets the loop in RebuildCrowd carry on after PlaceAt has rebuilt a
  // full crowd in the middle of it.
  if (!crowd_ || agent.crowdIndex_ >= 0) return;
  Transform& t = agent.GetTransform();
  // Recorded before the snap can fail, so an agent off the mesh is not tried again each frame but
  // when its Transform next changes.
  agent.placedStamp_ = t.ChangeStamp();
  dtPolyRef ref = 0;
  const glm::vec3 position = t.Position();
  const auto snapped = Snap(position, AgentExtents(agent), ref);
  if (!snapped) {
    // Warns once per stay off the mesh; PlaceAt clears the flag on success.
    if (!agent.offMeshWarned_)
      Log::Warning(
          "NavMeshAgent on '{}' stands off the navigation mesh at ({:.2f}, {:.2f}, {:.2f}) and cannot move; "
          "place it on walkable ground",
          agent.GetGameObject().Name(), position.x, position.y, position.z);
    agent.offMeshWarned_ = true;
    return;
  }
  PlaceAt(agent, *snapped);
}

void NavMeshWorld::PlaceAt(NavMeshAgent& agent, const glm::vec3& snapped) {
  dtCrowdAgentParams params;
  FillParams(agent, params);
  const int index = detour::AddAgent(crowd_.get(), snapped, params);
  if (index < 0) {
    // Full: a crowd twice the size takes everyone again, this agent too.
    crowdCapacity_ *= 2;
    RebuildCrowd();
    // The nested Join calls have already dealt with this agent, and index names no slot, so
    // nothing below may run.
    return;
  }
  agent.crowdIndex_ = index;
  agent.offMeshWarned_ = false;
  PlaceTransform(agent, snapped);
  // Resumes a destination kept from an earlier crowd or set before there was a mesh, and drops it
  // if it cannot be reached from the mesh data. The slot must be set by now, as RequestTarget uses
  // it.
  if (agent.hasDestination_ && !RequestTarget(agent)) agent.hasDestination_ = false;
}

// Leaves hasDestination_ alone so that a following Join can take up the walk again.
void NavMeshWorld::Leave(NavMeshAgent& agent) {
  if (crowd_ && agent.crowdIndex_ >= 0) detour::RemoveAgent(crowd_.get(), agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.finalLeg_ = false;
  agent.velocity_ = glm::vec3(0.0f);
}

bool NavMeshWorld::RequestTarget(NavMeshAgent& agent) {
  dtPolyRef ref = 0;
  const auto snapped = Snap(agent.destination_, AgentExtents(agent), ref);
  if (!snapped || !detour::RequestTarget(crowd_.get(), agent.crowdIndex_, ref, *snapped)) return false;
  agent.destination_ = *snapped;
  // Infinity marks the distance as unknown until the crowd has a path; FillParams then does not
  // brake on the figure of the previous walk.
  agent.remainingDistance_ = std::numeric_limits<float>::infinity();
  agent.finalLeg_ = false;
  return true;
}

void NavMeshWorld::FillParams(const NavMeshAgent& agent, dtCrowdAgentParams& p) const {
  p = dtCrowdAgentParams{};
  p.radius = std::max(agent.radius, kMinAgentSize);
  p.height = std::max(agent.height, kMinAgentSize);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = std::max(agent.speed, 0.0f);
  // Braking aims at the stopping distance, not the target: with 3 m remaining, 1 m stopping
  // distance and acceleration 8, 2 m are left and up to about 5.1 m/s is allowed.
  if (agent.hasDestination_ && std::isfinite(agent.remainingDistance_))
    p.maxSpeed = BrakingSpeed(agent, agent.remainingDistance_ - std::max(agent.stoppingDistance, 0.0f));
  // Comes after the braking speed, which would otherwise overwrite the 0.
  if (agent.isStopped_) p.maxSpeed = 0.0f;
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = nullptr;
}

void NavMeshWorld::PlaceTransform(NavMeshAgent& agent, const glm::vec3& position) {
  Transform& t = agent.GetTransform();
  if (t.Position() != position) t.SetPosition(position);
  // Taken after the write, so SyncBeforeUpdate does not mistake it for a move by other code.
  agent.placedStamp_ = t.ChangeStamp();
}

// ---- Frame ----

void NavMeshWorld::OnTweens() {
  ProfilePhase phase(FramePhase::Navigation);
  if (!crowd_ || agents_.empty()) return;
  for (const auto& ref : agents_)
    if (NavMeshAgent* a = ref.Get()) SyncBeforeUpdate(*a);
  const float dt = Time::DeltaTime();
  // The crowd is checked again because syncing an agent can rebuild it, and that can fail. With
  // time paused, agents moved by other code have still been placed.
  if (dt <= 0.0f || !crowd_) return;
  detour::Update(crowd_.get(), dt);
  for (const auto& ref : agents_)
    if (NavMeshAgent* a = ref.Get(); a != nullptr && a->crowdIndex_ >= 0) ApplyAfterUpdate(*a, dt);
}

void NavMeshWorld::SyncBeforeUpdate(NavMeshAgent& agent) {
  // A Transform moved by other code: the agent goes on from where it was put.
  if (agent.GetTransform().ChangeStamp() != agent.placedStamp_) {
    // Leave has to come first, since Join ignores an agent that holds a slot.
    Leave(agent);
    Join(agent);
  }
  if (!crowd_ || agent.crowdIndex_ < 0) return;
  dtCrowdAgentParams params;
  // Refilled each frame so that edited agent fields and the shrinking braking distance take
  // effect.
  FillParams(agent, params);
  detour::UpdateParams(crowd_.get(), agent.crowdIndex_, params);
  SteerFinalLeg(agent);
}

void NavMeshWorld::SteerFinalLeg(NavMeshAgent& agent) {
  if (!agent.hasDestination_) return;
  const detour::AgentState ag = detour::Agent(crowd_.get(), agent.crowdIndex_);
  const glm::vec3 position = ag.position;
  const float slowDown = 2.0f * std::max(agent.radius, kMinAgentSize);
  if (!agent.finalLeg_) {
    // A single remaining corner that is the end means no bend lies between agent and goal.
    const bool lastLeg = ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.cornerCount == 1 &&
                         (ag.cornerFlags[0] & DT_STRAIGHTPATH_END) != 0;
    // Radius 0.5 enters the final leg within 1.1 m but leaves it beyond 1.5 m; the gap keeps an
    // agent at the edge from switching back and forth.
    if (!lastLeg || FlatDistance(position, ag.corners[0]) > slowDown + kFinalLegEntry) return;
    agent.finalLeg_ = true;
    // Copied because a requested velocity replaces the crowd's target, after which its corners no
    // longer lead here.
    agent.finalGoal_ = ag.corners[0];
  }
  const glm::vec3 to = agent.finalGoal_ - position;
  const float d = glm::length(glm::vec2(to.x, to.z));
  if (d > slowDown + kFinalLegExit) {
    // Pushed away from it: find the way back.
    if (!RequestTarget(agent)) agent.hasDestination_ = false;
    return;
  }
  const float left = d - std::max(agent.stoppingDistance, 0.0f);
  const float speed = agent.isStopped_ || left <= kArrived ? 0.0f : BrakingSpeed(agent, left);
  // Dividing by d turns the offset into a direction, hence the guard near zero. At d = 1 with
  // stopping distance 0.2 and acceleration 8, 0.8 m are left and the speed is 3.2 m/s, if the
  // agent's own limit allows it.
  const glm::vec3 velocity = d > 1e-4f ? glm::vec3(to.x, 0.0f, to.z) * (speed / d) : glm::vec3(0.0f);
  detour::RequestVelocity(crowd_.get(), agent.crowdIndex_, velocity);
}

void NavMeshWorld::ApplyAfterUpdate(NavMeshAgent& agent, float dt) {
  const detour::AgentState ag = detour::Agent(crowd_.get(), agent.crowdIndex_);
  if (!ag.active) return;
  agent.velocity_ = agent.isStopped_ ? glm::vec3(0.0f) : ag.velocity;
  // On the final leg the crowd has no path target, so the saved goal is measured directly. While a
  // path is pending neither branch runs and the distance stays as it was.
  if (agent.hasDestination_ && agent.finalLeg_)
    agent.remainingDistance_ = glm::distance(ag.position, agent.finalGoal_);
  else if (agent.hasDestination_ && ag.targetState == DT_CROWDAGENT_TARGET_VALID)
    agent.remainingDistance_ = DistanceAlongCorners(ag);
  Transform& t = agent.GetTransform();
  const glm::vec2 heading(agent.velocity_.x, agent.velocity_.z);
  if (agent.angularSpeed > 0.0f && glm::length(heading) > kMinTurningSpeed) {
    const glm::vec3 forward = t.Forward();
    const float current = std::atan2(forward.x, forward.z);
    // heading.y holds world z, so both angles are measured from +z towards +x.
    const float turn = WrapAngle(std::atan2(heading.x, heading.y) - current);
    // At 120 degrees per second and a 0.05 s frame, the turn is limited to 6 degrees.
    const float maxTurn = glm::radians(agent.angularSpeed) * dt;
    const float yaw = current + std::clamp(turn, -maxTurn, maxTurn);
    // Built from yaw alone, so any pitch or roll is dropped.
    t.SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
  }
  // Last, so that the recorded stamp covers the rotation as well.
  PlaceTransform(agent, ag.position);
}

// ---- Agents ----

void NavMeshWorld::AddAgentForAgent(NavMeshAgent& agent) {
  const Ref<NavMeshAgent> ref(agent);
  // An agent added twice keeps one entry and is moved once per frame.
  if (std::find(agents_.begin(), agents_.end(), ref) == agents_.end()) agents_.push_back(ref);
  Join(agent);
}

void NavMeshWorld::RemoveAgentForAgent(NavMeshAgent& agent) {
  Leave(agent);
  agent.hasDestination_ = false;
  const Ref<NavMeshAgent> ref(agent);
  // Also sweeps out entries whose agents no longer exist.
  std::erase_if(agents_, [&](const Ref<NavMeshAgent>& r) { return r == ref || IsNull(r); });
}

bool NavMeshWorld::SetDestinationForAgent(NavMeshAgent& agent, const glm::vec3& point) {
  if (!agent.IsActiveAndEnabled() || !Finite(point)) return false;
  if (!crowd_) {
    // No mesh yet: ask again when it is built.
    agent.destination_ = point;
    agent.hasDestination_ = true;
    // Accepted without a check against the mesh; PlaceAt snaps the point once there is a crowd, or
    // drops it.
    return true;
  }
  if (agent.crowdIndex_ < 0) return false;
  // RequestTarget reads the point from the agent, so the old one is put back on failure and a walk
  // under way keeps its goal.
  const glm::vec3 previous = agent.destination_;
  agent.destination_ = point;
  if (!RequestTarget(agent)) {
    agent.destination_ = previous;
    return false;
  }
  agent.hasDestination_ = true;
  return true;
}

void NavMeshWorld::ResetPathForAgent(NavMeshAgent& agent) {
  agent.hasDestination_ = false;
  agent.finalLeg_ = false;
  if (crowd_ && agent.crowdIndex_ >= 0) detour::ResetTarget(crowd_.get(), agent.crowdIndex_);
}

void NavMeshWorld::SetStoppedForAgent(NavMeshAgent& agent, bool stopped) {
  if (agent.isStopped_ == stopped) return;
  agent.isStopped_ = stopped;
  // Resuming needs just the flag: the next OnTweens refills the speed, and the destination was
  // kept throughout.
  if (!stopped || !crowd_ || agent.crowdIndex_ < 0) return;
  detour::Halt(crowd_.get(), agent.crowdIndex_);
  agent.velocity_ = glm::vec3(0.0f);
  dtCrowdAgentParams params;
  FillParams(agent, params);
  // Sent at once so that the crowd has the zero speed limit without waiting for the next sync.
  detour::UpdateParams(crowd_.get(), agent.crowdIndex_, params);
}

bool NavMeshWorld::WarpForAgent(NavMeshAgent& agent, const glm::vec3& point) {
  if (!crowd_ || !agent.IsActiveAndEnabled()) return false;
  dtPolyRef ref = 0;
  const auto snapped = Snap(point, AgentExtents(agent), ref);
  // Snapped before Leave, so a refused warp leaves the agent in its slot.
  if (!snapped) return false;
  Leave(agent);
  PlaceAt(agent, *snapped);
  return true;
}

bool NavMeshWorld::HasPathForAgent(const NavMeshAgent& agent) const {
  if (!agent.hasDestination_ || !crowd_ || agent.crowdIndex_ < 0) return false;
  // The final leg is tested first because steering by velocity takes the crowd out of its
  // valid-target state while the walk still goes on.
  return agent.finalLeg_ || detour::Agent(crowd_.get(), agent.crowdIndex_).targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshWorld::PathPendingForAgent(const NavMeshAgent& agent) const {
  if (!agent.hasDestination_) return false;
  // A destination without a slot waits for a mesh or for the agent to be placed on it.
  if (!crowd_ || agent.crowdIndex_ < 0) return true;
  if (agent.finalLeg_) return false;
  const int state = detour::Agent(crowd_.get(), agent.crowdIndex_).targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace engine

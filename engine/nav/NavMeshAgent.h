// A walking character on the navigation mesh: give it a destination and the crowd steers
// it there around walls and other agents, moving its Transform. Authored on unit objects
// (game code calls SetDestination / SetIsStopped / SetEnabled); NavMeshWorld moves it
// once a frame after Update, before LateUpdate.
#pragma once

#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class NavMeshWorld;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;             // m/s, >= 0: top walking speed
  float acceleration = 8.0f;      // m/s², > 0: how fast it reaches speed and brakes
  float angularSpeed = 120.0f;    // degrees/s, >= 0: turning rate towards its heading; 0 keeps rotation
  float radius = 0.5f;            // m, > 0: kept apart from other agents by this much
  float height = 2.0f;            // m, > 0: used to find the mesh under and around it
  float stoppingDistance = 0.0f;  // m, >= 0: brakes to stand this far (along its path) from the destination

  // Destination
  // Asks for a path to the walkable point nearest `point`. False when the point is off
  // the mesh, the agent is disabled or stands off the mesh. Before any mesh exists the
  // request is kept (true) and starts once the mesh is built.
  bool SetDestination(const glm::vec3& point);
  // The requested point snapped to the mesh; meaningful while HasDestination().
  glm::vec3 Destination() const { return destination_; }
  bool HasDestination() const { return hasDestination_; }
  // Forgets the destination; the agent brakes to a stand.
  void ResetPath();

  // Path state. HasPath holds from the crowd's first answer to a destination until
  // ResetPath, arrival included; PathPending while the answer (or the mesh) is awaited.
  bool HasPath() const;
  bool PathPending() const;
  // Along the path, to the destination (m): 0 without destination, infinity while pending.
  float RemainingDistance() const;
  glm::vec3 Velocity() const { return velocity_; }

  // Stopping: a stopped agent halts at once and stays put, keeping its destination.
  bool IsStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped);

  // Moves the agent to the walkable point nearest `point` (false, and no move, when there
  // is none near). Moving its Transform by hand does the same on the next frame.
  bool Warp(const glm::vec3& point);

  // Whether the agent is on the crowd (a mesh exists and it stands on it).
  bool IsOnNavMesh() const { return crowdIndex_ >= 0; }

  // Disabling the component (or its object) takes the agent off the crowd: it stays where
  // it is, or wherever other code puts it, and forgets its path. Enabled again, it joins
  // the crowd where it then stands.
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<NavMeshAgent>& t) {
    t.Base<Component>();
    t.Field("speed", &NavMeshAgent::speed);
    t.Field("acceleration", &NavMeshAgent::acceleration);
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.Field("radius", &NavMeshAgent::radius, engine::NotNegative());
    t.Field("height", &NavMeshAgent::height, engine::NotNegative());
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance, engine::NotNegative());
  }

 private:
  // NavMeshWorld keeps this crowd state; nothing else touches it.
  friend class NavMeshWorld;
  int crowdIndex_ = -1;
  glm::vec3 destination_{0.0f};
  bool hasDestination_ = false;
  bool isStopped_ = false;
  bool offMeshWarned_ = false;
  bool finalLeg_ = false;  // steered straight at finalGoal_ by velocity, past the crowd's end slowdown
  glm::vec3 finalGoal_{0.0f};
  float remainingDistance_ = std::numeric_limits<float>::infinity();
  glm::vec3 velocity_{0.0f};
  std::uint64_t placedStamp_ = 0;  // Transform stamp when the crowd last placed or tried to place it
};

}  // namespace engine

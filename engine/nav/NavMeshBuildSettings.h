// The agent size and voxel resolution a navigation mesh is built for. NavMeshSurface
// carries it as its authored fields and hands it to NavMeshBuilder with the geometry.
#pragma once

namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;  // m, > 0: the mesh keeps this far from walls and edges
  float agentHeight = 2.0f;  // m, > 0: clearance needed under overhangs
  float maxClimb = 0.4f;     // m, >= 0: highest step walked up or down
  float maxSlope = 45.0f;    // degrees, 0–90: steepest walkable ground
  float cellSize = 0.2f;     // m, 0.05–1: horizontal voxel size; finer is slower to build
  float cellHeight = 0.1f;   // m, 0.02–1: vertical voxel size; the mesh floats up to this high

  friend bool operator==(const NavMeshBuildSettings&, const NavMeshBuildSettings&) = default;
};

}  // namespace engine

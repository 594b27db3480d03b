// Whether a physics query (ray, overlap) reports trigger colliders. Passed by callers of
// Physics::Raycast and Physics::OverlapSphere.
#pragma once

namespace engine {

enum class QueryTriggerInteraction { Ignore = 0, Collide = 1 };

}  // namespace engine

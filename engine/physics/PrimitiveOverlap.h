// Exact overlap tests of the common primitive pairs (ball–ball, ball–box, ball–capsule,
// capsule–capsule) on Bullet collision objects, cheaper than Bullet's general GJK/EPA
// path. The PhysicsWorld asks here first when it retests a trigger pair and falls back to
// Bullet for every other pair of shapes. Touching counts as overlapping.
#pragma once

#include <optional>

class btCollisionObject;

namespace engine {

// Whether the two objects overlap, or nothing when the pair of shapes has no fast test.
std::optional<bool> PrimitiveOverlap(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace engine

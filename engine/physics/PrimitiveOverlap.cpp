/*
 * Tests two collision objects for overlap by reducing each shape to a simple core: a ball to its
 * centre, a capsule to the segment along its axis. PrimitiveOverlap orders the pair by shape type
 * and hands it to one of four tests. Each finds the closest points of the cores, or of a ball's
 * centre and a solid box, and compares their squared distance with the squared reach, which needs
 * no square root. Nothing is stored between calls.
 */
#include "engine/physics/PrimitiveOverlap.h"

#include <algorithm>
#include <utility>

#include <btBulletCollisionCommon.h>

namespace engine {
namespace {

struct Ball {
  btVector3 center;
  btScalar radius;
};

struct Capsule {
  btVector3 a;
  btVector3 b;
  btScalar radius;
};

Ball BallOf(const btCollisionObject& o) {
  const auto& shape = static_cast<const btSphereShape&>(*o.getCollisionShape());
  return Ball{o.getWorldTransform().getOrigin(), shape.getRadius()};
}

// The segment ends at the centres of the two round caps, so the capsule is the set of points
// within radius of it. The basis column of the up axis turns the shape's own axis into world
// space.
Capsule CapsuleOf(const btCollisionObject& o) {
  const auto& shape = static_cast<const btCapsuleShape&>(*o.getCollisionShape());
  const btTransform& t = o.getWorldTransform();
  const btVector3 along = t.getBasis().getColumn(shape.getUpAxis()) * shape.getHalfHeight();
  return Capsule{t.getOrigin() - along, t.getOrigin() + along, shape.getRadius()};
}

btVector3 OnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar lengthSquared = ab.length2();
  // Both ends coincide, as in a capsule of zero height; returning here avoids dividing by zero.
  if (lengthSquared <= 0) return a;
  // The projection is clamped to the ends: with a at 0, b at 4 and p at 6 on one axis, 24 / 16 =
  // 1.5 becomes 1, which gives b.
  return a + ab * btClamped((p - a).dot(ab) / lengthSquared, btScalar(0), btScalar(1));
}

// Squared distance between segments p1q1 and p2q2 (Ericson, Real-Time Collision
// Detection, 5.1.9).
btScalar SegmentDistanceSquared(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  // Compared with squared lengths, so segments shorter than about 1e-6 count as points.
  const btScalar epsilon = 1e-12f;
  const btVector3 d1 = q1 - p1;
  const btVector3 d2 = q2 - p2;
  const btVector3 r = p1 - p2;
  const btScalar a = d1.length2();
  const btScalar e = d2.length2();
  const btScalar f = d2.dot(r);
  btScalar s = 0;
  btScalar t = 0;
  if (a <= epsilon && e <= epsilon) return r.length2();
  if (a <= epsilon) {
    t = btClamped(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= epsilon) {
      s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2);
      const btScalar denominator = a * e - b * b;
      // Parallel segments give a zero denominator; s can then start at 0, because t is fitted to
      // it next.
      s = denominator != 0 ? btClamped((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : btScalar(0);
      // The point on the second segment's line nearest to the chosen s. If it falls outside 0 to
      // 1, t moves to that end and s must be solved again for it, or the distance could come out
      // too large.
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

bool Within(const btVector3& p, const btVector3& q, btScalar reach) { return (p - q).length2() <= reach * reach; }

bool BallBall(const btCollisionObject& a, const btCollisionObject& b) {
  const Ball x = BallOf(a);
  const Ball y = BallOf(b);
  return Within(x.center, y.center, x.radius + y.radius);
}

bool BallBox(const btCollisionObject& ball, const btCollisionObject& box) {
  const Ball x = BallOf(ball);
  const btVector3 half = static_cast<const btBoxShape&>(*box.getCollisionShape()).getHalfExtentsWithMargin();
  const btTransform& t = box.getWorldTransform();
  // In the box's own frame its faces line up with the axes, so clamping each coordinate yields the
  // nearest point. A centre inside the box stays unchanged, giving distance 0 and an overlap.
  const btVector3 local = t.invXform(x.center);
  btVector3 clamped = local;
  for (int axis = 0; axis < 3; ++axis) clamped[axis] = btClamped(local[axis], -half[axis], half[axis]);
  return Within(local, clamped, x.radius);
}

bool BallCapsule(const btCollisionObject& ball, const btCollisionObject& capsule) {
  const Ball x = BallOf(ball);
  const Capsule c = CapsuleOf(capsule);
  return Within(x.center, OnSegment(x.center, c.a, c.b), x.radius + c.radius);
}

bool CapsuleCapsule(const btCollisionObject& a, const btCollisionObject& b) {
  const Capsule x = CapsuleOf(a);
  const Capsule y = CapsuleOf(b);
  const btScalar reach = x.radius + y.radius;
  return SegmentDistanceSquared(x.a, x.b, y.a, y.b) <= reach * reach;
}

}  // namespace

std::optional<bool> PrimitiveOverlap(const btCollisionObject& a, const btCollisionObject& b) {
  const btCollisionObject* first = &a;
  const btCollisionObject* second = &b;
  int typeA = first->getCollisionShape()->getShapeType();
  int typeB = second->getCollisionShape()->getShapeType();
  // Balls first, then capsules, so each pair has one spelling.
  auto rank = [](int type) { return type == SPHERE_SHAPE_PROXYTYPE ? 0 : type == CAPSULE_SHAPE_PROXYTYPE ? 1 : 2; };
  // Overlap is symmetric, so swapping keeps the answer. Objects and types must swap together,
  // since the tests cast each shape according to its position.
  if (rank(typeB) < rank(typeA)) {
    std::swap(first, second);
    std::swap(typeA, typeB);
  }
  if (typeA == SPHERE_SHAPE_PROXYTYPE) {
    if (typeB == SPHERE_SHAPE_PROXYTYPE) return BallBall(*first, *second);
    if (typeB == BOX_SHAPE_PROXYTYPE) return BallBox(*first, *second);
    if (typeB == CAPSULE_SHAPE_PROXYTYPE) return BallCapsule(*first, *second);
  }
  if (typeA == CAPSULE_SHAPE_PROXYTYPE && typeB == CAPSULE_SHAPE_PROXYTYPE) return CapsuleCapsule(*first, *second);
  // Not a "no": box–box and capsule–box, among others, end here undecided, and the caller has to
  // test them another way.
  return std::nullopt;
}

}  // namespace engine

// The set of trigger contacts (pairs of colliders that overlap, at least one a trigger,
// on layers that collide) and the enter/exit callbacks of its changes. The PhysicsWorld
// feeds it the overlapping pairs of each physics step and then lets it call back.
//
// Callbacks go to every component of both objects: each object hears of the other's
// collider. They are made from a list of changes taken before the first call, and each
// call is skipped once either collider has left the world (destroyed, disabled or
// deactivated by an earlier callback): leaving the world ends contacts silently.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;

class TriggerContacts {
 public:
  // One physics step: Begin, Add for every overlapping pair, End, then Dispatch.
  void Begin();
  void Add(const Collider& a, const Collider& b);
  void End();
  void Dispatch();

  // A collider that leaves the world drops its contacts without callbacks.
  void Forget(const Collider& collider);
  void Clear();

  std::size_t Count() const { return contacts_.size(); }
  bool Contains(const Collider& a, const Collider& b) const;

  // The order the pairs are kept in: a feeder that adds them in the order of
  // (min(Key(a), Key(b)), max(...)) spares End a sort.
  static std::uint64_t Key(const Collider& c);

 private:
  struct Pair {
    std::uint64_t low = 0;  // object ids of the two colliders, the smaller first
    std::uint64_t high = 0;
    friend auto operator<=>(const Pair&, const Pair&) = default;
  };
  struct Change {
    Pair pair;
    bool entered = false;
  };

  static Pair MakePair(const Collider& a, const Collider& b);
  void Deliver(const Change& change, std::uint64_t selfKey, std::uint64_t otherKey);

  std::vector<Pair> contacts_;  // sorted
  std::vector<Pair> found_;     // this step's pairs, sorted at End
  std::vector<Change> changes_;
};

}  // namespace engine

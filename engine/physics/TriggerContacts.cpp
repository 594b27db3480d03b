/*
 * Turns each step's overlapping pairs into enter and exit callbacks by comparing them with the
 * pairs of the step before. Pairs hold id keys rather than pointers, so a collider destroyed
 * between calls is found missing instead of being dereferenced. End must run before Dispatch, as
 * it builds the change list and makes the new pairs current; it also discards changes not yet
 * dispatched.
 */
#include "engine/physics/TriggerContacts.h"

#include <algorithm>

#include "engine/core/ComponentException.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// The inverse of TriggerContacts::Key: index in the upper 32 bits, generation in the lower.
ObjectId IdOfKey(std::uint64_t key) {
  return ObjectId{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xFFFFFFFFu)};
}

Collider* InWorld(std::uint64_t key) {
  Collider* c = Ref<Collider>::FromId(IdOfKey(key)).Get();
  return c != nullptr && c->IsInWorld() ? c : nullptr;
}

}  // namespace

std::uint64_t TriggerContacts::Key(const Collider& c) {
  return (static_cast<std::uint64_t>(c.Id().index) << 32) | c.Id().generation;
}

// Smaller key first, so (a, b) and (b, a) become the same pair and compare equal.
TriggerContacts::Pair TriggerContacts::MakePair(const Collider& a, const Collider& b) {
  const std::uint64_t ka = Key(a);
  const std::uint64_t kb = Key(b);
  return ka < kb ? Pair{ka, kb} : Pair{kb, ka};
}

void TriggerContacts::Begin() { found_.clear(); }

void TriggerContacts::Add(const Collider& a, const Collider& b) { found_.push_back(MakePair(a, b)); }

void TriggerContacts::End() {
  if (!std::is_sorted(found_.begin(), found_.end())) std::sort(found_.begin(), found_.end());
  // A pair may be added twice. A leftover duplicate would outlast its match in the walk below and
  // be reported as a fresh enter.
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  changes_.clear();
  auto was = contacts_.begin();
  auto now = found_.begin();
  // Walks both sorted lists in step: with A, B before and B, C now, A exits, B is passed over and
  // C enters.
  while (was != contacts_.end() || now != found_.end()) {
    if (now == found_.end() || (was != contacts_.end() && *was < *now)) {
      changes_.push_back(Change{*was++, false});
    } else if (was == contacts_.end() || *now < *was) {
      changes_.push_back(Change{*now++, true});
    } else {
      ++was;
      ++now;
    }
  }
  contacts_.swap(found_);
}

void TriggerContacts::Dispatch() {
  // Indexing, not iterators: nothing below may touch changes_, but stay safe if it grows.
  for (std::size_t i = 0; i < changes_.size(); ++i) {
    const Change change = changes_[i];
    Deliver(change, change.pair.low, change.pair.high);
    Deliver(change, change.pair.high, change.pair.low);
  }
  changes_.clear();
}

void TriggerContacts::Deliver(const Change& change, std::uint64_t selfKey, std::uint64_t otherKey) {
  const bool entered = change.entered;
  // Components are walked by index and both colliders are looked up again before each
  // call, so a callback may add, destroy, deactivate or move anything. An enter whose
  // contact was dropped meanwhile (a collider left the world, maybe to come back) is stale.
  for (std::size_t i = 0;; ++i) {
    Collider* self = InWorld(selfKey);
    Collider* other = InWorld(otherKey);
    if (self == nullptr || other == nullptr) return;
    // Exits skip this check because End has already taken their pair out of contacts_.
    if (entered && !std::binary_search(contacts_.begin(), contacts_.end(), change.pair)) return;
    // Fetched anew each round, since the previous callback may have changed the list.
    const auto& components = self->GetGameObject().Components();
    if (i >= components.size()) return;
    Component& target = *components[i];
    if (entered) {
      CallComponent(target, "OnTriggerEnter", [&] { target.OnTriggerEnter(*other); });
    } else {
      CallComponent(target, "OnTriggerExit", [&] { target.OnTriggerExit(*other); });
    }
  }
}

void TriggerContacts::Forget(const Collider& collider) {
  const std::uint64_t key = Key(collider);
  // Erasing keeps the remaining pairs in order, which the binary searches and the next End rely
  // on.
  std::erase_if(contacts_, [key](const Pair& p) { return p.low == key || p.high == key; });
}

void TriggerContacts::Clear() {
  contacts_.clear();
  found_.clear();
  changes_.clear();
}

bool TriggerContacts::Contains(const Collider& a, const Collider& b) const {
  return std::binary_search(contacts_.begin(), contacts_.end(), MakePair(a, b));
}

}  // namespace engine

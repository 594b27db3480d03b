/*
 * Holds an object's id, looks for duplicates in its own scene on Awake, and generates random ids
 * for authoring. NewGuid draws 128 random bits as two halves, fixes the version and variant bits,
 * and prints five groups.
 */
#include "game/objectives/UniqueObjectID.h"

#include <cstdint>
#include <random>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(UniqueObjectID);

void UniqueObjectID::SetID(const std::string& newID) {
  if (newID.empty()) return;
  _id = newID;
}

void UniqueObjectID::CreateID() { _id = NewGuid(); }

void UniqueObjectID::Awake() {
  const engine::Scene* scene = GetGameObject().GetScene();
  if (_id.empty() || scene == nullptr) return;
  const UniqueObjectID* first = nullptr;
  // Stops at the first holder of this id. If A precedes B with the same id, A finds itself and
  // stays quiet, while B finds A and warns.
  engine::Engine::ForEachObjectIn(*scene, true, [&](engine::GameObject& go) {
    for (const UniqueObjectID* other : go.GetComponents<UniqueObjectID>())
      if (first == nullptr && other->_id == _id) first = other;
    return first == nullptr;
  });
  if (first == nullptr || first == this) return;
  engine::Log::Warning(
      "UniqueObjectID on '{}' has the id '{}' that '{}' already has: the save keeps one completion for both; give one "
      "of them a new id (CreateID)",
      GetGameObject().Name(), _id, first->GetGameObject().Name());
}

std::string UniqueObjectID::NewGuid() {
  // Authoring only: ids must differ between runs, so not the game's seeded random source.
  static std::mt19937_64 generator{std::random_device{}()};
  std::uint64_t high = generator();
  std::uint64_t low = generator();
  // Replaces the first digit of the third group: abcd becomes 4bcd.
  high = (high & ~0xF000ull) | 0x4000ull;                       // version 4
  // Forces the top two bits of the fourth group to 10, so f123 becomes b123.
  low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);         // RFC 4122 variant
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                     low >> 48, low & 0xFFFFFFFFFFFFull);
}

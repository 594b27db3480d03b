/*
 * Stacks gold pieces and hands them out again from the top. AcceptGold reserves a place in
 * goldStacks and starts the jump; Land, run when the jump ends, puts the piece into _pickables,
 * counts its profit and listens for its pick. A pick goes through OnGoldPicked to RemoveGold,
 * which frees the place and subtracts the profit. goldStacks[i] stands on subpiles[i], so both
 * lists must keep the same length and order after Awake.
 */
#include "game/zones/GoldPile.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/GameAudio.h"
#include "game/effects/GameEffects.h"
#include "game/pickables/Gold.h"
#include "game/pickables/Pickable.h"
#include "util/ExtensionTransform.h"

GALE_REGISTER_TYPE(GoldPile);

namespace {

// A piece that lands 4 m from where it was dropped jumps 1 m high.
constexpr float kJumpHeightPerDistance = 0.25f;  // jump height over the straight line, per m

}  // namespace

void GoldPile::Describe(engine::TypeInfo<GoldPile>& t) {
  t.Base<PickableZoneBase>();
  t.Field("_timeAcceptGold", &GoldPile::_timeAcceptGold, engine::NotNegative());
  t.Field("_extraVerticalSpacing", &GoldPile::_extraVerticalSpacing, engine::NotNegative());
  t.Field("subpiles", &GoldPile::subpiles);
}

void GoldPile::Awake() {
  PickableZoneBase::Awake();
  // Makes one empty stack per base point. AcceptGold relies on this having run: with no stacks it
  // refuses the piece.
  goldStacks.assign(subpiles.size(), {});
  if (subpiles.empty())
    engine::Log::Error("GoldPile '{}' has no subpiles: add at least one base point of a stack", GetGameObject().Name());
}

void GoldPile::OnDestroy() {
  for (const PickListener& l : pickListeners_)
    if (Gold* g = l.gold.Get())
      if (Pickable* p = g->Pickable()) p->onPick.Remove(l.listener);
  pickListeners_.clear();
}

// ---- accepting ----

std::size_t GoldPile::ChooseStack(const glm::vec3& dropPoint) const {
  // Height decides before distance: with heights 2, 1 and 1 only the last two stacks compete, and
  // the nearer one wins, the earlier on a tie. The caller must make sure there is at least one
  // stack, since front() is read here.
  std::size_t lowest = goldStacks.front().size();
  for (const auto& stack : goldStacks) lowest = std::min(lowest, stack.size());
  // The stack count serves as the index for none found; AcceptGold tests for it before indexing.
  std::size_t best = goldStacks.size();
  float bestDistance = 0.0f;
  for (std::size_t i = 0; i < goldStacks.size(); ++i) {
    if (goldStacks[i].size() != lowest) continue;
    const engine::Transform* base = subpiles[i].Get();
    if (base == nullptr) continue;
    const float d = glm::distance(base->Position(), dropPoint);
    if (best != goldStacks.size() && !(d < bestDistance)) continue;
    best = i;
    bestDistance = d;
  }
  return best;
}

void GoldPile::AcceptGold(Gold& gold) {
  if (goldStacks.empty()) {
    engine::Log::Error("GoldPile '{}' has no subpiles: the gold '{}' stays where it is", GetGameObject().Name(),
                       gold.GetGameObject().Name());
    return;
  }
  engine::Transform& g = gold.GetTransform();
  const glm::vec3 dropPoint = g.Position();
  const std::size_t i = ChooseStack(dropPoint);
  if (i == goldStacks.size()) {
    engine::Log::Error("GoldPile '{}' has a missing subpile: fill every entry of subpiles", GetGameObject().Name());
    return;
  }
  // Taken before the piece is added, so it counts the pieces below. With 3 below, a piece height
  // of 0.2 and a spacing of 0.1, the landing point is 0.9 m above the base.
  const std::size_t height = goldStacks[i].size();
  engine::Transform& base = *subpiles[i];
  const float pieceHeight = ExtensionTransform::GetCombinedBounds(g).Size().y;
  const glm::vec3 landing =
      base.Position() + glm::vec3(0.0f, (pieceHeight + _extraVerticalSpacing) * static_cast<float>(height), 0.0f);
  // The place is taken before the jump starts, so a piece accepted in the meantime sees the taller
  // stack and does not aim for the same spot.
  goldStacks[i].emplace_back(gold);
  g.SetParent(&base, true);

  // The callback runs after this call has returned, when the pile or the piece may be gone, so it
  // holds refs and tests both.
  const engine::Ref<Gold> piece(gold);
  const engine::Ref<GoldPile> self(this);
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Jump(g, landing, kJumpHeightPerDistance * glm::distance(landing, dropPoint), 1,
                                   _timeAcceptGold))
      .Join(engine::Tweens::Rotate(g, base.Rotation(), _timeAcceptGold))
      .AppendCallback([self, piece] {
        if (IsNotNull(self) && IsNotNull(piece)) self->Land(*piece);
      });
}

// The profit is added here and subtracted again in RemoveGold, so it must not change while the
// piece lies on the pile, or the total drifts.
void GoldPile::Land(Gold& gold) {
  _pickables.emplace_back(static_cast<IPickable*>(&gold));
  _goldTotal += gold.profit;
  if (Pickable* p = gold.Pickable()) {
    const engine::Ref<Gold> piece(gold);
    auto listener = engine::Delegate<>::Owned(this, [this, piece] {
      if (Gold* g = piece.Get()) OnGoldPicked(*g);
    });
    p->onPick.Add(listener);
    pickListeners_.push_back({piece, listener});
  }
  GameAudio::Play(GameSound::CoinPickup);
  GameEffects::Play(GameEffect::GoldSparkle, gold.GetTransform().Position());
  // Raised last, so listeners already read the new total.
  onGoldAdded.Raise();
}

// Takes the listener off first, so a later pick of the same piece no longer reaches this pile.
void GoldPile::OnGoldPicked(Gold& gold) {
  const auto it = std::find_if(pickListeners_.begin(), pickListeners_.end(),
                               [&gold](const PickListener& l) { return l.gold.Get() == &gold; });
  if (it != pickListeners_.end()) {
    if (Pickable* p = gold.Pickable()) p->onPick.Remove(it->listener);
    pickListeners_.erase(it);
  }
  RemoveGold(gold);
}

// The piece is taken out of the list only; pieces above it keep their positions. A piece found in
// no stack leaves the total alone, so a repeated call subtracts nothing.
void GoldPile::RemoveGold(Gold& gold) {
  const engine::Ref<Gold> piece(gold);
  for (auto& stack : goldStacks) {
    const auto it = std::find(stack.begin(), stack.end(), piece);
    if (it == stack.end()) continue;
    stack.erase(it);
    _goldTotal -= gold.profit;
    return;
  }
}

// ---- draining ----

bool GoldPile::HasLanded(Gold& gold) const {
  // Built through the same cast as in Land, so the search compares like with like.
  const engine::Ref<IPickable> ref(static_cast<IPickable*>(&gold));
  return std::find(_pickables.begin(), _pickables.end(), ref) != _pickables.end();
}

IPickable* GoldPile::FindPickable() {
  auto* touched = dynamic_cast<Gold*>(FindNearestTouched());
  if (touched == nullptr) return nullptr;
  const engine::Ref<Gold> ref(touched);
  // The touched piece only selects the stack: touching the lowest of three hands over the third.
  // The stack holds at least that piece, so back() is valid.
  for (const auto& stack : goldStacks) {
    if (std::find(stack.begin(), stack.end(), ref) == stack.end()) continue;
    Gold* top = stack.back().Get();
    // A top piece still in its jump waits until it lands.
    if (top == nullptr || !HasLanded(*top)) return nullptr;
    return top;
  }
  return nullptr;
}

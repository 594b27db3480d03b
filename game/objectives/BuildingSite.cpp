/*
 * Turns authored blocks into open slots and fills them from the tornado's load until the building
 * is complete. Awake records each block as a point with an outline and destroys the block. The
 * trigger callbacks set and clear the tornado, Update paces AddBlock while one is held, and
 * RemovePoint retires the filled slot; when none is left, AddBlock calls Complete. _points and
 * ghosts_ run in parallel by index, and the type counts and required types must follow each
 * removal.
 */
#include "game/objectives/BuildingSite.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/GameAudio.h"
#include "game/effects/GameEffects.h"
#include "game/objectives/Level.h"
#include "game/objectives/SiteDemand.h"
#include "game/pickables/Block.h"
#include "game/pickables/HurricaneBlockQueries.h"
#include "game/tornado/Hurricane.h"
#include "ui/hud/GamescreenUIController.h"
#include "ui/hud/ProgressBar.h"
#include "util/ExtensionTransform.h"

GALE_REGISTER_TYPE(BuildingSite);

void BuildingSite::Describe(engine::TypeInfo<BuildingSite>& t) {
  t.Base<engine::Component>();
  t.Inject("_level", &BuildingSite::_level);
  t.Field("_reversBlocksList", &BuildingSite::_reversBlocksList);
  t.Field("_blockDelay", &BuildingSite::_blockDelay);
  t.Method<&BuildingSite::ForceComplete>("ForceComplete");
}

using ToolsAndMechanics::UI::GamescreenUIController;

namespace {

void AppendOnce(std::vector<int>& types, int type) {
  if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
}

}  // namespace

bool BuildingSite::HasHurricane() const { return IsNotNull(_hurricane); }

void BuildingSite::Awake() { CalculateAndRemoveBlocks(); }

void BuildingSite::OnEnable() { engine::Engine::Get().Service<SiteDemand::Roster>().Enlist(*this); }

void BuildingSite::OnDisable() { engine::Engine::Get().Service<SiteDemand::Roster>().Dismiss(*this); }

void BuildingSite::CalculateAndRemoveBlocks() {
  if (created_) return;
  created_ = true;
  _isComplete = false;
  std::vector<Block*> blocks = GetGameObject().GetComponentsInChildren<Block>();
  // The order of _points decides the filling, since AddBlock takes the first open point of a type;
  // reversing here makes the last authored slot of a type fill first.
  if (_reversBlocksList) std::reverse(blocks.begin(), blocks.end());
  std::vector<int> firstSeen;
  for (Block* block : blocks) {
    const engine::Transform& t = block->GetTransform();
    _points.emplace_back(t.Position(), t.Rotation(), t.LossyScale(), block->BlockType());
    ++_blockTypesCount[block->BlockType()];
    // The first block of a type that has a renderer sets the colour; a type without one shows
    // white in Needs.
    if (!typeColors_.contains(block->BlockType()))
      if (const auto* look = block->GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true))
        typeColors_[block->BlockType()] = look->color;
    AppendOnce(firstSeen, block->BlockType());
    // Added in step with _points, so a slot and its outline share an index; RemovePoint relies on
    // this.
    ghosts_.Add(*block, GetTransform());
    engine::Destroy(block->GetGameObject());
  }
  _requiredBlockTypes = std::move(firstSeen);
  pointsTotal_ = static_cast<int>(_points.size());
  if (blocks.empty())
    engine::Log::Warning("BuildingSite '{}' has no blocks under it: it can never be completed, nor a level that needs it; "
                         "author the building as Block objects under the site",
                         GetGameObject().Name());
  if (_blockDelay <= 0.0f)
    engine::Log::Warning("BuildingSite '{}' has _blockDelay {}: set it above 0; every frame takes a block",
                         GetGameObject().Name(), _blockDelay);
}

void BuildingSite::ScanNeededBlocks() {
  _requiredBlockTypes.clear();
  if (created_) {
    for (const BlockPoint& point : _points) AppendOnce(_requiredBlockTypes, point.BlockType);
    return;
  }
  // The block's own flag is tested because a switched-off site makes its blocks inactive in the
  // hierarchy, whatever each was authored as.
  for (const Block* block : GetGameObject().GetComponentsInChildren<Block>(true))
    if (block->GetGameObject().ActiveSelf()) AppendOnce(_requiredBlockTypes, block->BlockType());
}

void BuildingSite::Update() {
  if (IsNull(_hurricane)) return;
  _blockTime += engine::Time::DeltaTime();
  // The time must exceed the delay, and the excess is dropped: with 0.15 s and frames of 0.04 s,
  // the fourth frame (0.16) takes a block and counting restarts at 0. It restarts too when
  // AddBlock found nothing to take.
  if (!(_blockTime > _blockDelay)) return;
  AddBlock();
  _blockTime = 0.0f;
}

void BuildingSite::AddBlock() {
  Hurricane* hurricane = _hurricane.Get();
  Block* block = HurricaneBlockQueries::GetFirstBlock(*hurricane, _requiredBlockTypes);
  if (block == nullptr) return;
  const auto point = std::find_if(_points.begin(), _points.end(),
                                  [&](const BlockPoint& p) { return p.BlockType == block->BlockType(); });
  if (point == _points.end()) return;
  block->SetOnSite(GetTransform());
  // point refers into _points, so the block must get its target before RemovePoint erases that
  // element.
  block->MoveToPoint(*point);
  RemovePoint(*point);
  hurricane->RemovePickable(static_cast<IPickable&>(*block));
  // Done before Complete, which removes the bar. With 1 of 4 slots filled the value is 0.25.
  if (ToolsAndMechanics::UI::ProgressBar* shown = bar_.Get()) {
    shown->SetValue(static_cast<float>(PointsPlaced()) / static_cast<float>(std::max(pointsTotal_, 1)));
    shown->SetNeeds(Needs());
  }
  if (_points.empty()) {
    Complete();
    // The burst sits here and not in Complete, so a forced completion goes without it. Extents are
    // half sizes, so the centre plus extents.y is the top of the building.
    const engine::Bounds built = ExtensionTransform::GetCombinedBounds(GetTransform());
    GameEffects::Celebrate(built.Center() + glm::vec3(0.0f, built.Extents().y, 0.0f));
  }
  GameAudio::Play(GameSound::BlockPlaced);
  onBlockAccepted.Raise();
}

std::vector<ToolsAndMechanics::UI::ProgressBar::Need> BuildingSite::Needs() const {
  std::vector<ToolsAndMechanics::UI::ProgressBar::Need> needs;
  for (const int type : _requiredBlockTypes) {
    const auto colour = typeColors_.find(type);
    needs.push_back({colour != typeColors_.end() ? colour->second : engine::Color{1, 1, 1, 1}, OpenSlots(type)});
  }
  return needs;
}

void BuildingSite::RemovePoint(const BlockPoint& point) {
  const auto found = std::find(_points.begin(), _points.end(), point);
  if (found == _points.end()) return;
  // Copied before the erase, which leaves both found and the caller's reference without their
  // element.
  const int type = found->BlockType;
  ghosts_.Remove(static_cast<std::size_t>(found - _points.begin()));
  _points.erase(found);
  // With two slots of one type, the first removal leaves 1 and returns; the second reaches 0 and
  // withdraws the type both here and at the level.
  if (--_blockTypesCount[type] > 0) return;
  std::erase(_requiredBlockTypes, type);
  if (Level* level = ResolveLevel()) level->RemoveBlockExpectation(type, this);
}

void BuildingSite::Complete() {
  SetEnabled(false);
  ghosts_.Solidify();
  // A finished building never moves again: the renderer may merge it with the island.
  GetGameObject().SetStatic(true);
  // Set before the callback, so listeners find IsComplete true and PointsPlaced equal to the
  // total, even when a forced completion left points open.
  _isComplete = true;
  HideBar();
  _hurricane.Reset();
  onBuildingComplete.Invoke();
}

void BuildingSite::OnTriggerEnter(engine::Collider& other) {
  if (_isComplete) return;
  Hurricane* hurricane = other.GetGameObject().GetComponent<Hurricane>();
  if (hurricane == nullptr) return;
  _hurricane = hurricane;
  ShowBar();
}

void BuildingSite::OnTriggerExit(engine::Collider& other) {
  if (_isComplete || IsNull(_hurricane)) return;
  // Other colliders can leave the trigger too; the filling ends just for the tornado being
  // tracked.
  if (&other.GetGameObject() != &_hurricane->GetGameObject()) return;
  _hurricane.Reset();
  HideBar();
}

// The HUD link is keyed by this object's transform, so it must be released before the transform
// goes.
void BuildingSite::OnDestroy() { HideBar(); }

Level* BuildingSite::ResolveLevel() {
  if (IsNull(_level)) {
    // Levels of other loaded scenes are passed over. A match is stored in _level, so later calls
    // skip the search; without one the result is null and RemovePoint tells no level.
    for (Level* level : engine::FindObjectsByType<Level>())
      if (level->GetGameObject().GetScene() == GetGameObject().GetScene()) _level = level;
  }
  return _level.Get();
}

void BuildingSite::ShowBar() {
  // A site without slots gets no bar, which also keeps the division by pointsTotal_ below from a
  // zero.
  if (IsNotNull(bar_) || pointsTotal_ == 0) return;
  GamescreenUIController* hud = GamescreenUIController::Instance();
  if (hud == nullptr) return;
  const engine::Bounds bounds = ExtensionTransform::GetCombinedBounds(GetTransform());
  // The bar's offset is relative to the site, so the world height of the top is reduced by the
  // site's own: centre 4, extent 3 and site at 2 give 5, and the bar hangs at 5.5.
  const float top = bounds.Center().y + bounds.Extents().y - GetTransform().Position().y;
  bar_ = hud->AssignBar(&GetTransform(), {0.0f, top + 0.5f, 0.0f});
  if (ToolsAndMechanics::UI::ProgressBar* shown = bar_.Get()) {
    shown->SetValue(static_cast<float>(PointsPlaced()) / static_cast<float>(pointsTotal_));
    shown->SetNeeds(Needs());
  }
}

void BuildingSite::HideBar() {
  if (IsNull(bar_)) return;
  if (GamescreenUIController* hud = GamescreenUIController::Instance()) hud->UnassignLink(&GetTransform());
  bar_.Reset();
}

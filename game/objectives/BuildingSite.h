// A construction the player completes by hovering the tornado over it with blocks: the
// finished building is authored as blocks under the site, which become the slots still to
// fill; while the tornado is inside, one needed block per _blockDelay flies into its slot.
// Placed in level scenes; the level registers it, victory conditions and completion
// effects watch it, a saved completion forces it complete.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/objectives/ICompletable.h"
#include "game/objectives/SiteGhosts.h"
#include "game/pickables/BlockPoint.h"
#include "ui/hud/ProgressBar.h"

class Hurricane;
class Level;

namespace ToolsAndMechanics::UI {
class ProgressBar;
}

class BuildingSite : public engine::Component, public ICompletable {
 public:
  static constexpr float kDefaultBlockDelay = 0.15f;

  engine::Ref<Level> _level;              // injected; found in the scene when missing
  Callback onBuildingComplete;            // the same value as ICompletable's onComplete
  engine::Event<> onBlockAccepted;        // after each block taken, after completion for the last
  bool _reversBlocksList = false;         // fill the slots from the last authored block
  float _blockDelay = kDefaultBlockDelay; // s, > 0, between two blocks taken

  // State
  bool IsComplete() const { return _isComplete; }
  const std::vector<int>& RequiredBlockTypes() const { return _requiredBlockTypes; }
  const std::vector<BlockPoint>& Points() const { return _points; }
  // Slots of that type still to fill.
  int OpenSlots(int blockType) const {
    const auto found = _blockTypesCount.find(blockType);
    return found != _blockTypesCount.end() ? found->second : 0;
  }
  // Slots recorded at creation, filled or not; 0 before creation.
  int PointsTotal() const { return pointsTotal_; }
  // A complete site counts every slot placed, a forced completion too: it leaves its points
  // in place but the building stands whole.
  int PointsPlaced() const { return _isComplete ? pointsTotal_ : pointsTotal_ - static_cast<int>(_points.size()); }
  bool HasHurricane() const;
  // What the site still waits for, per block type in the order its slots were found.
  std::vector<ToolsAndMechanics::UI::ProgressBar::Need> Needs() const;
  engine::Ref<ToolsAndMechanics::UI::ProgressBar> Bar() const { return bar_; }

  // ICompletable
  Callback OnComplete() const override { return onBuildingComplete; }
  void SetOnComplete(const Callback& callback) override { onBuildingComplete = callback; }
  // Completes without placing the missing blocks; their outlines take the blocks' own
  // colours, so a restored building stands finished.
  void ForceComplete() override { Complete(); }

  // The types still needed, for the level registry. A site not created yet (switched off
  // at load) reads its authored blocks; a created one answers from its slots, whose
  // authored blocks may already be gone.
  void ScanNeededBlocks();

  // Lifecycle
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<BuildingSite>& t);

 private:
  void CalculateAndRemoveBlocks();
  void AddBlock();
  void RemovePoint(const BlockPoint& point);
  void Complete();
  Level* ResolveLevel();
  void ShowBar();
  void HideBar();

  std::vector<BlockPoint> _points;
  std::vector<int> _requiredBlockTypes;
  std::map<int, int> _blockTypesCount;
  std::map<int, engine::Color> typeColors_;  // each block type's look, for what the bar says is needed
  engine::Ref<Hurricane> _hurricane;
  float _blockTime = 0.0f;
  bool _isComplete = false;
  bool created_ = false;
  int pointsTotal_ = 0;
  SiteGhosts ghosts_;
  engine::Ref<ToolsAndMechanics::UI::ProgressBar> bar_;
 private:
  // Lets what looks for these every frame (the autopilot) walk them instead of the scenes.
  engine::InstanceList<BuildingSite>::Member listed_{this};
};

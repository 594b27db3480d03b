// The HUD line that tells the player what is left of the level: how many trash zones and
// buildings are done out of all of them ("Trash 2/4 · Buildings 1/3"), redrawn whenever
// one completes, and the gold the win asks for, when it asks for some ("· Gold 40/150").
// Where the level's victory lists its objectives, only those count: a locked wreck that no
// win needs is not shown as left to do. Authored on a text label of a level's HUD canvas;
// it finds the level's objectives itself before the first frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

class BuildingSite;
class PlayerResourcesManager;
class TrashZone;

namespace ToolsAndMechanics::UI {

class ObjectivesPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _text;  // the label written to; the one on this object when unset

  // The line as it stands, e.g. "Trash 2/4 · Buildings 1/3".
  std::string Line() const;
  void Redraw();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<ObjectivesPanel>& t) {
    t.Base<engine::Component>();
    t.Field("_text", &ObjectivesPanel::_text);
  }

 private:
  std::vector<engine::Ref<TrashZone>> trash_;
  std::vector<engine::Ref<BuildingSite>> sites_;
  engine::Delegate<> redraw_;
  // The gold the win asks for: the resource, the amount, whether it was reached once (the
  // condition stays met when the gold is spent afterwards) and what the line shows now.
  std::string goldId_;
  int goldWanted_ = -1;
  bool goldReached_ = false;
  int goldShown_ = -1;
  engine::Ref<PlayerResourcesManager> resources_;
  int GoldShown();
};

}  // namespace ToolsAndMechanics::UI

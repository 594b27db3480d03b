// The HUD line that tells the player what is left of the level: how many trash zones and
// buildings are done out of all of them ("Trash 2/4 · Buildings 1/3"), redrawn whenever
// one completes. Authored on a text label of a level's HUD canvas; it finds the level's
// objectives itself before the first frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

class BuildingSite;
class TrashZone;

namespace ToolsAndMechanics::UI {

class ObjectivesPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _text;  // the label written to; the one on this object when unset

  // The line as it stands, e.g. "Trash 2/4 · Buildings 1/3".
  std::string Line() const;
  void Redraw();

  void Start() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<ObjectivesPanel>& t) {
    t.Base<engine::Component>();
    t.Field("_text", &ObjectivesPanel::_text);
  }

 private:
  std::vector<engine::Ref<TrashZone>> trash_;
  std::vector<engine::Ref<BuildingSite>> sites_;
  engine::Delegate<> redraw_;
};

}  // namespace ToolsAndMechanics::UI

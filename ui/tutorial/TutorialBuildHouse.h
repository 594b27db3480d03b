// Teaches building: "Collect planks" at the zone of the first block until the tornado is
// full or the zone is empty, then "Bring to construction" at the first building site until
// the tornado has given away what it carried; repeats until the site stands. Authored in
// level scenes, chained after the trash tutorial.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/objectives/BuildingSite.h"
#include "game/zones/PickableZoneBase.h"
#include "ui/tutorial/StepTutorial.h"

namespace ToolsAndMechanics::Tutorial {

class TutorialBuildHouse : public StepTutorial {
 public:
  TutorialBuildHouse() { id = "TutorialBuildHouse"; }

  std::string _strGrab = "Collect planks";
  std::string _strPlace = "Bring to construction";
  engine::Ref<PickableZoneBase> _pickableZone;  // the zone of the first block; kept
  engine::Ref<BuildingSite> _buildingSite;      // the first active site; kept

  void StepGoToBlocks();
  void StepGoBuild();

  static void Describe(engine::TypeInfo<TutorialBuildHouse>& t) {
    t.Base<StepTutorial>();
    t.Field("_strGrab", &TutorialBuildHouse::_strGrab);
    t.Field("_strPlace", &TutorialBuildHouse::_strPlace);
  }

 protected:
  void FirstStep() override { StepGoToBlocks(); }
};

}  // namespace ToolsAndMechanics::Tutorial

// Leads the tornado to the first trash zone it can lift ("Move to Trash") and waits until
// that zone is cleared ("Clear the Ocean"). Authored in level scenes, chained after the
// move tutorial.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/zones/TrashZone.h"
#include "ui/tutorial/StepTutorial.h"

namespace ToolsAndMechanics::Tutorial {

class TutorialClearTrash : public StepTutorial {
 public:
  TutorialClearTrash() { id = "TutorialClearTrash"; }

  std::string _strEngageTrash = "Move to Trash";
  std::string _strClear = "Clear the Ocean";
  engine::Ref<TrashZone> zone;  // chosen when the tutorial starts

  void StepEngage();
  void StepClear();

  static void Describe(engine::TypeInfo<TutorialClearTrash>& t) {
    t.Base<StepTutorial>();
    t.Field("_strEngageTrash", &TutorialClearTrash::_strEngageTrash);
    t.Field("_strClear", &TutorialClearTrash::_strClear);
  }

 protected:
  void FirstStep() override { StepEngage(); }
};

}  // namespace ToolsAndMechanics::Tutorial

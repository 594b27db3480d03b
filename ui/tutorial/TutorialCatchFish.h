// Teaches the gold road's first half: "Catch fish" at the nearest fish the tornado can
// take, wantedFish times (each change of the tornado's load counts), then "Go to beach"
// until the first fish lands there. With no fish yet but water that will hold some, it
// leads to the water and waits for the first fish. Authored in level scenes, chained after the build
// tutorial.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/pickables/Fish.h"
#include "game/zones/FishZone.h"
#include "ui/tutorial/StepTutorial.h"

namespace ToolsAndMechanics::Tutorial {

class TutorialCatchFish : public StepTutorial {
 public:
  TutorialCatchFish() { id = "TutorialCatchFish"; }

  int wantedFish = 5;  // load changes to count before the beach, >= 1
  std::string _strCatch = "Catch fish";
  std::string _strDeposit = "Go to beach";
  int counterFish = 0;  // not reset by activation

  engine::Ref<Fish> TargetFish() const { return target_; }
  void StepGoFish();
  void StepGoBeach();

  void Update() override;

  static void Describe(engine::TypeInfo<TutorialCatchFish>& t) {
    t.Base<StepTutorial>();
    t.Field("wantedFish", &TutorialCatchFish::wantedFish);
    t.Field("_strCatch", &TutorialCatchFish::_strCatch);
    t.Field("_strDeposit", &TutorialCatchFish::_strDeposit);
  }

 protected:
  void FirstStep() override { StepGoFish(); }

 private:
  Fish* NearestCatchable() const;
  FishZone* LiftableFishZone() const;

  engine::Ref<Fish> target_;
  bool waitingForFish_ = false;
};

}  // namespace ToolsAndMechanics::Tutorial

// The objective guide: while tutorials are left it leaves the arrow alone; after them it
// points at the nearest unfinished objective while that is off the screen and takes the
// arrow back once it is on the screen or finished.
#include "ui/tutorial/ObjectiveGuide.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "ui/tutorial/TutorialFixture.h"

namespace {

using ToolsAndMechanics::Tutorial::ObjectiveGuide;
using ToolsAndMechanics::Tutorial::TutorialScript;

class ObjectiveGuideTest : public tutorialtest::TutorialTest {
 protected:
  ObjectiveGuideTest() {
    auto& cam = engine::GameObject::Create("Main Camera");
    cam.SetTag(engine::Camera::kMainCameraTag);
    cam.GetTransform().SetPosition({100, 20, -20});
    cam.GetTransform().LookAt({100, 0, 0});
    cam.AddComponent<engine::Camera>();
    guide = &engine::GameObject::Create("Guide").AddComponent<ObjectiveGuide>();
  }
  ObjectiveGuide* guide = nullptr;
};

TEST_F(ObjectiveGuideTest, AfterTheTutorialsItLeadsToTheNearestUnfinishedObjectiveOffTheScreen) {
  // The tornado waits at (100, 0, 0), in view; the sites lie far off it.
  BuildingSite& near = MakeSite({{0, {0, 1, 0}}}, {60, 0, 0}, false, true, "Near");
  MakeSite({{0, {0, 1, 0}}}, {0, 0, 0}, false, true, "Far");
  TutorialScript& lesson = MakeTutorial<TutorialScript>();
  lesson.id = "Lesson";
  guide->Look();
  EXPECT_FALSE(PointerShown()) << "a tutorial is still to come";

  lesson.Complete();
  guide->Look();
  EXPECT_TRUE(PointerShown());
  EXPECT_EQ(PointedAt(), &near.GetTransform());

  near.ForceComplete();
  guide->Look();
  EXPECT_NE(PointedAt(), &near.GetTransform()) << "a finished one is passed by";

  hurricane->GetTransform().SetPosition({0, 0, 0});
  engine::Camera::Main()->GetTransform().SetPosition({0, 20, -20});
  engine::Camera::Main()->GetTransform().LookAt({0, 0, 0});
  guide->Look();
  EXPECT_FALSE(PointerShown()) << "in view the arrow is not needed";
  EXPECT_EQ(guide->Guiding(), nullptr);
}

}  // namespace

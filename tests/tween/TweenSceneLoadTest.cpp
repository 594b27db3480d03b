/*
 * Writes small scene files, loads them through the scene manager and checks that the tween
 * components in them come out with their authored values and references and then behave
 * accordingly. Components wake during the load, so a sequence is already playing and a group has
 * already collected its members when LoadScene returns. The tests find components by type and
 * compare their fields, and the first also plays its scene to the end. The last one expects a load
 * to fail.
 */
#include <gtest/gtest.h>

#include "TweenComponentFixture.h"
#include "engine/scene/SceneManager.h"
#include "tween/ChangePositionTween.h"
#include "tween/ChangeScaleTween.h"
#include "tween/ImageFillAmountTween.h"
#include "tween/PushPositionTween.h"
#include "tween/PushRotationTween.h"
#include "tween/PushScaleTween.h"
#include "tween/ShakePositionTween.h"
#include "tween/SliderValueTween.h"
#include "tween/Sequence.h"
#include "tween/TweenGroupExecute.h"

namespace tweentest {
namespace {

using namespace TweenComponents;

class TweenSceneLoadTest : public TweenComponentTest {
 protected:
  engine::SceneManager& Scenes() { return Engine().Service<engine::SceneManager>(); }
};

// A window that slides in and then grows, played when the scene starts; its end lights a
// badge through an authored completion call.
TEST_F(TweenSceneLoadTest, AuthoredSequenceOfTweensPlaysFromTheSceneFile) {
  // The scene takes two seconds: the window moves for 1 s, grows for 0.5 s, and then the
  // completion call makes the badge grow for 0.5 s. The time steps below follow that plan.
  // References name an object's id and, after a slash, the component on it.
  Write("scenes/Tweens.scene.json", R"({"objects": [
    {"id": "window", "name": "Window", "position": [0, -4, 0], "components": [
      {"type": "TweenComponents::ChangePositionTween", "fields": {
         "BaseSettings": {"StartDelay": 0, "Duration": 1, "isTimeIndependent": false, "EaseType": 1},
         "LoopSettings": {"LoopCount": 0, "LoopType": 0},
         "ExecutionSettings": {"CanBeInterrupted": true, "ExecuteOnEnable": false, "StraightOnEnable": true,
                               "ResetValueOnExecute": true},
         "OverrideValueOnAwake": false, "FinishPosition": [0, 0, 0]}},
      {"type": "TweenComponents::ChangeScaleTween", "fields": {
         "BaseSettings": {"Duration": 0.5, "EaseType": 1}, "FinishScale": [2, 2, 2]}}]},
    {"id": "badge", "name": "Badge", "components": [
      {"type": "TweenComponents::ChangeScaleTween", "fields": {
         "BaseSettings": {"Duration": 0.5, "EaseType": 1}, "StartScale": [0, 0, 0], "OverrideValueOnAwake": true}}]},
    {"id": "intro", "name": "Intro", "components": [
      {"type": "TweenComponents::Sequence", "fields": {
         "ExecuteOnEnable": true, "StraightOnEnable": true, "CanBeInterrupted": false,
         "SequenceList": [{"ref": "window/ChangePositionTween"}, {"ref": "window/ChangeScaleTween"}],
         "OnCompleted": {"calls": [{"target": {"ref": "badge/ChangeScaleTween"}, "method": "ExecuteForward"}]}}}]}
  ]})");
  std::string error;
  // An assertion, since everything after it needs the loaded objects; the loader's message is
  // printed when it fails.
  ASSERT_TRUE(Scenes().LoadScene("scenes/Tweens.scene.json", &error)) << error;
  auto* intro = engine::FindFirstObjectByType<Sequence>();
  ASSERT_NE(intro, nullptr);
  const engine::Transform& window = intro->SequenceList[0]->GetTransform();
  // The cast isn't checked at run time and depends on the scene listing the move as the first
  // entry of the sequence.
  auto* move = static_cast<ChangePositionTween*>(intro->SequenceList[0].Get());
  EXPECT_EQ(move->Duration(), 1.0f);
  // The file gives enums as numbers: EaseType 1 has to arrive as Linear, and LoopType 0 as
  // Restart.
  EXPECT_EQ(move->EaseType(), engine::Ease::Linear);
  EXPECT_EQ(move->LoopType(), engine::LoopType::Restart);
  // No start position is authored, so the tween has taken it from where the window stands.
  EXPECT_EQ(move->StartPosition, glm::vec3(0, -4, 0));
  // ExecuteOnEnable started it during the load; nothing in the test calls Execute.
  EXPECT_TRUE(intro->IsPlaying());
  engine::GameObject* badge = nullptr;
  // Both the window and the badge carry a scale tween, so the object's name has to tell them
  // apart.
  for (auto* s : engine::FindObjectsByType<ChangeScaleTween>(true))
    if (s->GetGameObject().Name() == "Badge") badge = &s->GetGameObject();
  ASSERT_NE(badge, nullptr);
  // OverrideValueOnAwake has already put the badge at its authored start scale, well before its
  // own run.
  EXPECT_EQ(badge->GetTransform().LocalScale(), glm::vec3(0.0f));

  Seconds(0.5f);
  // Halfway along a linear move from -4 to 0.
  EXPECT_NEAR(window.LocalPosition().y, -2.0f, 1e-4f);
  Seconds(0.5f);
  EXPECT_EQ(window.LocalPosition().y, 0.0f);
  Seconds(0.5f);
  // At 1.5 s both entries are done, so the sequence completes and calls ExecuteForward on the
  // badge.
  EXPECT_EQ(window.LocalScale(), glm::vec3(2.0f));
  EXPECT_TRUE(intro->IsCompleted());
  Seconds(0.5f);
  // The badge has no authored finish, so it ends at scale 1.
  EXPECT_EQ(badge->GetTransform().LocalScale(), glm::vec3(1.0f));
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

// The group is authored without any fields, so it collects by default. The inactive child has the
// longest duration, 5 s; had it been collected, both the size and the longest duration would be
// wrong.
TEST_F(TweenSceneLoadTest, GroupCollectsItsChildrenFromTheSceneFile) {
  Write("scenes/Group.scene.json", R"({"objects": [
    {"id": "panel", "components": [{"type": "TweenComponents::TweenGroupExecute"}],
     "children": [
       {"id": "a", "components": [{"type": "TweenComponents::ChangeScaleTween", "fields": {"BaseSettings": {"Duration": 0.5}}}]},
       {"id": "b", "components": [{"type": "TweenComponents::ChangeScaleTween", "fields": {"BaseSettings": {"Duration": 1}}}]},
       {"id": "off", "active": false,
        "components": [{"type": "TweenComponents::ChangeScaleTween", "fields": {"BaseSettings": {"Duration": 5}}}]}]}
  ]})");
  std::string error;
  ASSERT_TRUE(Scenes().LoadScene("scenes/Group.scene.json", &error)) << error;
  auto* group = engine::FindFirstObjectByType<TweenGroupExecute>();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->_tweensToExecute.size(), 2u) << "inactive branches are left out";
  EXPECT_EQ(group->_maxDurationTween->Duration(), 1.0f);
}

// Members that share one body keep the field names their scenes were authored with.
TEST_F(TweenSceneLoadTest, MembersOfOneBodyReadTheirOwnAuthoredFieldNames) {
  // Several values go into a member with another name than the one in the file: ScaleChange is
  // read into PushDelta, and TargetImage and Slider are both read into Target. The checks below
  // use the member names, the file uses the authored ones.
  Write("scenes/Members.scene.json", R"({"objects": [
    {"id": "target", "name": "Target"},
    {"id": "bar", "name": "Bar", "components": [
      {"type": "engine::ui::Image"}, {"type": "engine::ui::Slider"},
      {"type": "TweenComponents::PushPositionTween", "fields": {
         "PushDelta": [1, 2, 3], "BounceCount": 4, "Elasticity": 0.5, "TransformToChange": {"ref": "target"}}},
      {"type": "TweenComponents::PushRotationTween", "fields": {"PushDelta": [0, 30, 0], "BounceCount": 2}},
      {"type": "TweenComponents::PushScaleTween", "fields": {"ScaleChange": [0.5, 0.5, 0.5], "Elasticity": 0.25}},
      {"type": "TweenComponents::ShakePositionTween", "fields": {"Vibrato": 7, "TransformToChange": {"ref": "target"}}},
      {"type": "TweenComponents::ImageFillAmountTween", "fields": {
         "StartValue": 0.25, "SetCurrentFillAsFinishValue": false, "FinishValue": 0.75, "TargetImage": {"ref": "bar/Image"}}},
      {"type": "TweenComponents::SliderValueTween", "fields": {
         "StartValue": 0.5, "SetCurrentAsFinishValue": false, "FinishValue": 0.9, "Slider": {"ref": "bar/Slider"}}}]}
  ]})");
  std::string error;
  ASSERT_TRUE(Scenes().LoadScene("scenes/Members.scene.json", &error)) << error;
  const auto* push = engine::FindFirstObjectByType<PushPositionTween>();
  ASSERT_NE(push, nullptr);
  // The other tweens sit on the same object, so they are fetched from it and not searched for in
  // the scene.
  const engine::GameObject& bar = push->GetGameObject();
  EXPECT_EQ(push->PushDelta, glm::vec3(1, 2, 3));
  EXPECT_EQ(push->BounceCount, 4);
  EXPECT_EQ(push->Elasticity, 0.5f);
  // Points to another object than the one carrying the tween, which shows that the reference was
  // followed and not replaced by the owner.
  EXPECT_EQ(push->TransformToChange->GetGameObject().Name(), "Target");
  const auto* turn = bar.GetComponent<PushRotationTween>();
  EXPECT_EQ(turn->PushDelta, glm::vec3(0, 30, 0));
  EXPECT_EQ(turn->TransformToChange.Get(), &bar.GetTransform()) << "unset: its own object";
  const auto* swell = bar.GetComponent<PushScaleTween>();
  EXPECT_EQ(swell->PushDelta, glm::vec3(0.5f)) << "authored as ScaleChange";
  EXPECT_EQ(swell->Elasticity, 0.25f);
  const auto* shake = bar.GetComponent<ShakePositionTween>();
  EXPECT_EQ(shake->Vibrato, 7);
  EXPECT_EQ(shake->TransformToChange->GetGameObject().Name(), "Target");
  const auto* fill = bar.GetComponent<ImageFillAmountTween>();
  EXPECT_EQ(fill->FinishValue, 0.75f);
  // Compares pointers, so the reference has to lead to this very image and not just to one like
  // it.
  EXPECT_EQ(fill->Target.Get(), bar.GetComponent<engine::ui::Image>());
  const auto* slide = bar.GetComponent<SliderValueTween>();
  EXPECT_EQ(slide->FinishValue, 0.9f);
  EXPECT_EQ(slide->Target.Get(), bar.GetComponent<engine::ui::Slider>());
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

// BaseSettings takes Duration, as the other scenes show, but no Length. The load has to fail as a
// whole and name the setting, so that a misspelt field isn't silently skipped.
TEST_F(TweenSceneLoadTest, UnknownSettingIsRefusedWithItsPath) {
  Write("scenes/Bad.scene.json", R"({"objects": [{"id": "x", "components": [
    {"type": "TweenComponents::ChangePositionTween", "fields": {"BaseSettings": {"Length": 1}}}]}]})");
  std::string error;
  EXPECT_FALSE(Scenes().LoadScene("scenes/Bad.scene.json", &error));
  EXPECT_NE(error.find("Length"), std::string::npos) << error;
}

}  // namespace
}  // namespace tweentest

/*
 * Runs a table of tween components through the same forward and backward checks, then tests
 * behaviour that one number per row can't show. A row sets its tween up on a sleeping object and
 * supplies a reader for the animated value; the fixture wakes the object, starts counting runs and
 * compares readings with the row's start and finish. Fields and target components have to be in
 * place before the object is activated, because that is when the tweens take them up. A second
 * table adds tweens without the component they animate and expects one logged error and no run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TweenComponentFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tween/CanvasGroupFadeTween.h"
#include "tween/ChangeAnchoredPositionTween.h"
#include "tween/ChangePositionToTransformTween.h"
#include "tween/ChangePositionTween.h"
#include "tween/ChangeRotationTween.h"
#include "tween/ChangeScaleRectTween.h"
#include "tween/ChangeScaleTween.h"
#include "tween/ImageAlphaTween.h"
#include "tween/ImageFillAmountTween.h"
#include "tween/PushPositionTween.h"
#include "tween/PushRotationTween.h"
#include "tween/PushScaleTween.h"
#include "tween/ShakePositionTween.h"
#include "tween/SliderValueTween.h"
#include "tween/SpriteAlphaTween.h"
#include "tween/TextAlphaTween.h"

namespace tweentest {
namespace {

using namespace TweenComponents;
using engine::GameObject;

// One member: set it up on a sleeping object, and read the animated value as a number
// (a position's x, an alpha, ...).
struct MemberCase {
  // Becomes the suffix of the generated test name, so it has to be unique and made of letters and
  // digits. The backward test also compares it with "PositionToTransform", so renaming that row
  // changes what the test expects.
  const char* name;
  // Called while the object is still inactive. The tween has to go on the object passed in,
  // because the reader gets its object back from the tween.
  std::function<TweenBase&(GameObject&)> build;
  std::function<float(GameObject&)> read;
  // Read after the object wakes and before any run. Except for PositionToTransform, it is also the
  // value expected after a forward run followed by a backward one.
  float atStart;
  float atFinish;  // after a forward run
};

// One second and linear easing keep expected values easy to work out: after Seconds(0.5f) a
// from-to run has covered half its distance. Tests that wait 1.0f rely on this duration.
template <class T>
T& Add(GameObject& go) {
  T& t = go.AddComponent<T>();
  t.SetDuration(1.0f);
  t.SetEaseType(engine::Ease::Linear);
  return t;
}

// In the from-to rows start and finish differ, so a tween that never moved would fail the forward
// test. The push and shake rows end where they began, so for them only the completion count shows
// that a run took place.
const MemberCase kMembers[] = {
    {"CanvasGroupFade",
     [](GameObject& go) -> TweenBase& {
       // Only the end alpha is handed to the tween. The backward test wants 0.2 again, so the
       // start has to come from the group itself.
       go.AddComponent<engine::ui::CanvasGroup>().alpha = 0.2f;
       auto& t = Add<CanvasGroupFadeTween>(go);
       t.EndAlpha = 0.8f;
       return t;
     },
     [](GameObject& go) { return go.GetComponent<engine::ui::CanvasGroup>()->Alpha(); }, 0.2f, 0.8f},
    {"AnchoredPosition",
     [](GameObject& go) -> TweenBase& {
       // The rect transform has to exist before the object wakes; without one this tween logs an
       // error and ignores its runs. Setting x to 10 first gives a start that isn't zero.
       engine::ui::RectTransform::Ensure(go).SetAnchoredPosition({10, 0});
       auto& t = Add<ChangeAnchoredPositionTween>(go);
       // Only x is read back, going from 10 to 50; this row does not check the 20 and the 9.
       t.FinishPosition = {50, 20, 9};
       return t;
     },
     [](GameObject& go) { return go.GetComponent<engine::ui::RectTransform>()->AnchoredPosition().x; }, 10.0f, 50.0f},
    {"PositionToTransform",
     [](GameObject& go) -> TweenBase& {
       auto& t = Add<ChangePositionToTransformTween>(go);
       GameObject& marker = GameObject::Create("Marker");
       marker.GetTransform().SetPosition({6, 0, 0});
       // Has to be set before a run, since a tween of this kind without a target can't be
       // executed. The reader uses the world position, to compare with the marker's world x of 6.
       t.TargetPosition = &marker.GetTransform();
       return t;
     },
     [](GameObject& go) { return go.GetTransform().Position().x; }, 0.0f, 6.0f},
    {"Position",
     [](GameObject& go) -> TweenBase& {
       auto& t = Add<ChangePositionTween>(go);
       t.FinishPosition = {3, 0, 0};
       return t;
     },
     [](GameObject& go) { return go.GetTransform().LocalPosition().x; }, 0.0f, 3.0f},
    {"Rotation",
     [](GameObject& go) -> TweenBase& {
       auto& t = Add<ChangeRotationTween>(go);
       // A quarter turn is the same whether taken the short way or by plain numbers.
       // RotationTurnsTheShortWay covers an angle where the two differ.
       t.FinishValue = {0, 90, 0};
       return t;
     },
     [](GameObject& go) { return engine::QuatToEuler(go.GetTransform().LocalRotation()).y; }, 0.0f, 90.0f},
    {"ScaleRect",
     [](GameObject& go) -> TweenBase& {
       // The value read is the ordinary local scale, but this tween still refuses to run on an
       // object without a rect transform.
       engine::ui::RectTransform::Ensure(go);
       auto& t = Add<ChangeScaleRectTween>(go);
       t.FinishScale = glm::vec3(2.0f);
       return t;
     },
     [](GameObject& go) { return go.GetTransform().LocalScale().y; }, 1.0f, 2.0f},
    {"Scale",
     [](GameObject& go) -> TweenBase& {
       auto& t = Add<ChangeScaleTween>(go);
       // The scale is uniform, so one axis stands for all three; this row reads z and the one
       // above reads y.
       t.FinishScale = glm::vec3(0.5f);
       return t;
     },
     [](GameObject& go) { return go.GetTransform().LocalScale().z; }, 1.0f, 0.5f},
    {"ImageAlpha",
     [](GameObject& go) -> TweenBase& {
       go.AddComponent<engine::ui::Image>().color = {0.5f, 0.25f, 1.0f, 1.0f};
       auto& t = Add<ImageAlphaTween>(go);
       t.EndAlpha = 0.0f;
       return t;
     },
     [](GameObject& go) { return go.GetComponent<engine::ui::Image>()->color.a; }, 1.0f, 0.0f},
    {"ImageFill",
     [](GameObject& go) -> TweenBase& {
       // Set to 0 by hand so that the run up to 0.75 has a known start, which the backward run has
       // to reach again.
       go.AddComponent<engine::ui::Image>().fillAmount = 0.0f;
       auto& t = Add<ImageFillAmountTween>(go);
       t.FinishValue = 0.75f;
       return t;
     },
     [](GameObject& go) { return go.GetComponent<engine::ui::Image>()->FillAmount(); }, 0.0f, 0.75f},
    {"PushPosition",
     [](GameObject& go) -> TweenBase& {
       auto& t = Add<PushPositionTween>(go);
       // The push moves x away and brings it back, so both expected values are 0. The delta only
       // has to be non-zero for there to be a movement.
       t.PushDelta = {1, 0, 0};
       return t;
     },
     [](GameObject& go) { return go.GetTransform().LocalPosition().x; }, 0.0f, 0.0f},
    {"PushRotation",
     [](GameObject& go) -> TweenBase& {
       auto& t = Add<PushRotationTween>(go);
       // The reader takes the quaternion's whole angle, in radians, so 0 means no turn is left
       // about any axis. A Euler reading could show a tiny negative turn as nearly 360, as
       // QuatToEuler reports -45 as 315.
       t.PushDelta = {0, 30, 0};
       return t;
     },
     [](GameObject& go) { return glm::angle(go.GetTransform().LocalRotation()); }, 0.0f, 0.0f},
    {"PushScale",
     [](GameObject& go) -> TweenBase& {
       auto& t = Add<PushScaleTween>(go);
       t.PushDelta = glm::vec3(0.5f);
       return t;
     },
     [](GameObject& go) { return go.GetTransform().LocalScale().x; }, 1.0f, 1.0f},
    {"ShakePosition", [](GameObject& go) -> TweenBase& { return Add<ShakePositionTween>(go); },
     [](GameObject& go) { return go.GetTransform().LocalPosition().y; }, 0.0f, 0.0f},
    {"SliderValue",
     [](GameObject& go) -> TweenBase& {
       // Nothing sets a value here, so the row counts on a newly added slider standing at 0.
       go.AddComponent<engine::ui::Slider>();
       auto& t = Add<SliderValueTween>(go);
       t.FinishValue = 1.0f;
       return t;
     },
     [](GameObject& go) { return go.GetComponent<engine::ui::Slider>()->Value(); }, 0.0f, 1.0f},
    {"SpriteAlpha",
     [](GameObject& go) -> TweenBase& {
       // The expected start of 1 is the alpha a newly added renderer has; the tween is told only
       // the end.
       go.AddComponent<engine::SpriteRenderer>();
       auto& t = Add<SpriteAlphaTween>(go);
       t.EndAlpha = 0.25f;
       return t;
     },
     [](GameObject& go) { return go.GetComponent<engine::SpriteRenderer>()->color.a; }, 1.0f, 0.25f},
    {"TextAlpha",
     [](GameObject& go) -> TweenBase& {
       go.AddComponent<engine::ui::Text>();
       auto& t = Add<TextAlphaTween>(go);
       t.EndAlpha = 0.0f;
       return t;
     },
     [](GameObject& go) { return go.GetComponent<engine::ui::Text>()->color.a; }, 1.0f, 0.0f},
};

// Joins the shared tween fixture with one table row per test. GoogleTest makes a new fixture
// object for each test, so the counter starts from zero every time.
class TweenFamilyTest : public TweenComponentTest, public ::testing::WithParamInterface<MemberCase> {
 protected:
  // The order matters: build while asleep, wake, then watch. The tween wakes with its fields set,
  // and the counter sees only what happens after waking.
  TweenBase& Build() {
    GameObject& go = Sleeping(GetParam().name);
    TweenBase& t = GetParam().build(go);
    go.SetActive(true);
    counter.Watch(t);
    return t;
  }
  float Read(TweenBase& t) const { return GetParam().read(t.GetGameObject()); }
  RunCounter counter;
};

// Halfway through the one second nothing may be reported yet; the second half has to bring the
// finish value and exactly one completion.
TEST_P(TweenFamilyTest, ForwardRunReachesTheFinishValueAndReports) {
  TweenBase& t = Build();
  EXPECT_NEAR(Read(t), GetParam().atStart, 1e-4f);
  t.Execute(true);
  Seconds(0.5f);
  EXPECT_EQ(counter.completed, 0);
  Seconds(0.5f);
  EXPECT_NEAR(Read(t), GetParam().atFinish, 1e-4f);
  EXPECT_EQ(counter.completed, 1);
}

TEST_P(TweenFamilyTest, BackwardRunAfterAForwardOneEndsWhereItShould) {
  TweenBase& t = Build();
  t.Execute(true);
  Seconds(1.0f);
  t.Execute(false);
  Seconds(1.0f);
  // From-to members return to the start; effects end where they began; the move to a
  // transform ignores the direction and has nothing left to cover.
  const std::string name = GetParam().name;
  // CanvasGroupFade goes 0.2 to 0.8 and back to 0.2, while PositionToTransform reaches 6 and stays
  // there. The name is held as a std::string because comparing two const char pointers would
  // compare addresses.
  const float expected = name == "PositionToTransform" ? GetParam().atFinish : GetParam().atStart;
  EXPECT_NEAR(Read(t), expected, 1e-4f);
  // One completion per run, which includes the second PositionToTransform run even though it has
  // no distance to cover.
  EXPECT_EQ(counter.completed, 2);
}

INSTANTIATE_TEST_SUITE_P(Members, TweenFamilyTest, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

// For tests that need no table row; the fixture above can't serve them because its Build and Read
// depend on a parameter.
class TweenFamilyCases : public TweenComponentTest {};

// Three different channel values show up a swapped or reset channel. Alpha is halfway from 1 to 0,
// while the other channels are compared exactly because the tween must not touch them.
TEST_F(TweenFamilyCases, AlphaTweensKeepTheColour) {
  GameObject& go = Sleeping("Icon");
  go.AddComponent<engine::ui::Image>().color = {0.5f, 0.25f, 1.0f, 1.0f};
  auto& t = Add<ImageAlphaTween>(go);
  t.EndAlpha = 0.0f;
  go.SetActive(true);
  t.Execute(true);
  Seconds(0.5f);
  const engine::Color c = go.GetComponent<engine::ui::Image>()->color;
  EXPECT_NEAR(c.a, 0.5f, 1e-5f);
  EXPECT_EQ(c.r, 0.5f);
  EXPECT_EQ(c.g, 0.25f);
  EXPECT_EQ(c.b, 1.0f);
}

// From 0 to 270 the short way is 90 degrees backwards, so halfway stands at -45, read as 315.
// Going the long way would read 135.
TEST_F(TweenFamilyCases, RotationTurnsTheShortWay) {
  GameObject& go = Sleeping("Turner");
  auto& t = Add<ChangeRotationTween>(go);
  t.FinishValue = {0, 270, 0};
  go.SetActive(true);
  t.Execute(true);
  Seconds(0.5f);
  EXPECT_NEAR(engine::QuatToEuler(go.GetTransform().LocalRotation()).y, 315.0f, 1e-2f);
  Seconds(0.5f);
  EXPECT_NEAR(engine::QuatToEuler(go.GetTransform().LocalRotation()).y, 270.0f, 1e-2f);
}

TEST_F(TweenFamilyCases, PushScalePlaysTheSamePunchInEitherDirection) {
  float forward = 0.0f;
  // The forward pass has to come first, as it records the scale that the backward pass is compared
  // with. Both use a new object and the same time step, so exact equality can be expected.
  for (bool straight : {true, false}) {
    GameObject& go = Sleeping("Button");
    auto& t = Add<PushScaleTween>(go);
    t.PushDelta = glm::vec3(0.5f);
    go.SetActive(true);
    t.Execute(straight);
    Seconds(0.25f);
    if (straight)
      forward = go.GetTransform().LocalScale().x;
    else
      EXPECT_EQ(go.GetTransform().LocalScale().x, forward);
    // Removed at once so that the first button's unfinished tween doesn't run on during the second
    // pass.
    engine::DestroyImmediate(go);
  }
  // Without this, two tweens that never left scale 1 would pass the comparison.
  EXPECT_NE(forward, 1.0f);
}

TEST_F(TweenFamilyCases, DisablingACanvasFadePutsTheAlphaBackWhereTheRunBegan) {
  GameObject& go = Sleeping("Window");
  go.AddComponent<engine::ui::CanvasGroup>().alpha = 0.0f;
  auto& t = Add<CanvasGroupFadeTween>(go);
  go.SetActive(true);
  t.Execute(true);
  Seconds(0.5f);
  EXPECT_NEAR(go.GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0.5f, 1e-5f);
  // Stopped at 0.5, the fade must neither stay there nor jump to its end, but go back to the 0 it
  // started from.
  t.SetEnabled(false);
  EXPECT_EQ(go.GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0.0f);
}

// The tween has to read the authored 3 as its finish before the override puts the object at 0. In
// the other order the finish would also be 0 and the popup would never grow.
TEST_F(TweenFamilyCases, SetCurrentAsFinishTakesTheAuthoredScale) {
  GameObject& go = Sleeping("Popup");
  go.GetTransform().SetLocalScale(glm::vec3(3.0f));
  auto& t = Add<ChangeScaleTween>(go);
  t.StartScale = glm::vec3(0.0f);
  t.SetCurrentScaleAsFinishValue = true;
  t.OverrideValueOnAwake = true;
  go.SetActive(true);
  EXPECT_EQ(go.GetTransform().LocalScale(), glm::vec3(0.0f));
  t.Execute(true);
  Seconds(1.0f);
  EXPECT_EQ(go.GetTransform().LocalScale(), glm::vec3(3.0f));
}

struct MissingCase {
  const char* name;
  // Adds the tween alone, leaving out the component it needs.
  std::function<TweenBase&(GameObject&)> add;
  const char* error;  // the whole line
};

class TweenFamilyMissingTarget : public TweenComponentTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(TweenFamilyMissingTarget, IsReportedAtCreationAndEveryRunIsIgnored) {
  GameObject& go = Sleeping("Badge");
  TweenBase& t = GetParam().add(go);
  go.SetActive(true);
  // Compares the whole list of errors, so a second message fails the test as much as a missing
  // one. The object's name is part of each text, so "Badge" has to match the table below.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{GetParam().error}));
  RunCounter counter;
  counter.Watch(t);
  EXPECT_FALSE(t.CanBeExecuted());
  t.Execute(true);
  Seconds(1.0f);
  EXPECT_EQ(counter.started, 0);
}

// The texts are compared character by character, with the backtick in "There`s". Neighbouring
// literals join into a single line, so the space at the end of each first piece is needed.
INSTANTIATE_TEST_SUITE_P(
    Members, TweenFamilyMissingTarget,
    ::testing::Values(
        MissingCase{"ImageAlpha", [](GameObject& go) -> TweenBase& { return Add<ImageAlphaTween>(go); },
                    "There`s no Image for tween on Badge!"},
        MissingCase{"ImageFill", [](GameObject& go) -> TweenBase& { return Add<ImageFillAmountTween>(go); },
                    "There`s no Image for tween on Badge!"},
        MissingCase{"Slider", [](GameObject& go) -> TweenBase& { return Add<SliderValueTween>(go); },
                    "There`s no slider for Badge tween!"},
        MissingCase{"Sprite", [](GameObject& go) -> TweenBase& { return Add<SpriteAlphaTween>(go); },
                    "There`s no sprite renderer for tween on Badge! Set TargetSprite or add a SpriteRenderer to "
                    "the object"},
        MissingCase{"Text", [](GameObject& go) -> TweenBase& { return Add<TextAlphaTween>(go); },
                    "There`s no text label for tween on Badge! Set TargetText or add a Text to the object"},
        MissingCase{"CanvasGroup", [](GameObject& go) -> TweenBase& { return Add<CanvasGroupFadeTween>(go); },
                    "There`s no canvas group for tween on Badge! Set TargetCanvasGroup or add a CanvasGroup to "
                    "the object"},
        MissingCase{"AnchoredPosition",
                    [](GameObject& go) -> TweenBase& { return Add<ChangeAnchoredPositionTween>(go); },
                    "There`s no UI rect transform for tween on Badge! Set TransformToChange or put the component "
                    "on a UI element"},
        MissingCase{"ScaleRect", [](GameObject& go) -> TweenBase& { return Add<ChangeScaleRectTween>(go); },
                    "There`s no UI rect transform for tween on Badge! Set TransformToChange or put the component "
                    "on a UI element"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the moving object has all it needs and only the destination is left unset, so the check is
// on CanBeExecuted and not on a logged text.
TEST_F(TweenFamilyCases, MoveToATransformNeedsItsTarget) {
  GameObject& go = Sleeping("Flyer");
  auto& t = Add<ChangePositionToTransformTween>(go);
  go.SetActive(true);
  EXPECT_FALSE(t.CanBeExecuted());
}

}  // namespace
}  // namespace tweentest

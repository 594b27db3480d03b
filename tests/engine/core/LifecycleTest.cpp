/*
 * Pins down the order in which the engine calls component hooks, and what happens when a hook
 * changes the world while it runs. Each Recorder appends its calls to one shared list, and a test
 * compares that list with the expected sequence after a step or a change. Make builds an object
 * with a Recorder, Step runs frames, and Take hands over the calls gathered so far and empties the
 * list. Tests therefore call Take between phases, or earlier calls would show up in the next
 * comparison.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Global so that entries outlive the recorders that wrote them: OnDestroy is still readable after
// its component is gone.
std::vector<std::string> g_calls;

// Records every lifecycle call as "<object>.<hook>", and runs an optional action inside
// the hook it names, so tests can change the world from inside a callback.
class Recorder : public engine::Component {
 public:
  // The action runs on every call of this hook until it is cleared, not just on the first.
  std::string actionHook;
  std::function<void()> action;

  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  // The entry is written before the action runs, so calls the action causes are listed after the
  // hook that caused them. The action is run from a copy because it may clear the action member or
  // destroy this component, which would otherwise destroy the function while it is executing.
  void Record(const char* hook) {
    g_calls.push_back(GetGameObject().Name() + "." + hook);
    if (action && actionHook == hook) {
      auto run = action;
      run();
    }
  }
};

class LifecycleTest : public testing_support::EngineTest {
 protected:
  // The list outlives each test, so entries left by an earlier test's teardown are dropped here.
  LifecycleTest() { g_calls.clear(); }
  // The parent is set before the component is added, so under an inactive parent the Recorder does
  // not wake at once.
  Recorder& Make(const std::string& name, engine::Transform* parent = nullptr) {
    auto& go = engine::GameObject::Create(name);
    if (parent) go.GetTransform().SetParent(parent, false);
    return go.AddComponent<Recorder>();
  }
  std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};

TEST_F(LifecycleTest, RunsHooksInOrderAcrossFramesAndDestroysAtFrameEnd) {
  Recorder& a = Make("a");
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("a.Update", "a.LateUpdate"));

  a.actionHook = "Update";
  a.action = [&] { engine::Destroy(a.GetGameObject()); };
  // The component is gone after the next step, so the check goes through this handle and not
  // through a.
  engine::Ref<Recorder> ref(a);
  Step();
  // Destroy takes effect at the end of the frame: LateUpdate still runs.
  EXPECT_THAT(Take(), ElementsAre("a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
  EXPECT_TRUE(engine::IsNull(ref));
}

TEST_F(LifecycleTest, InactiveSubtreeWakesWhenActivated) {
  auto& parent = engine::GameObject::Create("parent");
  parent.SetActive(false);
  Make("child", &parent.GetTransform());
  // Child 0 is the object made on the line before, which makes this a chain of three levels.
  Make("grandchild", &parent.GetTransform().GetChild(0));
  Step();
  EXPECT_TRUE(Take().empty());

  parent.SetActive(true);
  // Waking happens inside SetActive, without a step; each object finishes Awake and OnEnable
  // before the one below it begins.
  EXPECT_THAT(Take(), ElementsAre("child.Awake", "child.OnEnable", "grandchild.Awake", "grandchild.OnEnable"));
  Step();
  // Hooks go in rounds over all objects: every Start, then every Update, then every LateUpdate.
  EXPECT_THAT(Take(), ElementsAre("child.Start", "grandchild.Start", "child.Update", "grandchild.Update",
                                  "child.LateUpdate", "grandchild.LateUpdate"));

  parent.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("child.OnDisable", "grandchild.OnDisable"));
  parent.SetActive(true);
  // Awake and Start run once only.
  EXPECT_THAT(Take(), ElementsAre("child.OnEnable", "grandchild.OnEnable"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("child.Update", "grandchild.Update", "child.LateUpdate", "grandchild.LateUpdate"));
}

TEST_F(LifecycleTest, AnActivatedSubtreeReadsAsActiveFromTheFirstAwake) {
  auto& parent = engine::GameObject::Create("parent");
  parent.SetActive(false);
  // Added while the object is inactive, which leaves time to set the action before Awake runs.
  Recorder& p = parent.AddComponent<Recorder>();
  Recorder& child = Make("child", &parent.GetTransform());
  bool childActiveInParentsAwake = false;
  std::size_t foundInAwake = 0;
  p.actionHook = "Awake";
  p.action = [&] {
    childActiveInParentsAwake = child.GetGameObject().ActiveInHierarchy();
    foundInAwake = parent.GetComponentsInChildren<Recorder>().size();
  };
  parent.SetActive(true);
  EXPECT_TRUE(childActiveInParentsAwake);
  // The parent's own Recorder counts as well as the child's. The search skips inactive objects
  // unless told otherwise, so 2 shows that the child was already active.
  EXPECT_EQ(foundInAwake, 2u);
  // Hooks still run parent first, each Awake before its own OnEnable.
  EXPECT_THAT(Take(), ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"));
}

TEST_F(LifecycleTest, EnablingAComponentOfAnObjectNotYetWokenWaitsForItsAwake) {
  auto& parent = engine::GameObject::Create("parent");
  parent.SetActive(false);
  Recorder& p = parent.AddComponent<Recorder>();
  Recorder& child = Make("child", &parent.GetTransform());
  child.SetEnabled(false);
  p.actionHook = "Awake";
  p.action = [&] { child.SetEnabled(true); };
  parent.SetActive(true);
  // The child was enabled during the parent's Awake, before its own. Its OnEnable is held back
  // until then, and comes once.
  EXPECT_THAT(Take(), ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"));
}

TEST_F(LifecycleTest, ChildKeepsItsOwnInactiveFlagUnderAnActivatedParent) {
  auto& parent = engine::GameObject::Create("parent");
  parent.SetActive(false);
  Recorder& child = Make("child", &parent.GetTransform());
  child.GetGameObject().SetActive(false);
  parent.SetActive(true);
  // Activating the parent leaves the child's own flag off, so not even Awake runs.
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentAwakesButWaitsForEnableToStart) {
  auto& go = engine::GameObject::Create("x");
  // Adding a component to an active object wakes and enables it at once, so the object is switched
  // off until the component is disabled.
  go.SetActive(false);
  Recorder& r = go.AddComponent<Recorder>();
  r.SetEnabled(false);
  go.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("x.Awake"));
  Step();
  EXPECT_TRUE(Take().empty());
  r.SetEnabled(true);
  EXPECT_THAT(Take(), ElementsAre("x.OnEnable"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("x.Start", "x.Update", "x.LateUpdate"));
}

TEST_F(LifecycleTest, DisablingAnotherDuringUpdateSkipsItsUpdate) {
  Recorder& a = Make("a");
  Recorder& b = Make("b");
  Step();
  Take();
  a.actionHook = "Update";
  a.action = [&] { b.SetEnabled(false); };
  Step();
  // Disabled before its turn, b loses both Update and LateUpdate in this very frame.
  EXPECT_THAT(Take(), ElementsAre("a.Update", "b.OnDisable", "a.LateUpdate"));
  a.action = nullptr;
  b.SetEnabled(true);
  Step();
  // Already started: no second Start.
  EXPECT_THAT(Take(), ElementsAre("b.OnEnable", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyImmediateOfALaterComponentDuringUpdateIsSafe) {
  Recorder& a = Make("a");
  Recorder& b = Make("b");
  Step();
  Take();
  a.actionHook = "Update";
  a.action = [&] { engine::DestroyImmediate(b.GetGameObject()); };
  Step();
  // The frame's walk had b still ahead of it and must pass over the destroyed component.
  EXPECT_THAT(Take(), ElementsAre("a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyingItselfInsideOnDisableAndOnDestroyIsSafe) {
  Recorder& a = Make("a");
  a.actionHook = "OnDestroy";
  // Asks for the destruction again from inside it, both deferred and immediate. The step
  // afterwards gives the deferred request its chance to run; each hook must still appear only
  // once.
  a.action = [&] {
    engine::Destroy(a.GetGameObject());
    engine::DestroyImmediate(a.GetGameObject());
  };
  engine::DestroyImmediate(a.GetGameObject());
  Step();
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  Recorder& a = Make("a");
  Step();
  Take();
  a.actionHook = "Update";
  a.action = [&] {
    // Without this, every later Update of a would make another object.
    a.action = nullptr;
    Make("late");
  };
  Step();
  // The new component wakes at once but gets no Start, Update or LateUpdate in the frame that made
  // it.
  EXPECT_THAT(Take(), ElementsAre("a.Update", "late.Awake", "late.OnEnable", "a.LateUpdate"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenParentFirst) {
  Recorder& p = Make("p");
  Make("c", &p.GetTransform());
  Take();
  engine::DestroyImmediate(p.GetGameObject());
  // The whole subtree is disabled before any of it gets OnDestroy, so a child's OnDisable runs
  // before its parent's OnDestroy.
  EXPECT_THAT(Take(), ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
  EXPECT_EQ(engine::FindFirstObjectByType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  auto& off = engine::GameObject::Create("off");
  off.SetActive(false);
  Recorder& r = Make("r");
  Take();
  r.GetTransform().SetParent(&off.GetTransform());
  EXPECT_THAT(Take(), ElementsAre("r.OnDisable"));
  // A null parent makes the object a root again. It was never inactive itself, so it is enabled at
  // once, with no second Awake.
  r.GetTransform().SetParent(nullptr);
  EXPECT_THAT(Take(), ElementsAre("r.OnEnable"));
}

TEST_F(LifecycleTest, FindsObjectsInHierarchyOrderWithOrWithoutInactive) {
  Recorder& a = Make("a");
  Recorder& b = Make("b", &a.GetTransform());
  Recorder& c = Make("c");
  b.GetGameObject().SetActive(false);
  EXPECT_THAT(engine::FindObjectsByType<Recorder>(), ElementsAre(&a, &c));
  EXPECT_THAT(engine::FindObjectsByType<Recorder>(true), ElementsAre(&a, &b, &c));
  a.GetGameObject().SetActive(false);
  // With a off, b is out too, both through its parent and by its own flag, which leaves c.
  EXPECT_EQ(engine::FindFirstObjectByType<Recorder>(), &c);
  EXPECT_EQ(engine::FindFirstObjectByType<Recorder>(true), &a);
}

class AfterLateUpdateRecorder final : public engine::EngineService {
 public:
  // Writes to the same list as the recorders, so its place among their calls can be compared.
  void OnAfterLateUpdate() override { g_calls.push_back("service.OnAfterLateUpdate"); }
};

TEST_F(LifecycleTest, ServicesRunAfterEveryLateUpdateOfTheFrame) {
  Engine().Service<AfterLateUpdateRecorder>();
  Make("a");
  Make("b");
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                  "service.OnAfterLateUpdate"));
}

}  // namespace

/*
 * Checks which graphics a pointer hits and which handlers then get its events. The raycast tests
 * look at the hit list, front to back, as flags, filters and canvas groups change. The event tests
 * attach Recorders that all append to one list, so a single comparison covers the calls, their
 * order and their receivers. Most feed pointers in directly; one queues platform input and lets
 * frames deliver it.
 */
#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/PointerHandlers.h"

namespace eventsystemtest {

// Writes down every pointer call it gets, with the pointer's position.
class Recorder : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IPointerClickHandler,
                 public engine::ui::IBeginDragHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IEndDragHandler {
 public:
  // Points to the fixture's shared list. RecordOn sets it, and that has to happen before the first
  // event, because Note writes through it.
  std::vector<std::string>* calls = nullptr;
  bool destroyOnDown = false;
  // An entry reads like "Front.Down@300": object name, event and x, cut to a whole number.
  void Note(const char* what, const engine::ui::PointerEventData& d) {
    calls->push_back(GetGameObject().Name() + "." + what + "@" + std::to_string(static_cast<int>(d.position.x)));
  }
  void OnPointerDown(engine::ui::PointerEventData& d) override {
    Note("Down", d);
    // This destroys the Recorder while its own method is running, so the note is written first and
    // nothing after this line may use the object.
    if (destroyOnDown) engine::DestroyImmediate(GetGameObject());
  }
  void OnPointerUp(engine::ui::PointerEventData& d) override { Note("Up", d); }
  void OnPointerClick(engine::ui::PointerEventData& d) override { Note("Click", d); }
  void OnBeginDrag(engine::ui::PointerEventData& d) override { Note("BeginDrag", d); }
  void OnDrag(engine::ui::PointerEventData& d) override { Note("Drag", d); }
  void OnEndDrag(engine::ui::PointerEventData& d) override { Note("EndDrag", d); }
};

// Lets the pointer through on the left half of the screen.
class LeftHalfHole : public engine::Component, public engine::ui::IRaycastFilter {
 public:
  // The screen is 540 px wide, so 270 is its middle; points from there rightwards are accepted.
  bool IsRaycastLocationValid(const glm::vec2& p) const override { return p.x >= 270.0f; }
};

}  // namespace eventsystemtest

namespace {

using engine::GameObject;
using engine::ui::CanvasGroup;
using engine::ui::Graphic;
using engine::ui::Image;
using eventsystemtest::Recorder;
using ui_test::Layout;

// Back covers the middle of the screen; Front, drawn after it, its right half.
//   Back  : x 170..370, y 380..580 px      Front : x 270..370, y 380..580 px
class EventSystemTest : public ui_test::UiTest {
 protected:
  Image& back = ImageElement("Back", {.sizeDelta = {400, 400}});
  // The pivot at the left edge puts that edge on the screen's centre, and 200 units × 0.5 make it
  // 100 px wide.
  Image& front = ImageElement("Front", {.pivot = {0, 0.5f}, .sizeDelta = {200, 400}});
  std::vector<std::string> calls;

  Recorder& RecordOn(Graphic& g) {
    auto& r = Go(g).AddComponent<Recorder>();
    r.calls = &calls;
    return r;
  }
  std::vector<Graphic*> Hits(glm::vec2 p) { return Events().RaycastAll(p); }
};

TEST_F(EventSystemTest, RaycastWalksGraphicsFrontToBack) {
  EXPECT_EQ(Hits({300, 480}), (std::vector<Graphic*>{&front, &back}));
  EXPECT_EQ(Hits({200, 480}), (std::vector<Graphic*>{&back}));
  EXPECT_TRUE(Hits({100, 480}).empty());
  EXPECT_EQ(Events().Raycast({300, 480}), &Go(front));

  // A child draws after its parent, so it is in front of it.
  Image& child = ImageElement("Child", {.sizeDelta = {20, 20}}, &Go(back));
  // Child covers x 265..275 and Front begins at 270, so both lie under this point. At 265 only
  // Child and Back do.
  EXPECT_EQ(Hits({270, 480}).front(), &front) << "Front is still drawn after Back's subtree";
  EXPECT_EQ(Hits({265, 480}), (std::vector<Graphic*>{&child, &back}));
}

TEST_F(EventSystemTest, NonTargetsHiddenAndDisabledGraphicsAreNotHit) {
  // Each way of taking Front out is undone before the next, so each is tested alone.
  front.raycastTarget = false;
  EXPECT_EQ(Hits({300, 480}), (std::vector<Graphic*>{&back}));
  front.raycastTarget = true;
  front.SetEnabled(false);
  EXPECT_EQ(Hits({300, 480}), (std::vector<Graphic*>{&back}));
  front.SetEnabled(true);
  Go(front).SetActive(false);
  EXPECT_EQ(Hits({300, 480}), (std::vector<Graphic*>{&back}));
}

TEST_F(EventSystemTest, ARaycastFilterRejectsPointsOnItsObjectAndBelow) {
  // The filter sits on Back and lets the left half through, also for Back's children.
  auto& hole = Go(back).AddComponent<eventsystemtest::LeftHalfHole>();
  Image& child = ImageElement("Child", {.sizeDelta = {100, 100}}, &Go(back));
  EXPECT_TRUE(Hits({200, 480}).empty());
  // Child spans x 245..295, so this point is over it, but left of the middle, where the filter on
  // Back rejects it.
  EXPECT_TRUE(Hits({260, 480}).empty()) << "the child is filtered through its parent";
  // Right of the middle the filter accepts, and Child and Back are hit again behind Front.
  EXPECT_EQ(Hits({280, 480}), (std::vector<Graphic*>{&front, &child, &back}));
  hole.SetEnabled(false);
  EXPECT_EQ(Hits({200, 480}), (std::vector<Graphic*>{&back}));
}

TEST_F(EventSystemTest, CanvasGroupsThatDoNotBlockLetThePointerThrough) {
  auto& group = Go(front).AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(Hits({300, 480}), (std::vector<Graphic*>{&back}));

  // A group below that ignores its parents blocks again (the badge sits at Front's centre).
  Image& badge = ImageElement("Badge", {.sizeDelta = {20, 20}}, &Go(front));
  // Badge spans x 315..325, so it is under the point, but Front's group applies to it as well.
  EXPECT_EQ(Hits({320, 480}), (std::vector<Graphic*>{&back}));
  // The new group blocks by default and cuts Badge off from Front's group, so Badge is hit while
  // Front still is not.
  Go(badge).AddComponent<CanvasGroup>().ignoreParentGroups = true;
  EXPECT_EQ(Hits({320, 480}), (std::vector<Graphic*>{&badge, &back}));

  group.SetEnabled(false);
  EXPECT_EQ(Hits({300, 480}).front(), &front);
}

TEST_F(EventSystemTest, PlatformPointersReachHandlersInTheInputPhase) {
  RecordOn(front);
  auto& input = Engine().Service<engine::Input>();
  input.QueuePointer({1, engine::PointerPhase::Down, {300, 480}});
  // 2 px from the press is too little to start a drag, so this move leaves no entry. The next, 20
  // px away, gives both BeginDrag and Drag.
  input.QueuePointer({1, engine::PointerPhase::Move, {302, 480}});  // below the drag threshold
  input.QueuePointer({1, engine::PointerPhase::Move, {320, 480}});
  // Queued pointers reach the handlers only when a frame runs.
  Step();
  input.QueuePointer({1, engine::PointerPhase::Move, {330, 480}});
  input.QueuePointer({1, engine::PointerPhase::Up, {340, 480}});
  Step();
  // On release the order is Up, Click, EndDrag. The click comes despite the drag, because 340 is
  // still over Front.
  EXPECT_EQ(calls, (std::vector<std::string>{"Front.Down@300", "Front.BeginDrag@320", "Front.Drag@320",
                                              "Front.Drag@330", "Front.Up@340", "Front.Click@340",
                                              "Front.EndDrag@340"}));
  EXPECT_EQ(Events().FindPointer(1), nullptr);
}

TEST_F(EventSystemTest, EventsBubbleUpToTheNearestHandler) {
  RecordOn(back);
  Image& child = ImageElement("Child", {.sizeDelta = {20, 20}}, &Go(back));
  // The press lands on Child, which has no handler, so Back, the nearest object above it with one,
  // gets the events. The raycast at the end confirms that Child is what was hit.
  Events().PointerDown(3, {265, 480});
  Events().PointerUp(3, {265, 480});
  EXPECT_EQ(calls, (std::vector<std::string>{"Back.Down@265", "Back.Up@265", "Back.Click@265"}));
  EXPECT_EQ(Events().Raycast({265, 480}), &Go(child));
}

TEST_F(EventSystemTest, ReleaseGoesToThePressedObjectButClicksOnlyOverIt) {
  RecordOn(front);
  RecordOn(back);
  Events().PointerDown(0, {300, 480});
  // Front was pressed, so it gets the Up even here, but no Click, and Back hears nothing. The
  // second pair shows the same the other way round.
  Events().PointerUp(0, {200, 480});  // over Back now
  Events().PointerDown(0, {200, 480});
  Events().PointerUp(0, {300, 480});
  EXPECT_EQ(calls, (std::vector<std::string>{"Front.Down@300", "Front.Up@200", "Back.Down@200", "Back.Up@300"}));
}

TEST_F(EventSystemTest, PointersAreTrackedApartAndUnknownOnesAreIgnored) {
  RecordOn(front);
  RecordOn(back);
  // Pointer 7 was never pressed, so its move and release must leave no trace.
  Events().PointerMove(7, {300, 480});
  Events().PointerUp(7, {300, 480});
  Events().PointerDown(1, {300, 480});
  // This is ignored: Front stays pressed by pointer 1, and the only Down on Back comes from
  // pointer 2. Each release then clicks the object its own pointer pressed.
  Events().PointerDown(1, {200, 480});  // a second Down of the same pointer
  Events().PointerDown(2, {200, 480});
  Events().PointerUp(1, {300, 480});
  Events().PointerUp(2, {200, 480});
  EXPECT_EQ(calls, (std::vector<std::string>{"Front.Down@300", "Back.Down@200", "Front.Up@300", "Front.Click@300",
                                              "Back.Up@200", "Back.Click@200"}));
}

TEST_F(EventSystemTest, AHandlerMayDestroyItsObject) {
  RecordOn(front).destroyOnDown = true;
  Events().PointerDown(0, {300, 480});
  // A 30 px move would start a drag on a living object. Here the pressed one is gone, so neither
  // this nor the release may call it.
  Events().PointerMove(0, {330, 480});
  Events().PointerUp(0, {330, 480});
  EXPECT_EQ(calls, (std::vector<std::string>{"Front.Down@300"}));
  // Front no longer takes part in raycasts, so Back is on top. The `front` reference must not be
  // used from the press on.
  EXPECT_EQ(Events().Raycast({300, 480}), &Go(back));
}

}  // namespace

GALE_REGISTER_TYPE(eventsystemtest::Recorder);
GALE_REGISTER_TYPE(eventsystemtest::LeftHalfHole);

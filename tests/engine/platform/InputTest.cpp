/*
 * Checks how Input turns queued pointer and key events into the state of a frame. Queuing changes
 * nothing visible; Step applies the queue in order, after which the tests read pointers, events,
 * keys and the movement axis. Events and key presses last one frame, while held pointers and keys
 * stay until they are released.
 */
#include "engine/platform/Input.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using engine::Key;
using engine::PointerEvent;
using engine::PointerPhase;

class InputTest : public testing_support::EngineTest {
 protected:
  engine::Input& input = Engine().Service<engine::Input>();
};

TEST_F(InputTest, QueuedPointersArriveInTheNextFrameInOrder) {
  std::vector<PointerEvent> seen;
  input.pointerEvent.Subscribe([&](const PointerEvent& e) { seen.push_back(e); });
  input.QueuePointer({0, PointerPhase::Down, {10, 20}});
  input.QueuePointer({0, PointerPhase::Move, {15, 25}});
  // Subscribers hear nothing while events are being queued; delivery happens inside Step.
  EXPECT_TRUE(seen.empty());
  Step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].phase, PointerPhase::Move);
  ASSERT_EQ(input.Pointers().size(), 1u);
  EXPECT_EQ(input.Pointers()[0].position, glm::vec2(15, 25));
  // A move changes position only; pressPosition keeps the point of the Down, so the two give the
  // distance dragged.
  EXPECT_EQ(input.Pointers()[0].pressPosition, glm::vec2(10, 20));
  EXPECT_EQ(input.FramePointerEvents().size(), 2u);
  Step();
  EXPECT_TRUE(input.FramePointerEvents().empty());  // events last one frame, pointers stay
  EXPECT_NE(input.FindPointer(0), nullptr);
}

// A case lists the events queued within one frame and how many of them must come through.
struct DropCase {
  const char* name;
  std::vector<PointerEvent> events;
  std::size_t delivered;
};

// InputTest is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class InputDrops : public InputTest, public testing::WithParamInterface<DropCase> {};

// The order is kept per pointer id: Down opens a pointer, and Move and Up count only while it is
// open. A second Down on id 3 is dropped, but Downs on ids 1 and 2 both pass.
TEST_P(InputDrops, EventsThatBreakDownMoveUpAreDropped) {
  for (const auto& e : GetParam().events) input.QueuePointer(e);
  Step();
  EXPECT_EQ(input.FramePointerEvents().size(), GetParam().delivered);
}
INSTANTIATE_TEST_SUITE_P(
    Input, InputDrops,
    testing::Values(DropCase{"MoveWithoutDown", {{3, PointerPhase::Move, {}}}, 0},
                    DropCase{"UpWithoutDown", {{3, PointerPhase::Up, {}}}, 0},
                    DropCase{"SecondDown", {{3, PointerPhase::Down, {}}, {3, PointerPhase::Down, {}}}, 1},
                    DropCase{"TwoFingers", {{1, PointerPhase::Down, {}}, {2, PointerPhase::Down, {}}}, 2},
                    DropCase{"DownUpMove", {{1, PointerPhase::Down, {}}, {1, PointerPhase::Up, {}},
                                            {1, PointerPhase::Move, {}}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
  input.QueueKey(Key::W, true);
  Step();
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));
  // A frame with nothing queued ends the press but not the hold.
  Step();
  EXPECT_FALSE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));
  input.QueueKey(Key::W, false);
  Step();
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  EXPECT_FALSE(input.GetKey(Key::W));
}

struct AxisCase {
  std::vector<Key> held;
  glm::vec2 axis;
};

class InputAxis : public InputTest, public testing::WithParamInterface<AxisCase> {};

// Opposite keys cancel, and two keys for the same direction count once, so Down with S gives -1
// and not -2.
TEST_P(InputAxis, ArrowsAndWasdMakeOneVectorNoLongerThanOne) {
  for (Key k : GetParam().held) input.QueueKey(k, true);
  Step();
  EXPECT_NEAR(input.MoveAxis().x, GetParam().axis.x, 1e-6f);
  EXPECT_NEAR(input.MoveAxis().y, GetParam().axis.y, 1e-6f);
}
// Up and right together would be (1, 1), of length √2; scaled to length one, each part is about
// 0.707.
const float kDiagonal = 1.0f / std::sqrt(2.0f);
INSTANTIATE_TEST_SUITE_P(Input, InputAxis,
                         testing::Values(AxisCase{{}, {0, 0}}, AxisCase{{Key::Up}, {0, 1}}, AxisCase{{Key::A}, {-1, 0}},
                                         AxisCase{{Key::W, Key::D}, {kDiagonal, kDiagonal}},
                                         AxisCase{{Key::Left, Key::Right}, {0, 0}},
                                         AxisCase{{Key::Down, Key::S}, {0, -1}}));

TEST_F(InputTest, ReleaseAllLiftsEveryPointerAndKey) {
  input.QueuePointer({0, PointerPhase::Down, {1, 1}});
  input.QueueKey(Key::Left, true);
  Step();
  // Its Down stands before the release in the queue, so the pointer opens and is lifted within the
  // same frame.
  input.QueuePointer({4, PointerPhase::Down, {2, 2}});  // still queued when focus goes
  input.QueueReleaseAll();
  Step();
  EXPECT_TRUE(input.Pointers().empty());
  EXPECT_FALSE(input.GetKey(Key::Left));
  EXPECT_TRUE(input.GetKeyUp(Key::Left));
  int ups = 0;
  for (const auto& e : input.FramePointerEvents()) ups += e.phase == PointerPhase::Up;
  // One Up for pointer 0, held since the frame before, and one for pointer 4. Only Ups are counted
  // because the frame also holds the Down of pointer 4.
  EXPECT_EQ(ups, 2);
}

}  // namespace

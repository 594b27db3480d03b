/*
 * Feeds touches, mouse events and keys, as a web page reports them, through BrowserInput into the
 * engine's Input. BrowserInput converts coordinates and gives touches pointer ids; Input holds
 * what it is sent until Step runs a frame, so the checks of pointers and keys come after a Step.
 * The tests also cover what is dropped, what is left to the page and how both sides start over.
 */
#include "engine/platform/BrowserInput.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using engine::PointerPhase;

// A phone's canvas: 390x844 CSS pixels at a pixel ratio of 3.
class BrowserInputTest : public testing_support::EngineTest {
 protected:
  // The sizes come first because each conversion scales by their ratio: 1170 / 390 and 2532 / 844
  // are both 3.
  BrowserInputTest() { browser.SetSizes({390.0f, 844.0f}, {1170, 2532}); }

  engine::Input& input = Engine().Service<engine::Input>();
  engine::BrowserInput browser;
};

TEST_F(BrowserInputTest, CssPixelsFromTheTopLeftBecomeDrawingPixelsFromTheBottomLeft) {
  struct Case {
    glm::vec2 css;
    glm::vec2 pixels;
  };
  // The y axis flips before scaling: CSS y 44 is 800 above the bottom edge, and 800 * 3 = 2400.
  for (const Case& c : {Case{{0, 0}, {0, 2532}}, Case{{390, 844}, {1170, 0}}, Case{{100, 44}, {300, 2400}}}) {
    EXPECT_EQ(browser.ToPixels(c.css), c.pixels) << c.css.x << "," << c.css.y;
  }
}

TEST_F(BrowserInputTest, TouchesGetPointerIdsFromOneThatLastUntilTheirEnd) {
  // The browser's identifiers are arbitrary numbers; pointer ids follow the order of arrival, so
  // 1234 gets the first and 99 the next.
  browser.Touch(1234, PointerPhase::Down, {10, 10}, input);
  browser.Touch(99, PointerPhase::Down, {20, 20}, input);
  Step();
  ASSERT_EQ(input.Pointers().size(), 2u);
  EXPECT_EQ(input.Pointers()[0].id, engine::Input::kFirstTouchPointerId);
  EXPECT_EQ(input.Pointers()[1].id, engine::Input::kFirstTouchPointerId + 1);
  browser.Touch(1234, PointerPhase::Move, {30, 10}, input);
  // The pointer is gone once the frame that handles its Up has run, which leaves only the second
  // touch.
  browser.Touch(1234, PointerPhase::Up, {30, 10}, input);
  Step();
  ASSERT_EQ(input.Pointers().size(), 1u);
  EXPECT_EQ(input.Pointers()[0].id, engine::Input::kFirstTouchPointerId + 1);
  // The freed id goes to the next new touch; the one still down keeps its own.
  browser.Touch(5, PointerPhase::Down, {40, 40}, input);
  Step();
  ASSERT_NE(input.FindPointer(engine::Input::kFirstTouchPointerId), nullptr);
  // 40 * 3 = 120 across, and 2532 - 120 = 2412 up from the bottom.
  EXPECT_EQ(input.FindPointer(engine::Input::kFirstTouchPointerId)->position, glm::vec2(120, 2412));
}

TEST_F(BrowserInputTest, MovesAndEndsOfTouchesItNeverSawStartAreDropped) {
  browser.Touch(7, PointerPhase::Move, {10, 10}, input);
  browser.Touch(7, PointerPhase::Up, {10, 10}, input);
  Step();
  EXPECT_TRUE(input.FramePointerEvents().empty());
}

// A mouse moves without being pressed, unlike a touch, so moves and releases before a press must
// not become pointer events.
TEST_F(BrowserInputTest, TheMouseCountsOnlyWhileItsButtonIsHeld) {
  browser.Mouse(PointerPhase::Move, {5, 5}, input);
  browser.Mouse(PointerPhase::Up, {5, 5}, input);
  Step();
  EXPECT_TRUE(input.FramePointerEvents().empty());
  browser.Mouse(PointerPhase::Down, {10, 20}, input);
  browser.Mouse(PointerPhase::Down, {11, 20}, input);  // a second press without a release
  browser.Mouse(PointerPhase::Move, {12, 20}, input);
  Step();
  // Only the first press and the move arrive. The move ends at 12 * 3 = 36 and 2532 - 20 * 3 =
  // 2472.
  ASSERT_EQ(input.FramePointerEvents().size(), 2u);
  EXPECT_EQ(input.FramePointerEvents()[0].pointerId, engine::Input::kMousePointerId);
  EXPECT_EQ(input.FramePointerEvents()[1].position, glm::vec2(36, 2472));
}

TEST_F(BrowserInputTest, KeysAreReadByTheirCodesAndRepeatsChangeNothing) {
  struct Case {
    const char* code;
    engine::Key key;
  };
  for (const Case& c : {Case{"ArrowLeft", engine::Key::Left}, Case{"KeyW", engine::Key::W},
                        Case{"Escape", engine::Key::Escape}, Case{"Space", engine::Key::Space},
                        Case{"Tab", engine::Key::Tab}}) {
    // The two flags are down and repeat. A true result says that the game reads this key, whatever
    // the flags are.
    EXPECT_TRUE(browser.KeyEvent(c.code, true, false, input)) << c.code;
    Step();
    EXPECT_TRUE(input.GetKeyDown(c.key)) << c.code;
    EXPECT_TRUE(browser.KeyEvent(c.code, true, true, input));
    Step();
    EXPECT_TRUE(input.GetKey(c.key)) << c.code;
    EXPECT_FALSE(input.GetKeyDown(c.key)) << c.code << ": a repeat is no new press";
    browser.KeyEvent(c.code, false, false, input);
    Step();
    EXPECT_TRUE(input.GetKeyUp(c.key)) << c.code;
  }
}

TEST_F(BrowserInputTest, KeysTheGameDoesNotReadAreLeftToThePage) {
  // Codes match exactly, including case, so arrowleft is refused although ArrowLeft is known; an
  // empty code is refused as well.
  for (const char* code : {"KeyZ", "F5", "", "arrowleft"}) EXPECT_FALSE(browser.KeyEvent(code, true, false, input)) << code;
}

TEST_F(BrowserInputTest, ForgottenTouchesStartAfreshAfterTheReleaseOfAll) {
  browser.Touch(3, PointerPhase::Down, {10, 10}, input);
  browser.Mouse(PointerPhase::Down, {10, 10}, input);
  Step();
  // Two states are cleared here: Input lifts the pointers it holds, and Forget drops what
  // BrowserInput remembers of touches and the mouse.
  input.QueueReleaseAll();
  browser.Forget();
  Step();
  EXPECT_TRUE(input.Pointers().empty());
  // The same browser identifier is a new touch now, and its late move is dropped before that.
  browser.Touch(3, PointerPhase::Move, {20, 20}, input);
  browser.Touch(3, PointerPhase::Down, {20, 20}, input);
  browser.Mouse(PointerPhase::Down, {30, 30}, input);
  Step();
  // One touch and the mouse: the late move added nothing, and both new presses were accepted.
  EXPECT_EQ(input.Pointers().size(), 2u);
}

}  // namespace

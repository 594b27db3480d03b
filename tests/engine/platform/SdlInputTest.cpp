/*
 * Builds SDL events by hand and passes them through SdlInput::Translate, which queues pointers and
 * keys on the engine's Input and returns window events as signals. Pointer and key results are
 * read after a Step; signals are read straight from the return value. Window size and pixel size
 * differ by a factor of two, so a missed scaling shows up in the positions.
 */
#include "engine/platform/SdlInput.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using engine::PointerPhase;

class SdlInputTest : public testing_support::EngineTest {
 protected:
  SdlInputTest() { sdl.SetSizes({400, 300}, {800, 600}); }  // a high-DPI window

  engine::WindowSignal Feed(const SDL_Event& e) { return sdl.Translate(e, input); }
  // Fills the button member of the SDL_Event union, so it suits only button events; the motion
  // test fills its own member. The zeroed event leaves the other fields at 0.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // SDL gives finger positions as fractions of the window from the top left, not as window units
  // like the mouse.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  engine::Input& input = Engine().Service<engine::Input>();
  engine::SdlInput sdl;
};

TEST_F(SdlInputTest, TheMouseIsPointerZeroInPixelsFromTheBottomLeft) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  Step();
  const engine::Pointer* p = input.FindPointer(engine::Input::kMousePointerId);
  ASSERT_NE(p, nullptr);
  // 100 * 2 = 200 across, and (300 - 50) * 2 = 500 up from the bottom.
  EXPECT_EQ(p->position, glm::vec2(200, 500));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 50));
  Step();
  EXPECT_EQ(input.FindPointer(0), nullptr);
}

TEST_F(SdlInputTest, MotionCountsOnlyWhileTheButtonIsDown) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 10;
  move.motion.y = 10;
  Feed(move);
  Step();
  EXPECT_TRUE(input.FramePointerEvents().empty());
}

TEST_F(SdlInputTest, FingersGetTheirOwnIdsAndTheirMouseEchoesAreIgnored) {
  Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  Feed(Finger(SDL_FINGERDOWN, 12, 0.75f, 0.0f));
  // SDL marks the mouse events it makes from touches with this id. Taking the event would add a
  // third pointer and break the count below.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 150, SDL_TOUCH_MOUSEID));
  Step();
  ASSERT_EQ(input.Pointers().size(), 2u);
  EXPECT_EQ(input.Pointers()[0].id, 1);
  // A quarter of 800 is 200, and half of 600 is 300; in the second finger, y = 0 is the top edge
  // and becomes 600.
  EXPECT_EQ(input.Pointers()[0].position, glm::vec2(200, 300));
  EXPECT_EQ(input.Pointers()[1].id, 2);
  EXPECT_EQ(input.Pointers()[1].position, glm::vec2(600, 600));
  Feed(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
  // The Up is still queued at this point, yet id 1 can be given out again: Input handles the Up
  // first and then the new Down.
  Feed(Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f));  // takes the freed id
  Step();
  ASSERT_NE(input.FindPointer(1), nullptr);
  EXPECT_EQ(input.FindPointer(1)->position, glm::vec2(400, 300));
}

struct KeyCase {
  SDL_Keycode code;
  engine::Key key;
};

class SdlKeys : public SdlInputTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(SdlKeys, MapToTheEnginesKeys) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  // Only the keycode is set and the scancode stays 0, so the mapping has to go by keycode.
  e.key.keysym.sym = GetParam().code;
  Feed(e);
  Step();
  EXPECT_TRUE(input.GetKeyDown(GetParam().key));
}
INSTANTIATE_TEST_SUITE_P(SdlInput, SdlKeys,
                         testing::Values(KeyCase{SDLK_LEFT, engine::Key::Left}, KeyCase{SDLK_d, engine::Key::D},
                                         KeyCase{SDLK_ESCAPE, engine::Key::Escape},
                                         KeyCase{SDLK_UP, engine::Key::Up}, KeyCase{SDLK_s, engine::Key::S}));

TEST_F(SdlInputTest, KeyRepeatsAreNotNewPresses) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  Feed(e);
  Step();
  // The same key-down event again, now marked as SDL marks the repeats of a held key.
  e.key.repeat = 1;
  Feed(e);
  Step();
  EXPECT_FALSE(input.GetKeyDown(engine::Key::A));
  EXPECT_TRUE(input.GetKey(engine::Key::A));
}

TEST_F(SdlInputTest, WindowEventsBecomeSignals) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(Feed(e), engine::WindowSignal::FocusLost);
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_EQ(Feed(e), engine::WindowSignal::Quit);
  // Closing the window and quitting the application arrive as different event types but must give
  // the same signal.
  e.type = SDL_QUIT;
  EXPECT_EQ(Feed(e), engine::WindowSignal::Quit);
}

}  // namespace

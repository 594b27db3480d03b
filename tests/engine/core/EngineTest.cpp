/*
 * Checks that an Engine can be reached through Get only during its own lifetime, and that
 * constructing a second one throws and leaves the first in place.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineTest, OneRunsAtATimeAndAskingForItWhenNoneRunsIsAMisuse) {
  EXPECT_FALSE(engine::Engine::Exists());
  EXPECT_THROW(engine::Engine::Get(), engine::EngineLifetimeException);
  {
    engine::Engine running;
    EXPECT_EQ(&engine::Engine::Get(), &running);
    EXPECT_THROW(engine::Engine second, engine::EngineLifetimeException);
    EXPECT_EQ(&engine::Engine::Get(), &running) << "the refused one did not replace it";
  }
  EXPECT_THROW(engine::Engine::Get(), engine::EngineLifetimeException);
}

}  // namespace

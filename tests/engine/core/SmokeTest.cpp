/*
 * Checks that an object made on a bare engine starts active.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Smoke, Builds) { engine::Engine e; auto& go = engine::GameObject::Create("a"); EXPECT_TRUE(go.ActiveInHierarchy()); }

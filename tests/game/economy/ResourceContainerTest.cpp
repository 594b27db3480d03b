/*
 * Exercises the key-to-value store by itself, with no scene or save behind it. Values and
 * listeners sit in two separate maps under the same keys, so either can exist, or be cleared,
 * without the other.
 */
#include "game/economy/ResourceContainer.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

using Container = ResourceContainer<int>;

TEST(ResourceContainerTest, AMissingKeyReadsZeroWithoutCreatingItOrFailsNamingResNameWhenAskedTo) {
  Container c;
  EXPECT_EQ(c.Get("Gold"), 0);
  EXPECT_FALSE(c.HasValue("Gold"));
  EXPECT_TRUE(c.values.empty());

  c.isReturnsDefaultForUndef = false;
  try {
    c.Get("Gold");
    FAIL() << "expected ArgumentOutOfRangeException";
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "resName");
  }
  c.Set("Gold", 4);
  EXPECT_EQ(c.Get("Gold"), 4);
}

TEST(ResourceContainerTest, EveryWriteCallsTheKeysListenersEvenWithTheSameValue) {
  Container c;
  std::vector<int> heard;
  c.OnValueChanged["Gold"] = Container::Listener::Lambda([&](int v) { heard.push_back(v); });
  c.Set("Gold", 5);
  c.Set("Gold", 5);
  c.Set("Wood", 9);
  EXPECT_THAT(heard, ElementsAre(5, 5));
  EXPECT_EQ(c.values.size(), 2u);
}

TEST(ResourceContainerTest, AListenerMayChangeTheListenersWhileItRuns) {
  Container c;
  int later = 0;
  // The listener adds 16 entries to the map it was called from and then replaces its own, so the
  // running call must not depend on that entry staying in place. The second Gold write meets an
  // empty listener, and Key3 calls its new one once, which leaves later at 1.
  c.OnValueChanged["Gold"] = Container::Listener::Lambda([&](int) {
    for (int i = 0; i < 16; ++i) c.OnValueChanged["Key" + std::to_string(i)] = Container::Listener::Lambda([&](int) { ++later; });
    c.OnValueChanged["Gold"] = Container::Listener();
  });
  c.Set("Gold", 1);
  c.Set("Gold", 2);
  c.Set("Key3", 1);
  EXPECT_EQ(later, 1);
}

TEST(ResourceContainerTest, ClearingDropsValuesListenersOrBoth) {
  const struct {
    const char* name;
    // A pointer to member lets one loop run the three methods, each on a new store.
    void (Container::*clear)();
    bool valuesLeft;
    bool listenersLeft;
  } cases[] = {{"Clear", &Container::Clear, false, false},
               {"ClearVaues", &Container::ClearVaues, false, true},
               {"ClearCallbacks", &Container::ClearCallbacks, true, false}};
  for (const auto& c : cases) {
    Container store;
    store.OnValueChanged["Gold"] = Container::Listener::Lambda([](int) {});
    store.Set("Gold", 3);
    (store.*c.clear)();
    EXPECT_EQ(store.HasValue("Gold"), c.valuesLeft) << c.name;
    EXPECT_EQ(store.OnValueChanged.contains("Gold"), c.listenersLeft) << c.name;
  }
}

}  // namespace

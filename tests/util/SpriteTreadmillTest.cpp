// SpriteTreadmill: items move along local z by scaled time and jump back by the loop's
// length once past the end, so a row of back-to-back items scrolls without a gap.
#include "util/SpriteTreadmill.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;

class SpriteTreadmillTest : public testing_support::EngineTest {
 protected:
  ~SpriteTreadmillTest() override { engine::Time::SetTimeScale(1.0f); }

  Transform& Item(float z) {
    Transform& t = GameObject::Create("Item").GetTransform();
    t.SetParent(&row.GetTransform(), false);
    t.SetLocalPosition({0.5f, 0.25f, z});
    treadmill.trs.push_back(&t);
    return t;
  }
  void Frame(float seconds) { Engine().Step(seconds); }

  GameObject& row = GameObject::Create("Row");
  SpriteTreadmill& treadmill = row.AddComponent<SpriteTreadmill>();
};

TEST_F(SpriteTreadmillTest, ItemsPastTheEndJumpBackByTheLoopLength) {
  treadmill.speed = 2.0f;
  treadmill.lengthItem = 1.0f;
  treadmill.lengthTotal = 3.0f;
  const struct {
    float start, after;
  } cases[] = {{0.9f, 1.1f},     // the limit is 2, not 3: still in the loop
               {1.85f, -0.95f},  // 2.05 is past it
               {-1.0f, -0.8f}};
  std::vector<Transform*> items;
  for (const auto& c : cases) items.push_back(&Item(c.start));
  Frame(0.1f);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_NEAR(items[i]->LocalPosition().z, cases[i].after, 1e-5f) << "started at " << cases[i].start;
    EXPECT_EQ(items[i]->LocalPosition().x, 0.5f);
    EXPECT_EQ(items[i]->LocalPosition().y, 0.25f);
  }
}

TEST_F(SpriteTreadmillTest, ABackToBackRowKeepsItsSpacingForever) {
  treadmill.speed = 3.0f;
  treadmill.lengthItem = 2.0f;
  treadmill.lengthTotal = 6.0f;
  Transform& a = Item(0.0f);
  Transform& b = Item(2.0f);
  Transform& c = Item(4.0f);
  for (int frame = 0; frame < 50; ++frame) {
    Frame(0.05f);
    for (const Transform* t : {&a, &b, &c}) {
      EXPECT_LE(t->LocalPosition().z, 4.0f + 1e-4f);
      EXPECT_GT(t->LocalPosition().z, -2.0f);
    }
  }
  // 7.5 m travelled: every item is 1.5 m further round the 6 m loop.
  EXPECT_NEAR(a.LocalPosition().z, 1.5f, 1e-3f);
  EXPECT_NEAR(b.LocalPosition().z, 3.5f, 1e-3f);
  EXPECT_NEAR(c.LocalPosition().z, -0.5f, 1e-3f);
}

TEST_F(SpriteTreadmillTest, ScrollsByScaledTimeAndSkipsDestroyedItems) {
  treadmill.speed = 1.0f;
  treadmill.lengthTotal = 10.0f;
  Transform& gone = Item(0.0f);
  Transform& kept = Item(0.0f);
  engine::DestroyImmediate(gone.GetGameObject());
  engine::Time::SetTimeScale(0.5f);
  Frame(0.1f);
  EXPECT_NEAR(kept.LocalPosition().z, 0.05f, 1e-6f);
  engine::Time::SetTimeScale(0.0f);
  Frame(0.1f);
  EXPECT_NEAR(kept.LocalPosition().z, 0.05f, 1e-6f);
}

}  // namespace

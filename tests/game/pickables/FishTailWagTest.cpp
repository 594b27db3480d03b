// The tail: it swings to both sides within its amplitude while the fish swims, quicker
// when the fish is faster, and stays where it was once the fish is caught.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "game/pickables/FishFixture.h"
#include "game/pickables/FishTailWag.h"

namespace {

using fishtest::FishLook;
using fishtest::FishTest;

class FishTailWagTest : public FishTest {
 protected:
  struct Swing {
    float lowest = 0.0f;
    float highest = 0.0f;
    int crossings = 0;  // passes through the middle
  };
  FishTailWag& AddTail(Fish& fish) {
    auto& tail = engine::GameObject::Create("Tail");
    tail.GetTransform().SetParent(&fish.GetTransform(), false);
    auto& wag = fish.GetGameObject().AddComponent<FishTailWag>();
    wag._fish = &fish;
    wag.tail = &tail.GetTransform();
    wag.amplitude = 20.0f;
    wag.wagsPerMetre = 1.0f;
    wag.minWagsPerSecond = 0.5f;
    return wag;
  }
  // The tail's yaw (degrees, -180..180) over the frames.
  Swing Watch(const FishTailWag& wag, int frames) {
    Swing s;
    float last = 0.0f;
    for (int i = 0; i < frames; ++i) {
      Step();
      float yaw = engine::QuatToEuler(wag.tail->LocalRotation()).y;
      if (yaw > 180.0f) yaw -= 360.0f;
      s.lowest = std::min(s.lowest, yaw);
      s.highest = std::max(s.highest, yaw);
      if (i > 0 && (yaw > 0.0f) != (last > 0.0f)) ++s.crossings;
      last = yaw;
    }
    return s;
  }
};

TEST_F(FishTailWagTest, TheTailSwingsWithinItsAmplitudeQuickerForAFasterFish) {
  struct Case {
    float speed;          // m/s
    int crossingsPerTwoSeconds;  // two per wag
  };
  for (const Case c : {Case{0.0f, 2}, Case{2.0f, 8}, Case{4.0f, 16}}) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    Fish& fish = BuildFish({0, 0, 0}, {.speed = c.speed});
    FishTailWag& wag = AddTail(fish);
    fish.GetGameObject().SetActive(true);
    const Swing s = Watch(wag, 120);
    EXPECT_NEAR(s.highest, 20.0f, 0.5f);
    EXPECT_NEAR(s.lowest, -20.0f, 0.5f);
    EXPECT_NEAR(s.crossings, std::max(c.crossingsPerTwoSeconds, 2), 1);
    engine::DestroyImmediate(fish.GetGameObject());
  }
}

TEST_F(FishTailWagTest, ACaughtFishsTailStaysStill) {
  Fish& fish = BuildFish({0, 0, 0}, {.speed = 2.0f, .mass = 100.0f});
  FishTailWag& wag = AddTail(fish);
  fish.GetGameObject().SetActive(true);
  Step(7);
  fish.Pickable()->Pick();
  const glm::quat held = wag.tail->LocalRotation();
  Step(30);
  EXPECT_EQ(wag.tail->LocalRotation(), held);
}

}  // namespace

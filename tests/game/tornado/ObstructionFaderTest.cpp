// ObstructionFader: a palm between the camera and the tornado fades over a short time and
// comes back once the tornado has moved out from behind it; what stands beside the line,
// the tornado's own parts and the ground under it stay as they are.
#include "game/tornado/ObstructionFader.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/tornado/Hurricane.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class ObstructionFaderTest : public testing_support::EngineTest {
 protected:
  ObstructionFaderTest() {
    GameObject& camera = GameObject::Create("Camera");
    camera.GetTransform().SetPosition({0, 12, -12});
    camera.AddComponent<engine::Camera>();
    tornado.GetTransform().SetPosition({0, 0, 0});
    funnel.GetTransform().SetParent(&tornado.GetTransform(), false);
    funnel.GetTransform().SetLocalPosition({0, 1.5f, 0});
  }

  engine::MeshRenderer& Prop(const char* name, glm::vec3 at, glm::vec3 size, int layer = 0) {
    GameObject& go = GameObject::Create(name);
    go.SetLayer(layer);
    go.GetTransform().SetPosition(at);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.size = size;
    return r;
  }

  GameObject& tornado = [] () -> GameObject& {
    GameObject& go = GameObject::Create("Tornado");
    go.AddComponent<Hurricane>();
    return go;
  }();
  engine::MeshRenderer& funnel = Prop("Funnel", {0, 0, 0}, {1, 3, 1});
  // Halfway along the line from the camera to the funnel's middle.
  engine::MeshRenderer& palm = Prop("Palm", {0, 6.5f, -6}, {1.5f, 3, 1.5f});
  engine::MeshRenderer& beside = Prop("House", {8, 2, -4}, {3, 3, 3});
  engine::MeshRenderer& ground = Prop("Ground", {0, -0.5f, 0}, {40, 1, 40});
  engine::MeshRenderer& marker = Prop("Marker", {0, 7, -7}, {1, 1, 1}, 5);
  ObstructionFader& fader = GameObject::Create("Fader").AddComponent<ObstructionFader>();
};

TEST_F(ObstructionFaderTest, APalmInTheWayFadesAndComesBackWhenTheTornadoLeaves) {
  Step(4);
  EXPECT_LT(palm.Fade(), 1.0f) << "fading has begun";
  EXPECT_GT(palm.Fade(), fader._fadedAlpha) << "but not at once";
  Step(20);
  EXPECT_FLOAT_EQ(palm.Fade(), fader._fadedAlpha);
  for (const engine::MeshRenderer* clear : {&beside, &ground, &funnel, &marker})
    EXPECT_FLOAT_EQ(clear->Fade(), 1.0f) << clear->GetGameObject().Name() << " is not in the way";
  EXPECT_EQ(fader.FadedCount(), 1u);

  tornado.GetTransform().SetPosition({-12, 0, 4});
  Step(4);
  EXPECT_GT(palm.Fade(), fader._fadedAlpha) << "coming back";
  EXPECT_LT(palm.Fade(), 1.0f) << "but not at once";
  Step(20);
  EXPECT_FLOAT_EQ(palm.Fade(), 1.0f);
  EXPECT_EQ(fader.FadedCount(), 0u);
}

TEST_F(ObstructionFaderTest, WhatIsFadedIsRestoredWhenTheFaderStopsOrTheTornadoGoes) {
  Step(30);
  ASSERT_LT(palm.Fade(), 1.0f);
  fader.SetEnabled(false);
  Step();
  EXPECT_FLOAT_EQ(palm.Fade(), 1.0f) << "switched off, it leaves nothing faded";
  fader.SetEnabled(true);
  Step(30);
  ASSERT_LT(palm.Fade(), 1.0f);
  Engine().Destroy(tornado);
  Step(30);
  EXPECT_FLOAT_EQ(palm.Fade(), 1.0f) << "no tornado, nothing to keep in sight";
  // The next level's tornado is found in its turn.
  GameObject::Create("Next Tornado").AddComponent<Hurricane>();
  Step(30);
  EXPECT_FLOAT_EQ(palm.Fade(), fader._fadedAlpha);
  Engine().Destroy(palm.GetGameObject());
  Step(2);  // gone at the end of the first
  EXPECT_EQ(fader.FadedCount(), 0u) << "a destroyed renderer is let go";
}

TEST(ObstructionFaderLine, CrossesABoxOnlyWithinItsEnds) {
  const engine::Bounds box({0, 0, 0}, {2, 2, 2});
  const struct {
    glm::vec3 from, to;
    float clearance;
    bool crosses;
  } cases[] = {
      {{-5, 0, 0}, {5, 0, 0}, 0.0f, true},     // straight through
      {{-5, 2, 0}, {5, 2, 0}, 0.0f, false},    // above it
      {{-5, 2, 0}, {5, 2, 0}, 1.5f, true},     // above it, within the clearance
      {{-5, 0, 0}, {-3, 0, 0}, 0.0f, false},   // ends before it
      {{0, 0, 0}, {0, 0, 0}, 0.0f, true},      // a point inside
      {{3, 3, 0}, {3, -3, 0}, 0.0f, false},    // parallel to a face, beside it
  };
  for (const auto& c : cases)
    EXPECT_EQ(ObstructionFader::LineCrosses(c.from, c.to, c.clearance, box), c.crosses)
        << c.from.x << "," << c.from.y << " → " << c.to.x << "," << c.to.y;
}

}  // namespace

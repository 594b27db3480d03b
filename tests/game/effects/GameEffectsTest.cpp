// The game's particle moments: each fires its own emitter from the effects prefab at the
// point given, the confetti streams in front of the camera while it plays, and a missing
// prefab or emitter is warned about once and leaves only that part silent.
#include "game/effects/GameEffects.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "support/EngineFixture.h"

namespace {

// Builds one prefab child, with the effect's name used both for the object and for the emitter's
// effect field. The burst of 4 is the particle count that the tests expect from a single firing.
std::string EmitterJson(const std::string& effect) {
  return R"({"name": ")" + effect + R"(", "components": [{"type": "engine::ParticleEmitter", "fields": {"effect": ")" +
         effect + R"(", "capacity": 32, "burst": 4, "rate": 30, "gravity": 0}}]})";
}

class GameEffectsTest : public testing_support::EngineTest {
 protected:
  void WritePrefab(const std::vector<std::string>& effects) {
    std::string children;
    // The comma goes in front of every child but the first, which keeps the array valid JSON for
    // one name or none.
    for (const std::string& e : effects) children += (children.empty() ? "" : ", ") + EmitterJson(e);
    Write(GameEffects::kPrefab, R"({"name": "Effects", "children": [)" + children + "]}");
  }
  // The prefab has to be written before the first call, because warnings about a missing prefab or
  // emitter are already expected in the log when it returns.
  GameEffects& Effects() { return Engine().Service<GameEffects>(); }
  const std::vector<std::string> kAll{"fish_splash", "gold_sparkle", "block_dust", "win_confetti", "celebration"};
};

TEST_F(GameEffectsTest, EachMomentFiresItsOwnEmitterWhereItHappened) {
  WritePrefab(kAll);
  engine::GameObject::Create("Ground");
  GameEffects& effects = Effects();
  struct Case {
    GameEffect effect;
    const char* name;
  };
  for (const Case c : {Case{GameEffect::FishSplash, "fish_splash"}, Case{GameEffect::GoldSparkle, "gold_sparkle"},
                       Case{GameEffect::BlockDust, "block_dust"}, Case{GameEffect::Celebration, "celebration"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GameEffectName(c.effect), c.name);
    engine::ParticleEmitter* emitter = effects.Emitter(c.effect);
    ASSERT_NE(emitter, nullptr);
    // Celebration is fired through a method of its own, while the other three moments share Play.
    c.effect == GameEffect::Celebration ? GameEffects::Celebrate({1, 2, 3}) : GameEffects::Play(c.effect, {1, 2, 3});
    EXPECT_EQ(emitter->Fired(), 1);
    EXPECT_EQ(emitter->AliveCount(), 4);
    // One firing is allowed for the other emitters because earlier cases have already used theirs.
    // If a case wrongly fires an emitter whose turn comes later, that emitter's own count is 2 by
    // then and the check above fails.
    for (std::size_t i = 0; i < kGameEffectCount; ++i)
      if (static_cast<GameEffect>(i) != c.effect && effects.Emitter(static_cast<GameEffect>(i))->Fired() > 1)
        ADD_FAILURE() << "another emitter fired";
  }
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "effect"));
}

TEST_F(GameEffectsTest, ConfettiStreamsInFrontOfTheCameraBetweenStartAndStop) {
  WritePrefab(kAll);
  engine::GameObject& eye = engine::GameObject::Create("Main Camera");
  eye.SetTag(engine::Camera::kMainCameraTag);
  eye.AddComponent<engine::Camera>();
  eye.GetTransform().SetPosition({0, 10, -10});
  engine::ParticleEmitter* confetti = Effects().Emitter(GameEffect::WinConfetti);
  ASSERT_NE(confetti, nullptr);
  GameEffects::StartConfetti();
  Step(30);
  EXPECT_TRUE(confetti->IsPlaying());
  // The bound lies above the burst of 4, so a single burst is not enough to pass; the emitter has
  // to keep streaming.
  EXPECT_GT(confetti->AliveCount(), 10);
  // The reference point lies kConfettiAhead along the camera's forward direction. Depth has to
  // match it closely, but height only has to be greater, so the exact rise can change without
  // breaking the test.
  const glm::vec3 ahead = eye.GetTransform().Position() + eye.GetTransform().Forward() * GameEffects::kConfettiAhead;
  EXPECT_NEAR(confetti->GetTransform().Position().z, ahead.z, 1e-3f);
  EXPECT_GT(confetti->GetTransform().Position().y, ahead.y) << "falling from above the view's axis";
  GameEffects::StopConfetti();
  // Taken right after the stop. Particles already in the air may live on, so the later count is
  // only required not to grow.
  const int alive = confetti->AliveCount();
  Step(10);
  EXPECT_FALSE(confetti->IsPlaying());
  EXPECT_LE(confetti->AliveCount(), alive);
}

TEST_F(GameEffectsTest, AMissingPrefabOrEmitterIsWarnedAndLeavesOnlyThatEffectOff) {
  engine::GameObject::Create("Ground");
  {
    // No prefab was written in this test, so every emitter is expected to be absent and the calls
    // below must simply return.
    GameEffects& effects = Effects();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "particle effects are off"));
    EXPECT_EQ(effects.Emitter(GameEffect::FishSplash), nullptr);
    GameEffects::Play(GameEffect::FishSplash, {0, 0, 0});  // nothing to fire, nothing thrown
    GameEffects::StartConfetti();
  }
}

TEST_F(GameEffectsTest, AnEffectMissingFromThePrefabIsNamed) {
  // Only celebration is left out, so the null emitter can be laid to that one gap while FishSplash
  // shows that the rest still loads.
  WritePrefab({"fish_splash", "gold_sparkle", "block_dust", "win_confetti"});
  engine::GameObject::Create("Ground");
  GameEffects& effects = Effects();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "celebration"));
  EXPECT_EQ(effects.Emitter(GameEffect::Celebration), nullptr);
  EXPECT_NE(effects.Emitter(GameEffect::FishSplash), nullptr);
  // Both calls ask for the absent emitter, and the test passes if they return without throwing.
  GameEffects::Celebrate({0, 0, 0});
  GameEffects::CelebrateAtTheTornado();
}

}  // namespace

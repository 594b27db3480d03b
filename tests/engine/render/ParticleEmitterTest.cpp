/*
 * Checks the life of particles from firing to fading, the limits of the pool that holds them, and
 * the count of firings per effect that ends up in the run report. The fixture wakes an emitter
 * with given settings, and tests then fire bursts with Emit or run a stream with Play, step frames
 * and look at the draw items. A particle's position is read from the last column of its model
 * matrix.
 */
#include "engine/render/ParticleEmitter.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/RunReport.h"
#include "engine/render/ParticleCounts.h"
#include "engine/scene/LoadContext.h"
#include "support/EngineFixture.h"

namespace {

using engine::ParticleEmitter;

class ParticleEmitterTest : public testing_support::EngineTest {
 protected:
  // Fields are set before the emitter wakes, as loading does: the pool is sized then.
  ParticleEmitter& Make(int capacity, int burst, glm::vec2 lifetime = {1.0f, 1.0f}) {
    engine::GameObject& go = engine::GameObject::Create("Emitter");
    go.SetActive(false);
    auto& e = go.AddComponent<ParticleEmitter>();
    e.effect = "puff";
    e.capacity = capacity;
    e.burst = burst;
    e.lifetime = lifetime;
    // Gravity is off by default here so that positions stay easy to predict; the test of flight
    // turns it back on.
    e.gravity = 0.0f;
    go.SetActive(true);
    return e;
  }
  static engine::DrawList Draw(ParticleEmitter& e) {
    engine::DrawList out;
    e.CollectDrawItems({}, out);
    return out;
  }
  std::int64_t Counted(const std::string& effect) { return Engine().Service<engine::ParticleCounts>().Fired(effect); }
};

TEST_F(ParticleEmitterTest, ABurstLivesItsLifetimeAndIsCountedOnce) {
  ParticleEmitter& e = Make(32, 10, {0.5f, 0.5f});
  // With no speed the particles stay where they were fired, so their position can be compared
  // exactly.
  e.speed = {0.0f, 0.0f};
  e.Emit({3, 4, 5});
  EXPECT_EQ(e.AliveCount(), 10);
  EXPECT_EQ(e.Fired(), 1);
  EXPECT_EQ(Counted("puff"), 1);
  const std::int64_t first = Engine().Service<engine::ParticleCounts>().FirstFrame("puff");
  EXPECT_EQ(first, engine::Time::FrameCount());
  const engine::DrawList items = Draw(e);
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(glm::vec3(items[0].model[3]), glm::vec3(3, 4, 5)) << "still where it was fired";
  // The life of 0.5 s is 30 frames. The checks are made after 27 and 31 frames, clear of the exact
  // end, where rounding could tip the result either way.
  Step(27);  // 0.45 s
  EXPECT_EQ(e.AliveCount(), 10);
  Step(4);
  EXPECT_EQ(e.AliveCount(), 0);
  EXPECT_TRUE(Draw(e).empty());
}

TEST_F(ParticleEmitterTest, AFullPoolGivesUpItsOldestAndNeverGrows) {
  // Three bursts of 5 make 15 particles for 8 places, all well within their life of 1 s, so only
  // the lack of room removes any. The last burst keeps its 5, and 3 older ones remain.
  ParticleEmitter& e = Make(8, 5);
  e.speed = {0.0f, 0.0f};
  for (int i = 0; i < 3; ++i) {
    e.Emit({static_cast<float>(i), 0, 0});
    Step();
  }
  EXPECT_EQ(e.AliveCount(), 8);
  EXPECT_EQ(e.Capacity(), 8);
  EXPECT_EQ(e.Fired(), 3);
  EXPECT_EQ(Engine().Service<engine::ParticleCounts>().FirstFrame("puff"), engine::Time::FrameCount() - 3)
      << "the first firing's frame, not the last one's";
  // The last burst is whole: what gave way were the oldest.
  int newest = 0;
  // Each burst is fired at its own x, so x = 2 marks the third. The comparison adds 1 for a match
  // and 0 otherwise.
  for (const engine::DrawItem& item : Draw(e)) newest += item.model[3].x == 2.0f;
  EXPECT_EQ(newest, 5);
}

TEST_F(ParticleEmitterTest, AStreamSpawnsAtItsRateInsideItsAreaUntilStopped) {
  // A life of 10 s and room for 512 keep any particle from dying or giving way during the test, so
  // the number alive is the number spawned.
  ParticleEmitter& e = Make(512, 0, {10.0f, 10.0f});
  e.speed = {0.0f, 0.0f};
  e.rate = 30.0f;
  e.area = {4, 0, 2};
  e.GetTransform().SetPosition({10, 5, 0});
  e.Play();
  e.Play();
  EXPECT_EQ(e.Fired(), 1) << "a stream already playing is not started again";
  Step(60);
  // 30 per second over 60 frames of 1/60 s makes 30, give or take one for rounding. The area gives
  // full widths around the emitter, so 4 by 0 by 2 means up to 2 on x, none on y and 1 on z.
  EXPECT_NEAR(e.AliveCount(), 30, 1);
  for (const engine::DrawItem& item : Draw(e)) {
    const glm::vec3 p(item.model[3]);
    EXPECT_LE(std::abs(p.x - 10.0f), 2.0f);
    EXPECT_EQ(p.y, 5.0f);
    EXPECT_LE(std::abs(p.z), 1.0f);
  }
  e.Stop();
  // Stopping ends the spawning only; particles already in the air live on.
  const int alive = e.AliveCount();
  Step(30);
  EXPECT_EQ(e.AliveCount(), alive);
}

TEST_F(ParticleEmitterTest, ParticlesAreDrawnTranslucentAndFadeOverTheirLife) {
  struct Case {
    bool flakes;
    engine::Shading shading;
  };
  for (const Case c : {Case{false, engine::Shading::Sprite}, Case{true, engine::Shading::Unlit}}) {
    SCOPED_TRACE(c.flakes ? "flakes" : "dots");
    ParticleEmitter& e = Make(4, 1, {1.0f, 1.0f});
    e.flakes = c.flakes;
    e.colors = {engine::Color{1, 0, 0, 1}};
    e.Emit({0, 0, 0});
    const engine::DrawItem young = Draw(e).at(0);
    EXPECT_EQ(young.shading, c.shading);
    EXPECT_TRUE(young.Transparent()) << "sorted with the other translucent items";
    EXPECT_FALSE(young.castsShadow);
    // After 45 frames a particle has used three quarters of its life. Its alpha must be under half
    // of what it was, while the red stays at 1: the fade goes through alpha alone.
    Step(45);
    const engine::DrawItem old = Draw(e).at(0);
    EXPECT_LT(old.color.a, young.color.a * 0.5f);
    EXPECT_EQ(old.color.r, 1.0f);
  }
}

TEST_F(ParticleEmitterTest, AnEmitterWithNoneAliveStillNamesWhatItWillDrawForTheRendererToPrepare) {
  for (const bool flakes : {false, true}) {
    ParticleEmitter& e = Make(4, 1);
    e.flakes = flakes;
    EXPECT_TRUE(Draw(e).empty());
    engine::DrawList possible;
    e.CollectPossibleDrawItems({}, possible);
    // The possible item has to match the real one in shading, mesh, sidedness and transparency, or
    // the renderer would prepare something other than what is drawn later.
    ASSERT_EQ(possible.size(), 1u);
    e.Emit({0, 0, 0});
    const engine::DrawItem drawn = Draw(e).at(0);
    EXPECT_EQ(possible[0].shading, drawn.shading);
    EXPECT_EQ(possible[0].mesh, drawn.mesh);
    EXPECT_EQ(possible[0].twoSided, drawn.twoSided);
    EXPECT_EQ(possible[0].Transparent(), drawn.Transparent());
  }
}

TEST_F(ParticleEmitterTest, GravityAndDragBendTheFlight) {
  ParticleEmitter& e = Make(4, 1, {5.0f, 5.0f});
  e.speed = {2.0f, 2.0f};
  e.direction = {1, 0, 0};
  e.spread = 0.0f;
  e.gravity = 10.0f;
  e.Emit({0, 0, 0});
  // Half a second at speed 2 gives x = 1. The fall is about 0.5 x 10 x 0.25 = 1.25, so y must be
  // below -1.
  Step(30);
  const glm::vec3 p(Draw(e).at(0).model[3]);
  EXPECT_NEAR(p.x, 1.0f, 0.05f);
  EXPECT_LT(p.y, -1.0f) << "falls under gravity";
}

TEST_F(ParticleEmitterTest, SwitchingOffClearsThePoolAndStopsTheStream) {
  ParticleEmitter& e = Make(16, 6);
  e.rate = 10.0f;
  e.Emit({0, 0, 0});
  e.Play();
  e.GetGameObject().SetActive(false);
  EXPECT_EQ(e.AliveCount(), 0);
  EXPECT_FALSE(e.IsPlaying());
  e.GetGameObject().SetActive(true);
  // Waking again does not take up the old stream: at 10 per second, half a second would have
  // brought about 5 particles.
  Step(30);
  EXPECT_EQ(e.AliveCount(), 0);
}

TEST_F(ParticleEmitterTest, EveryEffectIsInTheReportFromWhenItsEmitterWakesEvenUnfired) {
  Make(4, 1).effect = "puff";
  ParticleEmitter& other = Make(4, 1);
  other.effect = "spark";
  other.Emit({0, 0, 0});  // counted under the name it has when fired
  engine::GameObject& late = engine::GameObject::Create("Late");
  late.SetActive(false);
  late.AddComponent<ParticleEmitter>().effect = "unfired";
  // This emitter wakes under its own name and never fires, so it can only reach the report, with a
  // count of 0, through the waking itself.
  late.SetActive(true);
  nlohmann::json report;
  engine::RunReport::Fill(report);
  EXPECT_EQ(report["effects"], (nlohmann::json{{"puff", 0}, {"spark", 1}, {"unfired", 0}}));
}

TEST_F(ParticleEmitterTest, AuthoredCountsBeyondTheBoundAreRefusedAtLoad) {
  for (const std::string field : {"capacity", "burst"}) {
    SCOPED_TRACE(field);
    const std::string path = Write("bad_" + field + ".prefab.json",
                                   R"({"name": "Fx", "components": [{"type": "engine::ParticleEmitter", "fields": {")" +
                                       field + R"(": 5000}}]})");
    try {
      Engine().Service<engine::AssetDatabase>().LoadPrefab(path);
      // Reached only when the load did not throw, which is the failure this test looks for.
      ADD_FAILURE() << "loaded";
    } catch (const engine::LoadException& e) {
      // The message has to name both the field and the file, as an author needs both to find the
      // bad value.
      EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

}  // namespace

// The engine's own services exist from the moment the engine does, whoever asks first, and a
// service of the game, made later, goes away while they are all still there.
#include "engine/audio/Mixer.h"
#include "engine/platform/EngineServices.h"

#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/di/SceneContexts.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderService.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DelayedCalls.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiRenderer.h"

namespace {

// What each engine service looks like from outside: whether a fresh engine has it.
template <class... S>
std::vector<bool> Present(const engine::Engine& e) {
  return {(e.FindService<S>() != nullptr)...};
}

bool s_assetsLeftAtTeardown = false;

class LateGameService final : public engine::EngineService {
 public:
  ~LateGameService() override {
    s_assetsLeftAtTeardown = engine::Engine::Get().FindService<engine::AssetDatabase>() != nullptr &&
                             engine::Engine::Get().FindService<engine::PhysicsWorld>() != nullptr;
  }
};

TEST(EngineServicesTest, ANewEngineHoldsEveryEngineServiceBeforeAnythingAsksForOne) {
  const engine::Engine e;
  const std::vector<bool> present =
      Present<engine::AssetDatabase, engine::SceneContexts, engine::ui::FontLibrary, engine::Haptics, engine::Input,
              engine::ui::EventSystem, engine::PhysicsWorld, engine::RoutineRunner, engine::DelayedCalls,
              engine::TweenManager, engine::NavMeshWorld, engine::RenderService, engine::ui::UiRenderer,
              engine::RenderPipeline, engine::audio::Mixer, engine::SceneManager>(e);
  EXPECT_EQ(present, std::vector<bool>(present.size(), true));
  EXPECT_EQ(e.FindService<LateGameService>(), nullptr) << "only the engine's own are made up front";
}

TEST(EngineServicesTest, AServiceMadeLaterGoesFirstAtTeardownWhileTheEnginesOwnAreStillThere) {
  s_assetsLeftAtTeardown = false;
  {
    engine::Engine e;
    e.Service<LateGameService>();
  }
  EXPECT_TRUE(s_assetsLeftAtTeardown);
}

}  // namespace

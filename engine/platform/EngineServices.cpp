#include "engine/platform/EngineServices.h"

#include "engine/audio/Mixer.h"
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

namespace engine {

namespace {

template <class... Services>
struct ServiceList {
  static void CreateAll(Engine& engine) { (engine.Service<Services>(), ...); }
};

// The frame order. Within a phase, services run in this order; at teardown the reverse.
using Listed = ServiceList<
    // joined by no phase; every other service reads them
    AssetDatabase, SceneContexts, ui::FontLibrary, Haptics,
    // input: the platform's events first, then the UI that reads them
    Input, ui::EventSystem,
    // physics: moved colliders, contacts and trigger callbacks (after the scenes name their layers)
    PhysicsWorld,
    // after Update: routines, then delayed calls
    RoutineRunner, DelayedCalls,
    // tweens, then the agents that walk to where the tweened and updated objects now are
    TweenManager, NavMeshWorld,
    // render: what draws the world and the UI, then the pipeline that calls them
    RenderService, ui::UiRenderer, RenderPipeline,
    // end of frame: the silent mixer's voices run on by the frame's time, then finished scene loads
    audio::Mixer, SceneManager>;

}  // namespace

void CreateEngineServices(Engine& engine) { Listed::CreateAll(engine); }

}  // namespace engine

// The start window's start button: a tap starts the tornado through the level's start-up.
// Authored next to a Button in the start window's template; a window template cannot
// point into the level scene, so the container injects the level's GameStartup.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/progression/GameStartup.h"

class StartGameBtn : public engine::Component {
 public:
  engine::Ref<GameStartup> _gameStartup;  // injected

  void OnClick();

  void Start() override;

  static void Describe(engine::TypeInfo<StartGameBtn>& t) {
    t.Base<engine::Component>();
    t.Inject("_gameStartup", &StartGameBtn::_gameStartup);
    t.Method<&StartGameBtn::OnClick>("OnClick");
  }
};

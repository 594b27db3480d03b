/*
 * Loads one prefab of particle emitters, keeps it across scene loads and plays bursts and confetti
 * from it. The static calls go through Find, which gives null without an engine, a service or a
 * loaded prefab, so callers need no check of their own. EnsureEmitters loads the prefab and files
 * its emitters by effect; while no scene is active it puts the attempt off, and the next Find
 * tries again. OnAfterLateUpdate moves running confetti along with the camera.
 */
#include "game/effects/GameEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/LoadContext.h"
#include "game/tornado/Hurricane.h"

namespace {

// In the order of GameEffect, whose value is the index; the strings must match the effect names
// set on the prefab's emitters.
constexpr std::array<std::string_view, kGameEffectCount> kNames = {"fish_splash", "gold_sparkle", "block_dust",
                                                                   "win_confetti", "celebration"};

}  // namespace

std::string_view GameEffectName(GameEffect effect) { return kNames[static_cast<std::size_t>(effect)]; }

GameEffects::GameEffects() { EnsureEmitters(); }

GameEffects* GameEffects::Find() {
  if (!engine::Engine::Exists()) return nullptr;
  GameEffects* effects = engine::Engine::Get().FindService<GameEffects>();
  return effects != nullptr && effects->EnsureEmitters() ? effects : nullptr;
}

bool GameEffects::EnsureEmitters() {
  if (tried_) return IsNotNull(root_);
  engine::Engine& engine = engine::Engine::Get();
  // The copy goes to the active scene first and is moved out of it at once.
  if (engine.ActiveScene() == nullptr) return false;
  // Set before loading, so a failed load counts as the attempt: root_ stays null and later calls
  // answer false without reading the prefab again. The return above leaves it unset, so a call
  // made too early does not use the attempt up.
  tried_ = true;
  try {
    const engine::GameObject& prefab = engine.Service<engine::AssetDatabase>().LoadPrefab(kPrefab);
    engine::GameObject& root = engine::Instantiate(prefab);
    engine::DontDestroyOnLoad(root);
    root_ = engine::Ref<engine::GameObject>(root);
  } catch (const engine::LoadException& e) {
    // Without the prefab the game plays on without particles.
    engine::Log::Warning("particle effects are off: {}", e.what());
    return false;
  }
  // If two emitters carry the same name, the later one found takes the slot. An emitter with an
  // unknown name is passed over.
  for (engine::ParticleEmitter* emitter : root_->GetComponentsInChildren<engine::ParticleEmitter>(true))
    for (std::size_t i = 0; i < kGameEffectCount; ++i)
      if (emitter->effect == kNames[i]) emitters_[i] = engine::Ref<engine::ParticleEmitter>(*emitter);
  for (std::size_t i = 0; i < kGameEffectCount; ++i)
    if (IsNull(emitters_[i]))
      engine::Log::Warning("the effects prefab '{}' has no emitter for '{}'; that effect stays off", kPrefab,
                           kNames[i]);
  return true;
}

engine::ParticleEmitter* GameEffects::Emitter(GameEffect effect) const {
  return emitters_[static_cast<std::size_t>(effect)].Get();
}

void GameEffects::Play(GameEffect effect, const glm::vec3& at) {
  if (GameEffects* effects = Find())
    if (engine::ParticleEmitter* emitter = effects->Emitter(effect)) emitter->Emit(at);
}

void GameEffects::Celebrate(const glm::vec3& at) { Play(GameEffect::Celebration, at); }

void GameEffects::CelebrateAtTheTornado() {
  // Spares the search for the tornado when nothing could be shown.
  if (Find() == nullptr) return;
  if (const Hurricane* tornado = engine::FindFirstObjectByType<Hurricane>())
    Celebrate(tornado->GetTransform().Position() + glm::vec3(0.0f, kCelebrationLift, 0.0f));
}

void GameEffects::StartConfetti() {
  if (GameEffects* effects = Find())
    if (engine::ParticleEmitter* emitter = effects->Emitter(GameEffect::WinConfetti)) {
      effects->OnAfterLateUpdate();  // in place before its first flake
      emitter->Play();
    }
}

void GameEffects::StopConfetti() {
  if (GameEffects* effects = Find())
    if (engine::ParticleEmitter* emitter = effects->Emitter(GameEffect::WinConfetti)) emitter->Stop();
}

void GameEffects::OnAfterLateUpdate() {
  engine::ParticleEmitter* confetti = Emitter(GameEffect::WinConfetti);
  const engine::Camera* camera = engine::Camera::Main();
  if (confetti == nullptr || camera == nullptr || !confetti->IsPlaying()) return;
  const engine::Transform& eye = camera->GetTransform();
  // The offsets run along the camera's own axes, so the confetti keeps its place in the view when
  // the camera tilts. For a level camera at height 10 it sits 9 m ahead at height 13.5.
  confetti->GetTransform().SetPosition(eye.Position() + eye.Forward() * kConfettiAhead + eye.Up() * kConfettiAbove);
}

// The game's particle moments: a splash where a fish is caught, a sparkle where gold lands
// on the pile, dust where a block settles in its slot, a burst of streamers over a finished
// building or cleared zone and around the tornado for a bought upgrade, and confetti in
// front of the camera while the win window shows. The emitters come from one prefab, made once and kept
// across level loads, so their pools are sized when the run starts; the same prefab carries
// the fader that keeps the tornado in sight, so every level has it. Made by the app for a
// run; where it was never made (unit tests of other parts) the calls do nothing.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEmitter;
class GameObject;
}  // namespace engine

enum class GameEffect : int { FishSplash, GoldSparkle, BlockDust, WinConfetti, Celebration };
inline constexpr std::size_t kGameEffectCount = 5;

// The emitter's effect name for each, as the report lists them.
std::string_view GameEffectName(GameEffect effect);

class GameEffects final : public engine::EngineService {
 public:
  static constexpr const char* kPrefab = "prefabs/effects/Effects.prefab.json";
  // Where the confetti falls from, in front of the camera: m ahead and m above its axis.
  static constexpr float kConfettiAhead = 9.0f;
  static constexpr float kConfettiAbove = 3.5f;
  static constexpr float kCelebrationLift = 2.5f;  // m above the tornado's foot

  GameEffects();

  // A burst of the effect at a world point, when the service exists.
  static void Play(GameEffect effect, const glm::vec3& at);
  // A burst of streamers over a place that was just finished, or around the tornado.
  static void Celebrate(const glm::vec3& at);
  static void CelebrateAtTheTornado();
  // Confetti keeps falling between these two.
  static void StartConfetti();
  static void StopConfetti();

  engine::ParticleEmitter* Emitter(GameEffect effect) const;

  void OnAfterLateUpdate() override;

 private:
  static GameEffects* Find();
  bool EnsureEmitters();

  std::array<engine::Ref<engine::ParticleEmitter>, kGameEffectCount> emitters_{};
  engine::Ref<engine::GameObject> root_;
  bool tried_ = false;
};

// A pool of short-lived particles drawn as camera-facing dots or flat flakes: bursts fired
// at a world point (Emit) and a steady stream over a box around its own object (Play).
// The pool is sized once, when the emitter wakes; a full pool reuses its oldest particle,
// so a busy scene never allocates per particle. Authored on effect objects; fired by
// whatever the moment belongs to; drawn by the frame renderer in its translucent pass.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/RendererBounds.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class ParticleEmitter final : public Renderer {
 public:
  std::string effect;                     // the name its firings are counted under
  int capacity = 64;                      // particles alive at once, 1–4096
  int burst = 12;                         // particles per Emit
  float rate = 0.0f;                      // particles per second while playing
  glm::vec2 lifetime{0.6f, 1.0f};         // s, shortest and longest
  glm::vec2 speed{1.0f, 3.0f};            // m/s, slowest and fastest start
  glm::vec3 direction{0.0f, 1.0f, 0.0f};  // the mean start direction
  float spread = 0.5f;                    // 0 along direction … 1 any way at all
  float gravity = 9.8f;                   // m/s², pulls down
  float drag = 0.0f;                      // 1/s, speed lost per second
  glm::vec2 size{0.2f, 0.35f};            // m, smallest and largest
  glm::vec3 area{0.0f};                   // m, the box a stream starts in, centred on the object
  bool flakes = false;                    // flat tumbling squares instead of soft dots
  bool fadeOut = true;                    // alpha and size fall to 0 over the life
  std::vector<Color> colors{Color{1.0f, 1.0f, 1.0f, 1.0f}};  // each particle takes one

  // Effects
  // Fires one burst at a world point (a moment: a splash, a sparkle) and counts it.
  void Emit(const glm::vec3& position);
  // Starts or stops the stream over `area`; starting counts as one firing.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }

  // Queries
  int AliveCount() const { return alive_; }
  int Capacity() const { return static_cast<int>(particles_.size()); }
  std::int64_t Fired() const { return fired_; }

  Bounds WorldBounds() const override;
  void CollectDrawItems(const RenderView& view, DrawList& out) override;
  void CollectPossibleDrawItems(const RenderView& view, DrawList& out) override;

  // Lifecycle
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  static void Describe(TypeInfo<ParticleEmitter>& t) {
    t.Base<Renderer>();
    t.Field("effect", &ParticleEmitter::effect);
    t.Field("capacity", &ParticleEmitter::capacity, CountUpTo(kMostParticles));
    t.Field("burst", &ParticleEmitter::burst, CountUpTo(kMostParticles));
    t.Field("rate", &ParticleEmitter::rate, NotNegative());
    t.Field("lifetime", &ParticleEmitter::lifetime, NotNegative());
    t.Field("speed", &ParticleEmitter::speed, NotNegative());
    t.Field("direction", &ParticleEmitter::direction);
    t.Field("spread", &ParticleEmitter::spread, NotNegative());
    t.Field("gravity", &ParticleEmitter::gravity);
    t.Field("drag", &ParticleEmitter::drag, NotNegative());
    t.Field("size", &ParticleEmitter::size, NotNegative());
    t.Field("area", &ParticleEmitter::area, NotNegative());
    t.Field("flakes", &ParticleEmitter::flakes);
    t.Field("fadeOut", &ParticleEmitter::fadeOut);
    t.Field("colors", &ParticleEmitter::colors);
  }

  static constexpr int kMostParticles = 4096;

 private:
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float life = 0.0f;  // 0: free
    float size = 0.0f;
    float spin = 0.0f;   // rad, flakes only
    float turn = 0.0f;   // rad/s
    Color color;
  };

  DrawItem ItemOfItsKind() const;
  void Spawn(const glm::vec3& position);
  Particle& FreeSlot();
  float Between(glm::vec2 range);
  void CountFiring();

  std::vector<Particle> particles_;
  int alive_ = 0;
  int next_ = 0;  // where the search for a free slot starts
  bool playing_ = false;
  float owed_ = 0.0f;  // part of a stream particle carried to the next frame
  std::int64_t fired_ = 0;
  std::minstd_rand random_{1u};  // its own, so effects never shift the game's random draws
};

}  // namespace engine

/*
 * Simulates a fixed pool of particles and produces one quad for each live one. Awake sizes the
 * pool; Emit adds a burst at once, while Play lets Update spawn at a steady rate, and both go
 * through Spawn and FreeSlot. A slot is live while its life is above 0 and alive_ counts the live
 * slots, so code that starts or ends a particle must change both together. CollectDrawItems reads
 * the particles without changing them.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleCounts.h"
#include "engine/render/SpriteRenderer.h"

GALE_REGISTER_TYPE(engine::ParticleEmitter);

namespace engine {
namespace {

// Flakes are drawn unlit and must still go through the translucent pass, which sorts them
// with the dots; just under full alpha puts them there without a visible difference.
constexpr float kMostFlakeAlpha = 0.99f;

// Picks points in a cube and keeps those inside the unit sphere, since keeping the corners would
// favour diagonal directions. About half the tries pass, so sixteen failures in a row are very
// rare and fall back to straight up.
glm::vec3 RandomUnit(std::minstd_rand& random) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  for (int tries = 0; tries < 16; ++tries) {
    const glm::vec3 v(unit(random), unit(random), unit(random));
    const float length = glm::length(v);
    if (length > 1e-3f && length <= 1.0f) return v / length;
  }
  return {0.0f, 1.0f, 0.0f};
}

}  // namespace

void ParticleEmitter::Awake() {
  particles_.assign(static_cast<std::size_t>(std::max(capacity, 1)), Particle{});
  if (colors.empty()) colors.push_back(Color{1.0f, 1.0f, 1.0f, 1.0f});
  // Each emitter draws its own sequence: two emitters of one effect do not move in step.
  random_.seed(static_cast<std::uint32_t>(std::hash<std::string>{}(effect + GetGameObject().Name())) | 1u);
  Engine::Get().Service<ParticleCounts>().Know(effect);
}

void ParticleEmitter::Emit(const glm::vec3& position) {
  // The pool is empty until Awake, so an earlier call does nothing and is not counted.
  if (particles_.empty()) return;
  CountFiring();
  for (int i = 0; i < burst; ++i) Spawn(position);
}

void ParticleEmitter::Play() {
  if (playing_) return;
  playing_ = true;
  owed_ = 0.0f;
  CountFiring();
}

// Particles already spawned live out their time.
void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::CountFiring() {
  ++fired_;
  Engine::Get().Service<ParticleCounts>().Count(effect);
}

float ParticleEmitter::Between(glm::vec2 range) {
  std::uniform_real_distribution<float> share(0.0f, 1.0f);
  return range.x + (range.y - range.x) * share(random_);
}

// Searches from next_ onwards, so slots are reused in turn. The caller must give the slot a
// positive life and raise alive_, as Spawn does.
ParticleEmitter::Particle& ParticleEmitter::FreeSlot() {
  const int n = static_cast<int>(particles_.size());
  int oldest = next_;
  for (int k = 0; k < n; ++k) {
    const int i = (next_ + k) % n;
    Particle& p = particles_[static_cast<std::size_t>(i)];
    if (p.life <= 0.0f) {
      next_ = (i + 1) % n;
      return p;
    }
    const Particle& o = particles_[static_cast<std::size_t>(oldest)];
    // Compares time left, not age: 0.2 s left of 3 goes before 0.5 s left of 1.
    if (p.life - p.age < o.life - o.age) oldest = i;
  }
  // A full pool gives up the particle nearest its end rather than the new one.
  next_ = (oldest + 1) % n;
  --alive_;
  return particles_[static_cast<std::size_t>(oldest)];
}

void ParticleEmitter::Spawn(const glm::vec3& position) {
  Particle& p = FreeSlot();
  const float s = std::clamp(spread, 0.0f, 1.0f);
  const glm::vec3 mean = glm::length(direction) > 1e-5f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
  // A spread of 0 keeps the mean direction and 1 ignores it; in between the two can cancel out,
  // and then the mean is used.
  glm::vec3 dir = mean * (1.0f - s) + RandomUnit(random_) * s;
  dir = glm::length(dir) > 1e-4f ? glm::normalize(dir) : mean;
  p.position = position;
  p.velocity = dir * Between(speed);
  p.age = 0.0f;
  // The floor keeps a zero lifetime from marking the slot free while alive_ counts it.
  p.life = std::max(Between(lifetime), 1e-3f);
  p.size = Between(size);
  p.spin = Between({0.0f, 6.2832f});
  p.turn = Between({-9.0f, 9.0f});
  // Needs at least one colour, or the subtraction would wrap; Awake adds white to an empty list.
  std::uniform_int_distribution<std::size_t> pick(0, colors.size() - 1);
  p.color = colors[pick(random_)];
  ++alive_;
}

void ParticleEmitter::Update() {
  const float dt = Time::DeltaTime();
  if (playing_ && rate > 0.0f) {
    // Fractions carry over between frames: at rate 50 and a step of 0.05 s, 2.5 are owed, two
    // spawn and 0.5 waits.
    owed_ += rate * dt;
    const glm::vec3 centre = GetTransform().Position();
    std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
    for (; owed_ >= 1.0f; owed_ -= 1.0f)
      Spawn(centre + glm::vec3(unit(random_), unit(random_), unit(random_)) * area);
  }
  if (alive_ == 0) return;
  // Without the floor at 0, strong drag over a long frame would reverse the velocity; drag 2 over
  // 0.1 s keeps 0.8 of it.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    if (p.life <= 0.0f) continue;
    p.age += dt;
    if (p.age >= p.life) {
      p.life = 0.0f;
      --alive_;
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.spin += p.turn * dt;
  }
}

void ParticleEmitter::OnDisable() {
  playing_ = false;
  // The pool keeps its size, so bursts work again later, but steady emission needs another Play.
  for (Particle& p : particles_) p.life = 0.0f;
  alive_ = 0;
}

Bounds ParticleEmitter::WorldBounds() const {
  Bounds box(GetTransform().Position(), area);
  for (const Particle& p : particles_)
    if (p.life > 0.0f) box.Encapsulate(Bounds(p.position, glm::vec3(p.size)));
  return box;
}

// Shared by both collectors, so the item offered ahead of time has the same mesh, shading and
// flags as the real ones.
DrawItem ParticleEmitter::ItemOfItsKind() const {
  DrawItem item;
  item.mesh = &SpriteRenderer::Quad();
  item.shading = flakes ? Shading::Unlit : Shading::Sprite;
  item.layer = Layer();
  item.castsShadow = false;
  item.receivesShadow = false;
  item.twoSided = true;
  item.color = colors.empty() ? Color{} : colors.front();
  item.color.a = std::min(item.color.a, 0.5f);  // blended, as every particle is drawn
  return item;
}

void ParticleEmitter::CollectPossibleDrawItems(const RenderView& view, DrawList& out) {
  (void)view;
  // Idle until its first burst, yet its program must be ready before that burst.
  out.push_back(ItemOfItsKind());
}

void ParticleEmitter::CollectDrawItems(const RenderView& view, DrawList& out) {
  if (alive_ == 0) return;
  DrawItem item = ItemOfItsKind();
  for (const Particle& p : particles_) {
    if (p.life <= 0.0f) continue;
    const float left = fadeOut ? 1.0f - p.age / p.life : 1.0f;
    // Halfway through its life a fading particle has half its alpha but still about 0.71 of its
    // size, so it shrinks mostly near the end.
    const float side = p.size * (fadeOut ? std::sqrt(left) : 1.0f);
    glm::vec3 right = view.right;
    glm::vec3 up = view.up;
    if (flakes) {
      // Turning in the view's plane and tumbling about its own axis, as paper does.
      const float c = std::cos(p.spin), s = std::sin(p.spin);
      right = view.right * c + view.up * s;
      up = (view.up * c - view.right * s) * std::cos(p.spin * 0.7f);
    }
    item.model = glm::mat4(glm::vec4(right * side, 0.0f), glm::vec4(up * side, 0.0f),
                           glm::vec4(-view.forward * side, 0.0f), glm::vec4(p.position, 1.0f));
    item.color = p.color;
    item.color.a *= fadeOut ? left : 1.0f;
    if (flakes) item.color.a = std::min(item.color.a, kMostFlakeAlpha);
    out.push_back(item);
  }
}

}  // namespace engine

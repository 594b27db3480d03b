// Fish built in code for the fish, self zone and fish zone tests: the capture world of
// CaptureFixture plus fish with their own zone and tornado detector, blockers on the
// fish-blocking layer and point zones that a fish swims straight to.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/pickables/Fish.h"
#include "game/tornado/CaptureFixture.h"
#include "game/tornado/HurricaneDetectorTrigger.h"
#include "game/zones/PickableSelfZone.h"
#include "game/zones/ZoneCircle.h"

namespace fishtest {

constexpr int kBlockingLayer = 9;
constexpr float kDetectorRadius = 4.0f;  // m

struct FishLook {
  float speed = 1.0f;          // m/s, both moods unless scaredSpeed is set
  float scaredSpeed = 3.0f;    // m/s
  float turnSeconds = 0.3f;    // s, both moods
  glm::vec2 rethink{100.0f, 100.0f};  // s: no rethink of its own unless asked
  int requiredPower = 1;
  float mass = 1.0f;
};

class FishTest : public capturetest::CaptureTest {
 protected:
  FishTest() {
    hurricane->GetGameObject().SetTag("Player");
    Away();
    engine::Physics::SetLayerCollision(capturetest::kTornadoLayer, capturetest::kZoneLayer, true);
  }

  void Away() {
    hurricane->GetTransform().SetPosition({100, 0, 0});
    Step();
  }

  // A zone whose every random point is `at`.
  ZoneCircle& PointZone(const glm::vec3& at) {
    auto& go = engine::GameObject::Create("Point");
    go.GetTransform().SetPosition(at);
    ZoneCircle& zone = go.AddComponent<ZoneCircle>();
    zone.radius = 0.0f;
    return zone;
  }

  // A static box on the fish-blocking layer (a trigger when asked).
  engine::BoxCollider& Blocker(const glm::vec3& at, const glm::vec3& size, int layer = kBlockingLayer,
                               bool trigger = false) {
    auto& go = engine::GameObject::Create("Rock");
    go.SetLayer(layer);
    go.GetTransform().SetPosition(at);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isStatic = true;
    box.isTrigger = trigger;
    return box;
  }

  // An inactive fish object with every part a fish template has; Activate starts it.
  Fish& BuildFish(const glm::vec3& position, const FishLook& look = {}) {
    auto& go = engine::GameObject::Create("Fish");
    go.SetActive(false);
    go.SetLayer(capturetest::kPickableLayer);
    go.GetTransform().SetPosition(position);
    auto& body = go.AddComponent<engine::SphereCollider>();
    body.radius = 0.3f;
    body.isTrigger = true;
    auto& p = go.AddComponent<Pickable>();
    p._technicalConfig = technical.get();
    p.PickableType = ::PickableType::Fish;
    p.SetStats(MakeStats(1, look.mass));
    auto& self = go.AddComponent<PickableSelfZone>();
    self.requeredPower = look.requiredPower;
    Fish& fish = go.AddComponent<Fish>();
    fish._technicalConfig = technical.get();
    fish._pickabilityComponent = &self;
    fish.swimNormal->speed = look.speed;
    fish.swimNormal->timeRotation = look.turnSeconds;
    fish.swimScared->speed = look.scaredSpeed;
    fish.swimScared->timeRotation = look.turnSeconds;
    fish.timeRethink = look.rethink;

    auto& sensor = engine::GameObject::Create("Detector");
    sensor.SetLayer(capturetest::kZoneLayer);
    sensor.GetTransform().SetParent(&go.GetTransform(), false);
    auto& ball = sensor.AddComponent<engine::SphereCollider>();
    ball.radius = kDetectorRadius;
    ball.isTrigger = true;
    fish.hurricaneDetector = &sensor.AddComponent<HurricaneDetectorTrigger>();
    return fish;
  }

  // A swimming fish that has turned towards `target` (it starts facing +z and swims while
  // it turns).
  Fish& MakeFish(const glm::vec3& position, const glm::vec3& target, const FishLook& look = {}) {
    Fish& fish = BuildFish(position, look);
    fish.ZoneBind(engine::Ref<IZone<glm::vec3>>(&PointZone(target)));
    fish.GetGameObject().SetActive(true);
    Step(static_cast<int>(look.turnSeconds * 60.0f) + 2);
    return fish;
  }
};

}  // namespace fishtest

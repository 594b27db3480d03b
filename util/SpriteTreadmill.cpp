#include "util/SpriteTreadmill.h"

#include "engine/core/Time.h"

GALE_REGISTER_TYPE(SpriteTreadmill);

void SpriteTreadmill::Update() {
  const float step = speed * engine::Time::DeltaTime();
  // The limit leaves room for the item's own length, so the last one never pokes out.
  const float limit = lengthTotal - lengthItem;
  for (const auto& item : trs) {
    engine::Transform* t = item.Get();
    if (t == nullptr) continue;
    glm::vec3 p = t->LocalPosition();
    p.z += step;
    if (p.z > limit) p.z -= lengthTotal;
    t->SetLocalPosition(p);
  }
}

/*
 * Builds faint copies of blocks under a site, one ghost object per block with a child piece for
 * each mesh renderer. ghosts_ is what Remove and Clear destroy, while parts_ keeps each piece's
 * original alpha for Solidify. Remove leaves parts_ alone, so its entries can outlive their
 * renderers and are checked before use.
 */
#include "game/objectives/SiteGhosts.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/pickables/Block.h"

namespace {

// In the site's scene, so the outline goes when the level does.
engine::GameObject& MakeIn(const engine::Transform& site, const char* name) {
  engine::Scene* scene = site.GetGameObject().GetScene();
  return scene != nullptr ? engine::GameObject::CreateIn(*scene, name) : engine::GameObject::Create(name);
}

}  // namespace

void SiteGhosts::Add(const Block& block, engine::Transform& site) {
  engine::GameObject& ghost = MakeIn(site, "Ghost");
  ghost.GetTransform().SetParent(&site, false);
  // Set after parenting, so the ghost takes the block's world pose whatever the site's own
  // transform.
  ghost.GetTransform().SetPositionAndRotation(block.GetTransform().Position(), block.GetTransform().Rotation());
  const glm::vec3 siteScale = site.LossyScale();
  for (const engine::MeshRenderer* look : block.GetGameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
    engine::GameObject& piece = MakeIn(site, "GhostPart");
    piece.GetTransform().SetParent(&ghost.GetTransform(), false);
    piece.GetTransform().SetPositionAndRotation(look->GetTransform().Position(), look->GetTransform().Rotation());
    // Divides out the site's scale: a look of world scale 2 under a site of scale 4 gets 0.5. The
    // floor prevents a division by zero.
    piece.GetTransform().SetLocalScale(look->GetTransform().LossyScale() / glm::max(siteScale, glm::vec3(1e-6f)));
    auto& copy = piece.AddComponent<engine::MeshRenderer>();
    copy.mesh = look->mesh;
    copy.size = look->size;
    copy.radius = look->radius;
    copy.innerRadius = look->innerRadius;
    copy.height = look->height;
    copy.segments = look->segments;
    copy.color = look->color;
    // The alpha is stored before it is capped: 1.0 drops to 0.28, while 0.1 would stay.
    parts_.push_back({&copy, copy.color.a});
    copy.color.a = std::min(copy.color.a, kAlpha);
    copy.castShadows = false;
  }
  ghosts_.emplace_back(&ghost);
}

void SiteGhosts::Remove(std::size_t index) {
  if (index >= ghosts_.size()) return;
  if (engine::GameObject* ghost = ghosts_[index].Get()) engine::Destroy(*ghost);
  // Later indices move down by one: after removing 0, the former 1 is 0.
  ghosts_.erase(ghosts_.begin() + static_cast<std::ptrdiff_t>(index));
}

void SiteGhosts::Clear() {
  for (const engine::Ref<engine::GameObject>& ref : ghosts_)
    if (engine::GameObject* ghost = ref.Get()) engine::Destroy(*ghost);
  ghosts_.clear();
  parts_.clear();
}

void SiteGhosts::Solidify() {
  for (const Part& part : parts_)
    if (engine::MeshRenderer* look = part.look.Get()) {
      look->color.a = part.alpha;
      look->castShadows = true;
    }
  // Forgets the objects without destroying them, so a later Clear leaves the finished look
  // standing.
  ghosts_.clear();
  parts_.clear();
}

// The see-through outline of a building site's empty slots: one faint copy of each
// authored block's look, kept in slot order and dropped as the slot is filled. Owned by
// BuildingSite, made when the site turns its authored blocks into slots.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

class Block;

class SiteGhosts {
 public:
  static constexpr float kAlpha = 0.28f;  // 0–1, how much of the block's colour the outline keeps

  // Copies the look of `block` (its renderers, at their world poses) under `site`.
  void Add(const Block& block, engine::Transform& site);
  // Drops the outline of slot `index` (in the order added, counting the remaining ones).
  void Remove(std::size_t index);
  void Clear();
  // Shows every outline left in its block's own colour: a building completed without its
  // blocks (a restored completion) still stands there finished.
  void Solidify();
  std::size_t Count() const { return ghosts_.size(); }

 private:
  struct Part {
    engine::Ref<engine::MeshRenderer> look;
    float alpha = 1.0f;  // the block's own
  };
  std::vector<engine::Ref<engine::GameObject>> ghosts_;
  std::vector<Part> parts_;
};

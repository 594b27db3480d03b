// Where a block ends its flight into a construction: world position, rotation and scale,
// and the block type the slot takes. Building sites keep one per slot; Block::MoveToPoint
// flies to it.
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/TypeRegistry.h"

struct BlockPoint {
  glm::vec3 Position{0.0f};                       // m, world space
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};     // world space
  glm::vec3 Scale{1.0f};                          // world scale of the placed block
  std::int32_t BlockType = 0;

  BlockPoint() = default;
  BlockPoint(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale, std::int32_t blockType)
      : Position(position), Rotation(rotation), Scale(scale), BlockType(blockType) {}

  friend bool operator==(const BlockPoint&, const BlockPoint&) = default;

  static void Describe(engine::TypeInfo<BlockPoint>& t) {
    t.Field("Position", &BlockPoint::Position);
    t.Field("Rotation", &BlockPoint::Rotation);
    t.Field("Scale", &BlockPoint::Scale);
    t.Field("BlockType", &BlockPoint::BlockType);
  }
};

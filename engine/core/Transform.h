// Position, rotation and scale of a scene object, and its place in the hierarchy (parent
// and ordered children). Every GameObject has exactly one, created with it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

// A child index past the last child.
class ChildIndexException : public std::out_of_range {
 public:
  ChildIndexException() : std::out_of_range("Child index is past the last child") {}
};

// A parent that is the transform itself or one of its descendants.
class HierarchyCycleException : public std::invalid_argument {
 public:
  HierarchyCycleException() : std::invalid_argument("A transform cannot become a child of itself or of its descendant") {}
};

class Transform final : public Component {
 public:
  // Local pose
  const glm::vec3& LocalPosition() const { return localPosition_; }
  const glm::quat& LocalRotation() const { return localRotation_; }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 LocalEulerAngles() const;            // degrees
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World pose
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;                  // ignores rotation and shear
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  glm::vec3 EulerAngles() const;                 // degrees
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
  glm::vec3 Forward() const;  // +z
  glm::vec3 Right() const;    // +x
  glm::vec3 Up() const;       // +y
  void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

  // Hierarchy
  Transform* Parent() const { return parent_; }
  // keepWorldPose true keeps the world position, rotation and (as far as possible) scale.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  std::size_t ChildCount() const { return children_.size(); }
  Transform& GetChild(std::size_t index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  Transform* Root();
  // Direct child by name.
  Transform* Find(std::string_view name) const;

  // Change stamp: grows whenever the world pose of this transform may have changed.
  std::uint64_t ChangeStamp() const { return changeStamp_; }

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void DetachFromParent();

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 worldInverse_{1.0f};  // of world_, made when first asked for
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;      // true whenever worldDirty_ is
  std::uint64_t changeStamp_ = 1;
};

}  // namespace engine

/*
 * Stores a local pose per object and derives the world pose from the parent chain, with the world
 * matrix and its inverse cached until something above or at the transform changes. World setters
 * convert their value into the parent's space and pass it to the local setters, which mark the
 * subtree dirty; the matrices are rebuilt when next read. An object is listed either in its
 * parent's children or in its scene's roots, and SetParent moves it between those lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Shared by all transforms, so a later change gets a higher stamp than an earlier one, whichever
// transform it is on.
std::uint64_t g_changeStamp = 1;
}

void Transform::MarkDirty() {
  // Taken before the early return, so a second move still shows in this transform's stamp when
  // nobody read the matrix in between.
  changeStamp_ = ++g_changeStamp;
  if (worldDirty_) return;  // descendants of a dirty transform are dirty already
  worldDirty_ = true;
  inverseDirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  // An equal value leaves the stamp and the cached matrices of the whole subtree alone.
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& r) {
  if (r == localRotation_) return;
  localRotation_ = r;
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

// Rebuilding goes through the parent first, so a clean transform has clean ancestors; the early
// return in MarkDirty relies on this. Scale applies first, then rotation, then translation: local
// x 1 under an unrotated parent at x 10 with scale 2 ends at world x 12.
const glm::mat4& Transform::LocalToWorld() const {
  if (worldDirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

glm::mat4 Transform::WorldToLocal() const {
  // Must come before the inverse is tested, since it brings world_ up to date; it leaves
  // inverseDirty_ set for the step below.
  const glm::mat4& world = LocalToWorld();
  if (inverseDirty_) {
    worldInverse_ = glm::inverse(world);
    inverseDirty_ = false;
  }
  return worldInverse_;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

// Multiplies rotations up the parent chain instead of taking them from the matrix, where scale is
// mixed in. The result is not cached, so the cost grows with depth.
glm::quat Transform::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

// With an unrotated parent at x 10 and scale 2, world x 14 becomes local x 2.
void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& r) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
  // keeps rounding errors from building up over repeated calls.
  SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * r) : r);
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  SetPosition(p);
  SetRotation(r);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

// Uses rotation alone, so position and scale have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 dir = target - Position();
  // A target closer than about 1e-6 gives no usable direction to normalize, so the rotation stays
  // as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  // quatLookAtLH makes +z face the direction, as Forward() expects.
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

Transform& Transform::GetChild(std::size_t index) const {
  if (index >= children_.size()) throw ChildIndexException();
  return *children_[index];
}

std::size_t Transform::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
  if (parent_) return static_cast<std::size_t>(std::find(list.begin(), list.end(), this) - list.begin());
  const Scene* s = GetGameObject().GetScene();
  if (s == nullptr) return 0;
  const auto& roots = s->Roots();
  return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &GetGameObject()) - roots.begin());
}

// The index is the final place, counted after the item is taken out: moving A to 2 in A B C D
// gives B C A D. Larger values are clamped to the end.
void Transform::SetSiblingIndex(std::size_t index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), item);
  };
  if (parent_) {
    move(parent_->children_, this);
  } else if (Scene* s = GetGameObject().GetScene()) {
    move(s->roots_, &GetGameObject());
  }
}

// The cast gives the largest size_t, which the clamp turns into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// When several children share the name, the first in sibling order is returned.
Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->GetGameObject().Name() == name) return c;
  return nullptr;
}

void Transform::DetachFromParent() {
  // Each object is listed once: the walk stops where it is found and the rest moves up in
  // one block, which matters for scenes with thousands of roots or a parent of many children.
  if (parent_) {
    auto& list = parent_->children_;
    if (const auto it = std::find(list.begin(), list.end(), this); it != list.end()) list.erase(it);
    parent_ = nullptr;
  } else if (Scene* s = GetGameObject().GetScene()) {
    auto& roots = s->roots_;
    if (const auto it = std::find(roots.begin(), roots.end(), &GetGameObject()); it != roots.end()) roots.erase(it);
  }
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent != nullptr && parent->IsChildOf(*this))
    throw HierarchyCycleException();
  // The world pose and the scene are read before detaching, while the old parent link still
  // defines them.
  const glm::vec3 pos = Position();
  const glm::quat rot = Rotation();
  const glm::vec3 scale = LossyScale();
  Scene* scene = GetGameObject().GetScene();
  DetachFromParent();
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    // The whole subtree moves to the new parent's scene; an object that becomes a root stays in
    // the scene it had.
    GetGameObject().SetSceneRecursive(parent_->GetGameObject().GetScene());
  } else if (scene != nullptr) {
    scene->roots_.push_back(&GetGameObject());
  }
  if (keepWorldPose) {
    if (parent_) {
      // The fields are written directly, not through the setters, so the subtree is marked dirty
      // once, at the end.
      localPosition_ = parent_->InverseTransformPoint(pos);
      localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * rot);
      const glm::vec3 ps = parent_->LossyScale();
      // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's scale is
      // zero keeps the world value, which avoids a division by zero.
      localScale_ = glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                              ps.z != 0 ? scale.z / ps.z : scale.z);
    } else {
      localPosition_ = pos;
      localRotation_ = rot;
      localScale_ = scale;
    }
  }
  worldDirty_ = false;  // force the walk below to reach every descendant
  MarkDirty();
  Lifecycle::RefreshSubtree(GetGameObject());
}

}  // namespace engine

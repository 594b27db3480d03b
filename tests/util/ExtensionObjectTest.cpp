/*
 * Checks when ExtensionObject treats an engine object as missing. A Ref counts as missing when it
 * was never set or when its object is gone, whereas the raw pointers are tested for null alone.
 */
#include "util/ExtensionObject.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class ExtensionObjectTest : public testing_support::EngineTest {};

TEST_F(ExtensionObjectTest, ReferenceIsMissingWhenUnsetOrDestroyed) {
  engine::GameObject& go = engine::GameObject::Create("Coin");
  const engine::Ref<engine::GameObject> ref(go);
  const engine::Ref<engine::GameObject> unset;
  EXPECT_TRUE(ExtensionObject::IsNull(unset));
  EXPECT_FALSE(ExtensionObject::IsNull(ref));
  EXPECT_TRUE(ExtensionObject::IsNotNull(ref));

  // Destroy is deferred: the object stays alive until Step() ends the frame, so the checks on
  // either side of that call expect opposite answers.
  engine::Destroy(go);
  EXPECT_TRUE(ExtensionObject::IsNotNull(ref)) << "a destroyed object lives until the end of the frame";
  Step();
  EXPECT_TRUE(ExtensionObject::IsNull(ref)) << "the reference is still set, its object gone";
  EXPECT_FALSE(ExtensionObject::IsNotNull(ref));
  // The id survives the object, so a non-zero id does not prove that the object still exists.
  EXPECT_FALSE(ref.Id().IsZero());
}

TEST_F(ExtensionObjectTest, ComponentReferenceDiesWithItsObject) {
  engine::GameObject& go = engine::GameObject::Create("Unit");
  // Refers to the transform, not the GameObject, to show that destroying the owner also ends
  // references to its components.
  const engine::Ref<engine::Transform> ref(go.GetTransform());
  engine::DestroyImmediate(go);
  EXPECT_TRUE(ExtensionObject::IsNull(ref));
}

TEST_F(ExtensionObjectTest, RawPointerIsMissingOnlyWhenNull) {
  const engine::GameObject* none = nullptr;
  const engine::GameObject* some = &engine::GameObject::Create("Block");
  EXPECT_TRUE(ExtensionObject::IsNull(none));
  EXPECT_FALSE(ExtensionObject::IsNotNull(none));
  EXPECT_FALSE(ExtensionObject::IsNull(some));
  EXPECT_TRUE(ExtensionObject::IsNotNull(some));
}

}  // namespace

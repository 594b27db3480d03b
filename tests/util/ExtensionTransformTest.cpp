/*
 * Exercises the ExtensionTransform helpers on small hierarchies: lookup by name, combined renderer
 * bounds and setting a world scale. The fixture's Child and Box build the trees, and
 * TestBoundsRenderer supplies boxes of a chosen centre and size, so the expected bounds can be
 * worked out by hand. Inactive objects are treated differently by the helpers: the name search
 * visits them, while the bounds leave them out.
 */
#include "util/ExtensionTransform.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::TestBoundsRenderer;

// Compares with a tolerance because the values pass through transform arithmetic, where exact
// equality could fail on rounding.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class ExtensionTransformTest : public testing_support::EngineTest {
 protected:
  GameObject& Child(GameObject& parent, const char* name) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    return go;
  }
  // Centre and size are in the object's own space, so the object's transform also shifts the box
  // in the world. The renderer is returned so that a test can disable it.
  TestBoundsRenderer& Box(GameObject& go, const glm::vec3& center, const glm::vec3& size) {
    auto& r = go.AddComponent<TestBoundsRenderer>();
    r.center = center;
    r.size = size;
    return r;
  }
};

TEST_F(ExtensionTransformTest, FindInChildrenWalksDepthFirstFromItself) {
  // Root ─ A ─ Target(deep)      pre-order meets the deep one before the shallow one
  //      ├ Target(shallow)
  //      └ Hidden (inactive) ─ Secret
  GameObject& root = GameObject::Create("Root");
  GameObject& a = Child(root, "A");
  GameObject& deep = Child(a, "Target");
  Child(root, "Target");
  GameObject& hidden = Child(root, "Hidden");
  GameObject& secret = Child(hidden, "Secret");
  // Deactivated after Secret was attached; the search must still go through it to find Secret.
  hidden.SetActive(false);

  EXPECT_EQ(ExtensionTransform::FindInChildren(root.GetTransform(), "Root"), &root.GetTransform());
  EXPECT_EQ(ExtensionTransform::FindInChildren(root.GetTransform(), "Target"), &deep.GetTransform());
  EXPECT_EQ(ExtensionTransform::FindInChildren(root.GetTransform(), "Secret"), &secret.GetTransform());
  // Hidden is a sibling of A, so a search that starts at A must not climb to the parent and find
  // it.
  EXPECT_EQ(ExtensionTransform::FindInChildren(a.GetTransform(), "Hidden"), nullptr) << "only below the start";
  EXPECT_EQ(ExtensionTransform::FindInChildren(root.GetTransform(), "target"), nullptr) << "exact names";
}

TEST_F(ExtensionTransformTest, CombinedBoundsWithoutRenderersIsAPointAtTheTarget) {
  GameObject& root = GameObject::Create("Root");
  root.GetTransform().SetPosition({3, 4, 5});
  Child(root, "Empty");
  // With nothing to measure the result is a zero-sized box at the target's position, not at the
  // world origin.
  EXPECT_EQ(ExtensionTransform::GetCombinedBounds(root.GetTransform()), Bounds({3, 4, 5}, {0, 0, 0}));
}

TEST_F(ExtensionTransformTest, CombinedBoundsIgnoresInactiveRenderers) {
  GameObject& root = GameObject::Create("Root");
  root.GetTransform().SetPosition({3, 4, 5});
  GameObject& off = Child(root, "Off");
  Box(off, {0, 0, 0}, {2, 2, 2});
  off.SetActive(false);
  EXPECT_EQ(ExtensionTransform::GetCombinedBounds(root.GetTransform()), Bounds({3, 4, 5}, {0, 0, 0}));

  GameObject& offRoot = GameObject::Create("OffRoot");
  Box(offRoot, {0, 0, 0}, {2, 2, 2});
  // Here the target itself is inactive, so even its own renderer is left out and the result falls
  // back to its position.
  offRoot.SetActive(false);
  offRoot.GetTransform().SetPosition({1, 1, 1});
  EXPECT_EQ(ExtensionTransform::GetCombinedBounds(offRoot.GetTransform()), Bounds({1, 1, 1}, {0, 0, 0}));
}

TEST_F(ExtensionTransformTest, CombinedBoundsEnclosesTheActiveRenderers) {
  GameObject& root = GameObject::Create("Root");
  Box(root, {0, 0, 0}, {2, 2, 2});
  GameObject& right = Child(root, "Right");
  right.GetTransform().SetLocalPosition({5, 0, 0});
  // Spans x from 4.5 to 5.5 and so decides the expected maximum. Being disabled is not the same as
  // sitting on an inactive object.
  Box(right, {0, 0, 0}, {1, 1, 1}).SetEnabled(false);  // a disabled renderer still counts
  GameObject& off = Child(root, "Off");
  // Placed far below on purpose: if it were counted, the minimum y would drop to -50.5.
  Box(off, {0, -50, 0}, {1, 1, 1});
  off.SetActive(false);

  const Bounds b = ExtensionTransform::GetCombinedBounds(root.GetTransform());
  ExpectVec(b.Min(), {-1, -1, -1});
  ExpectVec(b.Max(), {5.5f, 1, 1});
}

TEST_F(ExtensionTransformTest, CombinedBoundsRestartsAfterAnEmptyBox) {
  // The first renderer's box is exactly the empty box, so the second replaces it rather
  // than growing it to include the origin.
  GameObject& root = GameObject::Create("Root");
  Box(root, {0, 0, 0}, {0, 0, 0});
  GameObject& far = Child(root, "Far");
  Box(far, {5, 5, 5}, {2, 2, 2});
  // The far box spans 4 to 6 on each axis. Had it been merged with the origin, the result would
  // span 0 to 6, with centre 3 and size 6.
  EXPECT_EQ(ExtensionTransform::GetCombinedBounds(root.GetTransform()), Bounds({5, 5, 5}, {2, 2, 2}));
}

// A parent scale, the world scale asked for, and the local scale that should produce it.
struct ScaleCase {
  glm::vec3 parentScale;
  glm::vec3 wanted;
  glm::vec3 local;
};

class SetLossyScale : public ExtensionTransformTest, public testing::WithParamInterface<ScaleCase> {};

// The local scale is the wanted scale divided by the parent's, axis by axis: a parent of (2, 4, 1)
// and a wanted (1, 1, 1) give (0.5, 0.25, 1). Reading LossyScale back confirms that the product is
// the wanted value. A wanted 0 is allowed and gives a local 0; the parent scales in the table are
// non-zero, as they are the divisors.
TEST_P(SetLossyScale, DividesByTheParentsWorldScale) {
  GameObject& parent = GameObject::Create("Parent");
  parent.GetTransform().SetLocalScale(GetParam().parentScale);
  GameObject& child = Child(parent, "Child");
  ExtensionTransform::SetLossyScale(child.GetTransform(), GetParam().wanted);
  ExpectVec(child.GetTransform().LocalScale(), GetParam().local);
  ExpectVec(child.GetTransform().LossyScale(), GetParam().wanted);
}
INSTANTIATE_TEST_SUITE_P(ExtensionTransform, SetLossyScale,
                         testing::Values(ScaleCase{{1, 1, 1}, {2, 3, 4}, {2, 3, 4}},
                                         ScaleCase{{2, 4, 1}, {1, 1, 1}, {0.5f, 0.25f, 1}},
                                         ScaleCase{{2, 2, 2}, {6, 1, 0}, {3, 0.5f, 0}}));

TEST_F(ExtensionTransformTest, SetLossyScaleWithoutParentSetsTheLocalScale) {
  GameObject& go = GameObject::Create("Alone");
  ExtensionTransform::SetLossyScale(go.GetTransform(), {2, 3, 4});
  // Without a parent there is nothing to divide by, so the value must arrive exactly and no
  // tolerance is used.
  EXPECT_EQ(go.GetTransform().LocalScale(), glm::vec3(2, 3, 4));
}

}  // namespace

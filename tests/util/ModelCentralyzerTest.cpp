/*
 * Checks ModelCentralyzer, which lines up a model's combined bounds with its parent's origin. The
 * anchors pick the point of the box that should land there, from 0 at the minimum face to 1 at the
 * maximum. Centralyze moves the model, ReverseCentralyze moves the parent instead, and GetBounds
 * measures without moving; the stored Bounds() are relative to the anchor point. The fixture's
 * offsets differ on each axis, so a mixed-up axis shows.
 */
#include "util/ModelCentralyzer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::TestBoundsRenderer;

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Holder at (10, 0, 5) ─ Model at local (3, 2, 1) with a 2 × 4 × 6 box centred (1, 1, 1)
// in its own space: the model's bounds are centred at (14, 3, 7) in the world.
class ModelCentralyzerTest : public testing_support::EngineTest {
 protected:
  // The objects below already exist when this body runs, since member initialisers come first.
  ModelCentralyzerTest() {
    holder.GetTransform().SetPosition({10, 0, 5});
    model.GetTransform().SetParent(&holder.GetTransform(), false);
    model.GetTransform().SetLocalPosition({3, 2, 1});
    auto& box = model.AddComponent<TestBoundsRenderer>();
    box.center = {1, 1, 1};
    box.size = {2, 4, 6};
    centralyzer.modelRoot = &model.GetTransform();
  }
  GameObject& holder = GameObject::Create("Holder");
  GameObject& model = GameObject::Create("Model");
  // Must stay declared after holder, because members are initialised in declaration order and this
  // one is added to it.
  ModelCentralyzer& centralyzer = holder.AddComponent<ModelCentralyzer>();

  // Measured afresh on each call, so it follows the model after a move.
  glm::vec3 ModelCentre() const { return centralyzer.GetCombinedBounds(model.GetTransform()).Center(); }
};

TEST_F(ModelCentralyzerTest, CentredAnchorsPutTheBoundsCentreOnTheParentsOrigin) {
  EXPECT_EQ(centralyzer.AnchorX(), 0.5f);
  centralyzer.Centralyze();
  ExpectVec(ModelCentre(), {10, 0, 5}, "bounds centre");
  // The centre has to go from (14, 3, 7) to (10, 0, 5), a shift of (-4, -3, -2), which takes the
  // local position from (3, 2, 1) to (-1, -1, -1).
  ExpectVec(model.GetTransform().LocalPosition(), {-1, -1, -1}, "model moved");
  EXPECT_EQ(centralyzer.Bounds(), Bounds({0, 0, 0}, {2, 4, 6}));
}

TEST_F(ModelCentralyzerTest, AnAnchorOnTheBottomFaceSitsTheModelOnTheOrigin) {
  centralyzer.anchorY = 0.0f;
  centralyzer.anchorZ = 1.0f;
  centralyzer.Centralyze();
  const Bounds b = centralyzer.GetCombinedBounds(model.GetTransform());
  // Mixes one coordinate from three different points of the box: the centre in x, the bottom in y
  // and the maximum face in z, matching anchors 0.5, 0 and 1.
  ExpectVec({b.Center().x, b.Min().y, b.Max().z}, {10, 0, 5}, "bottom, far side");
  // Seen from the anchor, the centre lies half the height up, 4 / 2 = 2, and half the depth back,
  // -6 / 2 = -3.
  ExpectVec(centralyzer.Bounds().Center(), {0, 2, -3}, "bounds relative to the anchor");
}

TEST_F(ModelCentralyzerTest, GetBoundsMeasuresWithoutMoving) {
  centralyzer.anchorX = 1.0f;
  centralyzer.GetBounds();
  ExpectVec(model.GetTransform().LocalPosition(), {3, 2, 1}, "not moved");
  // With the anchor on the +x face the centre lies half the width, 1, to its negative side.
  ExpectVec(centralyzer.Bounds().Center(), {-1, 0, 0}, "relative to the +x face");
  ExpectVec(centralyzer.Bounds().Size(), {2, 4, 6}, "size");
}

TEST_F(ModelCentralyzerTest, ReverseCentralyzeMovesTheParentAndKeepsTheModelInPlace) {
  const glm::vec3 before = model.GetTransform().Position();
  centralyzer.ReverseCentralyze();
  ExpectVec(model.GetTransform().Position(), before, "the model stays");
  // The parent moves by (4, 3, 2). The model is its child and would be carried along, so its local
  // position has to make up for that.
  ExpectVec(holder.GetTransform().Position(), {14, 3, 7}, "the parent moved to the former centre");
  ExpectVec(ModelCentre(), holder.GetTransform().Position(), "centred on the parent now");
}

TEST_F(ModelCentralyzerTest, AModelWithoutRenderersMeasuresAsTheEmptyBox) {
  model.GetComponent<TestBoundsRenderer>()->GetGameObject().SetActive(false);
  // An inactive model counts as having no renderers. The default box is returned, whereas
  // ExtensionTransform::GetCombinedBounds gives a point at the target.
  EXPECT_EQ(centralyzer.GetCombinedBounds(model.GetTransform()), Bounds());
  GameObject& empty = GameObject::Create("Empty");
  empty.GetTransform().SetPosition({5, 5, 5});
  EXPECT_EQ(centralyzer.GetCombinedBounds(empty.GetTransform()), Bounds()) << "not a point at the target";
}

TEST_F(ModelCentralyzerTest, MissingModelOrParentIsReportedAndSkipped) {
  centralyzer.modelRoot.Reset();
  centralyzer.Centralyze();
  // A warning rather than a crash or an exception.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "set modelRoot"));

  GameObject& loose = GameObject::Create("Loose");
  // The model can be measured, so the absent parent is the sole reason for doing nothing.
  loose.AddComponent<TestBoundsRenderer>();
  loose.GetTransform().SetPosition({1, 2, 3});
  centralyzer.modelRoot = &loose.GetTransform();
  centralyzer.ReverseCentralyze();
  ExpectVec(loose.GetTransform().Position(), {1, 2, 3}, "not moved");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "needs a parent"));
}

TEST_F(ModelCentralyzerTest, AuthoringToolsCallItsCommandsByName) {
  // Looks the method up by its text name, so renaming it would break such callers without a
  // compile error.
  const auto fn = engine::TypeRegistry::Get().FindMethod(typeid(ModelCentralyzer), "Centralyze");
  // Has to stop the test, because calling an empty function on the next line would fail.
  ASSERT_NE(fn, nullptr);
  fn(centralyzer);
  ExpectVec(ModelCentre(), {10, 0, 5}, "bounds centre");
}

}  // namespace

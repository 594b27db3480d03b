#include "util/Extentions.h"

#include <string>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "support/EngineFixture.h"

namespace {

struct Placement {
  int slot = 0;
  float height = 0.0f;
  friend bool operator==(const Placement&, const Placement&) = default;
};

TEST(Extentions, IsNullMeansTheTypesDefaultValue) {
  EXPECT_TRUE(Extentions::IsNull(0));
  EXPECT_FALSE(Extentions::IsNull(-1));
  EXPECT_TRUE(Extentions::IsNull(0.0f));
  EXPECT_TRUE(Extentions::IsNull(glm::vec3(0)));
  EXPECT_FALSE(Extentions::IsNull(glm::vec3(0, 0, 1e-6f)));
  EXPECT_TRUE(Extentions::IsNull(std::string()));
  EXPECT_FALSE(Extentions::IsNull(std::string(" ")));
  EXPECT_TRUE(Extentions::IsNull(Placement{}));
  EXPECT_FALSE(Extentions::IsNull(Placement{0, 0.5f})) << "every field must be at its default";
}

class ExtentionsRefs : public testing_support::EngineTest {};

TEST_F(ExtentionsRefs, ReferenceIsDefaultOnlyWhenUnset) {
  engine::GameObject& go = engine::GameObject::Create("Gone");
  const engine::Ref<engine::GameObject> ref(go);
  engine::DestroyImmediate(go);
  EXPECT_FALSE(Extentions::IsNull(ref)) << "a destroyed object's handle is still set";
  EXPECT_TRUE(Extentions::IsNull(engine::Ref<engine::GameObject>()));
}

}  // namespace

#include "util/Extentions.h"

#include <string>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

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

template <class T>
concept DefaultTestable = requires(const T& v) { Extentions::IsNull(v); };

// A destroyed object's handle is still set, so a default-value test of a handle would call
// it present: handles must go through engine::IsNull instead.
static_assert(!DefaultTestable<engine::Ref<engine::GameObject>>);
static_assert(DefaultTestable<Placement>);

}  // namespace

// Borrowed lists: a walk inside a walk gets a list of its own, and a list comes back empty
// with the room it grew, which is what keeps repeated walks from allocating.
#include <gtest/gtest.h>

#include "engine/core/ScratchList.h"

namespace {

TEST(ScratchListTest, NestedBorrowsAreSeparateAndReturnedListsComeBackEmptyWithTheirRoom) {
  const int* outerBuffer = nullptr;
  {
    engine::ScratchList<int> outer;
    outer->assign(100, 7);
    outerBuffer = outer->data();
    {
      engine::ScratchList<int> inner;
      EXPECT_TRUE(inner->empty());
      inner->push_back(1);
      EXPECT_NE(inner->data(), outer->data());
    }
    EXPECT_EQ(outer->size(), 100u) << "the inner walk left the outer list alone";
  }
  // The last list given back is the first lent again.
  engine::ScratchList<int> again;
  EXPECT_TRUE(again->empty());
  EXPECT_GE(again->capacity(), 100u);
  EXPECT_EQ(again->data(), outerBuffer);
}

}  // namespace

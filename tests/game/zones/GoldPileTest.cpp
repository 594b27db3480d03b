// The gold pile: the stack a piece goes onto, landing into the zone's list and total,
// top-first taking, and payouts of pieces drained from it.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/RendererBounds.h"
#include "game/pickables/Gold.h"
#include "game/tornado/CaptureFixture.h"
#include "game/zones/GoldPile.h"

namespace {

using capturetest::CaptureTest;
using capturetest::kZoneLayer;

// The tornado is parked 100 m away, so it drains nothing until a test moves it, and the pile
// starts with three empty stacks at x = -3, 0 and 3. Tests drop pieces with Accept and read the
// outcome from stack sizes, list and total.
class GoldPileTest : public CaptureTest {
 protected:
  GoldPileTest() {
    hurricane->GetTransform().SetPosition({100, 0, 0});
    catchVolume->radius = 5.0f;
    catchVolume->height = 20.0f;
    pile = &MakePile({-3.0f, 0.0f, 3.0f});
    Step();
  }

  GoldPile& MakePile(const std::vector<float>& subpileXs) {
    auto& go = engine::GameObject::Create("GoldPile");
    // The object stays inactive until its fields and stacks are set, so the pile first comes alive
    // with its complete setup.
    go.SetActive(false);
    go.SetLayer(kZoneLayer);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {12, 6, 12};
    GoldPile& made = go.AddComponent<GoldPile>();
    made._timeAcceptGold = 0.1f;
    // With pieces 0.2 high, each step up a stack is 0.2 + 0.1 = 0.3.
    made._extraVerticalSpacing = 0.1f;
    for (float x : subpileXs) {
      auto& base = engine::GameObject::Create("Subpile");
      base.GetTransform().SetParent(&go.GetTransform(), false);
      base.GetTransform().SetPosition({x, 0, 0});
      made.subpiles.emplace_back(&base.GetTransform());
    }
    go.SetActive(true);
    return made;
  }

  // A piece 0.2 high, somewhere off the pile.
  Gold& MakeGold(const glm::vec3& at, int profit = 1) {
    Pickable& p = MakePickable(at);
    auto& go = p.GetGameObject();
    go.SetActive(false);
    auto& r = go.AddComponent<engine::TestBoundsRenderer>();
    r.size = {0.5f, 0.2f, 0.5f};
    Gold& g = go.AddComponent<Gold>();
    g.profit = profit;
    g.resourcesManager = resources;
    g._hurricaneStats = stats;
    g.Init();
    go.SetActive(true);
    return g;
  }
  Gold& Accept(const glm::vec3& at, int profit = 1) {
    Gold& g = MakeGold(at, profit);
    pile->AcceptGold(g);
    return g;
  }
  // A stack counts a piece from the moment it is accepted, while it still jumps, so tests may
  // compare sizes without stepping.
  std::vector<std::size_t> Sizes() const {
    std::vector<std::size_t> s;
    for (const auto& stack : pile->GoldStacks()) s.push_back(stack.size());
    return s;
  }

  GoldPile* pile = nullptr;
};

TEST_F(GoldPileTest, APieceGoesOntoTheNearestOfTheLowestStacks) {
  // All stacks are empty, so the nearest, at x = -3, takes the first piece. Then 0 and 3 are the
  // lowest and 0 is nearer; then only 3 is left. With one piece on each, the round begins again.
  Accept({-3, 5, 0});
  Accept({-3, 5, 0});
  Accept({-3, 5, 0});  // the first stack has one, so this one goes to the nearer of the others
  EXPECT_EQ(Sizes(), (std::vector<std::size_t>{1, 1, 1}));
  Gold& a = Accept({-3, 5, 0});
  EXPECT_EQ(Sizes(), (std::vector<std::size_t>{2, 1, 1}));
  Gold& b = Accept({-3, 5, 0});
  EXPECT_EQ(Sizes(), (std::vector<std::size_t>{2, 2, 1})) << "sizes 2, 1, 1: the nearer of the second and third";
  Step(30);
  EXPECT_NEAR(a.GetTransform().Position().y, 0.3f, 1e-4f);
  EXPECT_NEAR(b.GetTransform().Position().y, 0.3f, 1e-4f);
  EXPECT_NEAR(b.GetTransform().Position().x, 0.0f, 1e-4f);
  EXPECT_EQ(b.GetTransform().Parent(), pile->subpiles[1].Get());
}

TEST_F(GoldPileTest, AtEqualDistanceTheEarlierStackWins) {
  // Dropped on the middle stack, equally far from the outer two.
  const std::vector<std::vector<std::size_t>> expected = {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {1, 2, 1}, {2, 2, 1}};
  // The middle stack is 0 m off and wins whenever it is among the lowest. The outer two are both 3
  // m off, so after {0, 1, 0} the tie goes to the first, giving {1, 1, 0}.
  for (const auto& sizes : expected) {
    Accept({0, 0, 0});
    EXPECT_EQ(Sizes(), sizes);
  }
}

TEST_F(GoldPileTest, AJumpingPieceIsNeitherListedNorCounted) {
  int added = 0;
  pile->onGoldAdded.Subscribe([&added] { ++added; });
  Accept({0, 3, 0}, 7);
  EXPECT_TRUE(pile->Pickables().empty());
  EXPECT_EQ(pile->TotalGold(), 0);
  // Ten frames outlast the 0.1 s jump; only the landing lists the piece and adds its 7 to the
  // total.
  Step(10);
  EXPECT_EQ(pile->Pickables().size(), 1u);
  EXPECT_EQ(pile->TotalGold(), 7);
  EXPECT_EQ(added, 1);
  EXPECT_FALSE(pile->IsExhausted());
}

TEST_F(GoldPileTest, TheTornadoTakesEachStackFromTheTopAndEveryPiecePays) {
  // The fixture's pile has to go because the new one stands on the same spot; a single stack
  // leaves one expected order for all three pieces.
  engine::DestroyImmediate(pile->GetGameObject());
  pile = &MakePile({0.0f});
  std::vector<Gold*> stack;
  for (int i = 0; i < 3; ++i) stack.push_back(&Accept({0, 0, 0}, 2));
  Step(20);
  // Only the bottom piece is touched; the top one still goes first.
  for (int i = 1; i < 3; ++i) stack[static_cast<std::size_t>(i)]->Pickable()->SetIsTouched(false);
  hurricane->GetTransform().SetPosition({0, 0, 0});
  std::vector<Gold*> order;
  for (Gold* g : stack) g->Pickable()->onPick.Subscribe([&order, g] { order.push_back(g); });
  Step();
  for (int i = 1; i < 3; ++i) stack[static_cast<std::size_t>(i)]->Pickable()->SetIsTouched(false);
  Step(240);
  EXPECT_EQ(order, (std::vector<Gold*>{stack[2], stack[1], stack[0]}));
  // Three pieces of profit 2 pay 6, and the emptied stack stays among the stacks with size 0.
  EXPECT_EQ(resources->DefaultValue(), 6);
  EXPECT_EQ(pile->TotalGold(), 0);
  EXPECT_EQ(Sizes(), (std::vector<std::size_t>{0}));
}

TEST_F(GoldPileTest, RemoveGoldOfAPieceNotOnThePileChangesNothing) {
  Accept({0, 0, 0}, 3);
  Step(20);
  Gold& stray = MakeGold({9, 0, 0}, 5);
  // The stray was never accepted; were its profit of 5 taken off, the total would be -2 instead of
  // 3.
  pile->RemoveGold(stray);
  EXPECT_EQ(pile->TotalGold(), 3);
}

}  // namespace

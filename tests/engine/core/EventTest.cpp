#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "support/EngineFixture.h"

namespace {

using testing::ElementsAre;

struct Listener {
  std::vector<std::string>* out;
  std::string name;
  void On(int v) { out->push_back(name + std::to_string(v)); }
  void Other(int v) { out->push_back(name + "-other" + std::to_string(v)); }
};

TEST(EventTest, ListenersRunInSubscriptionOrderAndChangesWaitForTheNextRaise) {
  std::vector<std::string> calls;
  engine::Event<int> ev;
  Listener a{&calls, "a"}, b{&calls, "b"};
  engine::Delegate<int> late = engine::Delegate<int>::Lambda([&](int v) { calls.push_back("late" + std::to_string(v)); });
  ev.AddListener(&a, &Listener::On);
  ev.Subscribe([&](int v) {
    calls.push_back("remover" + std::to_string(v));
    ev.RemoveListener(&b, &Listener::On);  // b still runs in this raise
    ev.Add(late);                          // late first runs in the next
  });
  ev.AddListener(&b, &Listener::On);
  ev.Raise(1);
  EXPECT_THAT(calls, ElementsAre("a1", "remover1", "b1"));
  calls.clear();
  ev.Raise(2);
  EXPECT_THAT(calls, ElementsAre("a2", "remover2", "late2"));
}

TEST(EventTest, MemberBindingsCompareBySameObjectAndMethod) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  using D = engine::Delegate<int>;
  EXPECT_EQ(D::Bind(&a, &Listener::On), D::Bind(&a, &Listener::On));
  EXPECT_FALSE(D::Bind(&a, &Listener::On) == D::Bind(&b, &Listener::On));
  EXPECT_FALSE(D::Bind(&a, &Listener::On) == D::Bind(&a, &Listener::Other));
  auto lambda = D::Lambda([](int) {});
  auto copy = lambda;
  EXPECT_EQ(lambda, copy);
  EXPECT_FALSE(lambda == D::Lambda([](int) {}));
}

TEST(EventTest, CombineAndRemoveFollowMulticastRules) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"};
  using D = engine::Delegate<int>;
  const D da = D::Bind(&a, &Listener::On), db = D::Bind(&b, &Listener::On);

  D chain = da + db + da;
  chain(1);
  EXPECT_THAT(calls, ElementsAre("a1", "b1", "a1"));
  calls.clear();

  // Removal takes the last occurrence.
  (chain - da)(2);
  EXPECT_THAT(calls, ElementsAre("a2", "b2"));
  calls.clear();
  // A removed sub-list must match in sequence.
  (chain - (db + da))(3);
  EXPECT_THAT(calls, ElementsAre("a3"));
  calls.clear();
  EXPECT_EQ(chain - D::Bind(&a, &Listener::Other), chain);
  EXPECT_TRUE((da - da).IsEmpty());
  EXPECT_TRUE((D() - da).IsEmpty());

  // The read-combine-write-back pattern of callback holders.
  D holder;
  holder = holder + da;
  holder = holder + db;
  holder = holder - da;
  holder(4);
  EXPECT_THAT(calls, ElementsAre("b4"));
}

// Adding and removing change a list in place only while nothing else holds it: a copy made
// before, or a list reached through the delegate it was added from, keeps what it had.
TEST(EventTest, ChangesInPlaceNeverReachACopyOrTheAddedDelegate) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
  using D = engine::Delegate<int>;
  const D da = D::Bind(&a, &Listener::On), db = D::Bind(&b, &Listener::On), dc = D::Bind(&c, &Listener::On);

  D list;
  list += da;  // shares da's list now
  list += db;
  EXPECT_EQ(da.Count(), 1u) << "the delegate added first keeps its own entry";
  const D before = list;
  list += dc;
  list -= da;
  before(1);
  EXPECT_THAT(calls, ElementsAre("a1", "b1"));
  calls.clear();
  list(2);
  EXPECT_THAT(calls, ElementsAre("b2", "c2"));
  calls.clear();

  // Emptied in place, then refilled; a sequence is removed as one.
  list -= db + dc;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list, D());
  list += dc + da;
  list += list;  // adds itself: the entries twice, not a list walking into its own end
  list(3);
  EXPECT_THAT(calls, ElementsAre("c3", "a3", "c3", "a3"));
}

class Counter : public engine::Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

using DelegateTargetTest = testing_support::EngineTest;

TEST_F(DelegateTargetTest, BindingsToDestroyedObjectsAreSkipped) {
  auto& go = engine::GameObject::Create("c");
  Counter& c = go.AddComponent<Counter>();
  int others = 0;
  engine::Event<> ev;
  ev.AddListener(&c, &Counter::Hit);
  ev.Subscribe([&] { ++others; });
  ev.Raise();
  EXPECT_EQ(c.hits, 1);
  engine::DestroyImmediate(go);
  ev.Raise();  // must not touch the dead component
  EXPECT_EQ(others, 2);
}

}  // namespace

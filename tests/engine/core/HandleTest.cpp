/*
 * Checks that a Ref follows the life of its object: it reads as null once the object is destroyed,
 * and using it then throws instead of reaching freed memory. The tests cover deferred and
 * immediate destruction, handles to objects, components and interfaces, and slots taken again by
 * newer objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual int Greet() const = 0;
};

class Greeter : public engine::Component, public IGreeter {
 public:
  int Greet() const override { return 7; }
};

using HandleTest = testing_support::EngineTest;

TEST_F(HandleTest, UnsetAndDestroyedHandlesAreNullAndThrowOnUse) {
  engine::Ref<engine::GameObject> unset;
  EXPECT_TRUE(engine::IsNull(unset));
  EXPECT_THROW(*unset, engine::DeadHandleException);

  auto& go = engine::GameObject::Create("g");
  engine::Ref<engine::GameObject> ref(go);
  engine::Ref<Greeter> comp(go.AddComponent<Greeter>());
  EXPECT_TRUE(engine::IsNotNull(ref));
  engine::Destroy(go);
  EXPECT_TRUE(engine::IsNotNull(ref)) << "destroy waits for the end of the frame";
  Step();
  EXPECT_TRUE(engine::IsNull(ref));
  EXPECT_TRUE(engine::IsNull(comp));
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_THROW(ref->Name(), engine::DeadHandleException);
}

TEST_F(HandleTest, AReusedSlotDoesNotReviveAnOldHandle) {
  auto& first = engine::GameObject::Create("first");
  engine::Ref<engine::GameObject> old(first);
  // Taken while the object lives, so that the registry can be asked for the stale id afterwards.
  const auto oldId = old.Id();
  engine::DestroyImmediate(first);
  // Enough new objects to reuse the freed slot.
  for (int i = 0; i < 8; ++i) engine::GameObject::Create("new");
  EXPECT_TRUE(engine::IsNull(old));
  EXPECT_EQ(engine::ObjectRegistry::Global().Find(oldId), nullptr);
}

TEST_F(HandleTest, InterfaceHandlesFollowTheirObject) {
  auto& go = engine::GameObject::Create("g");
  Greeter& g = go.AddComponent<Greeter>();
  // IGreeter is a second base unrelated to Component, so this pointer generally differs from the
  // component's own address. The handle must still notice when the component dies.
  engine::Ref<IGreeter> asInterface(static_cast<IGreeter*>(&g));
  ASSERT_TRUE(engine::IsNotNull(asInterface));
  EXPECT_EQ(asInterface->Greet(), 7);
  engine::Ref<engine::Component> asBase = engine::Ref<Greeter>(g);
  EXPECT_EQ(asBase.Get(), &g);
  // Destroys only the component; its object lives on, so go can still be asked below.
  engine::DestroyImmediate(g);
  EXPECT_TRUE(engine::IsNull(asInterface));
  EXPECT_TRUE(engine::IsNull(asBase));
  EXPECT_EQ(go.GetComponent<Greeter>(), nullptr);
}

}  // namespace

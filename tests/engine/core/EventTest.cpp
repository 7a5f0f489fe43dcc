/*
 * Checks who is called, how often and in what order when an event is invoked, also when handlers
 * change the subscriptions during an invoke or an owner is destroyed. The fixture gives each test
 * a new world with two listeners, whose counters show which calls arrived. ConfiguredEvent adds a
 * second group, wired listeners, which run first and survive a bulk removal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ConfiguredEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Event;

class Listener : public engine::Behaviour {
 public:
  int hits = 0;
  int total = 0;
  void OnHit() { ++hits; }
  void OnValue(int v) { total += v; }
};

class EventTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the world exists before a and b create their
  // objects.
  engine::testing::World world;
  Listener* a = engine::GameObject::Create("a")->AddComponent<Listener>();
  Listener* b = engine::GameObject::Create("b")->AddComponent<Listener>();
};

TEST_F(EventTest, DoubleSubscriptionRunsTwiceUnsubscribeRemovesOne) {
  Event<> e;
  e.Subscribe(a, &Listener::OnHit);
  e.Subscribe(a, &Listener::OnHit);
  e.Invoke();
  EXPECT_EQ(a->hits, 2);
  e.Unsubscribe(a, &Listener::OnHit);
  e.Invoke();
  EXPECT_EQ(a->hits, 3);
  e.Unsubscribe(a, &Listener::OnHit);
  e.Unsubscribe(a, &Listener::OnHit);  // nothing left: harmless
  e.Invoke();
  EXPECT_EQ(a->hits, 3);
}

TEST_F(EventTest, UnsubscribeMatchesOwnerAndMethod) {
  Event<> e;
  e.Subscribe(a, &Listener::OnHit);
  e.Subscribe(b, &Listener::OnHit);
  // Both subscriptions name the same method, so matching on the method alone could remove b's.
  e.Unsubscribe(a, &Listener::OnHit);
  e.Invoke();
  EXPECT_EQ(a->hits, 0);
  EXPECT_EQ(b->hits, 1);
}

TEST_F(EventTest, InvokeRunsTheSnapshotTakenAtItsStart) {
  Event<int> e;
  int lateCalls = 0;
  engine::EventToken late = 0;
  e.Subscribe([&](int) {
    late = e.Subscribe([&](int) { ++lateCalls; });  // added during invoke: next time
    e.Unsubscribe(b, &Listener::OnValue);           // removed during invoke: still runs now
  });
  e.Subscribe(b, &Listener::OnValue);
  e.Invoke(5);
  EXPECT_EQ(lateCalls, 0);
  EXPECT_EQ(b->total, 5);
  e.Invoke(5);
  EXPECT_EQ(lateCalls, 1);  // the one added by the second invoke waits for the third
  // The second invoke overwrote the token, so this removes the handler added then. The one from
  // the first invoke stays and brings the count to 2.
  e.Unsubscribe(late);
  e.Invoke(5);
  EXPECT_EQ(lateCalls, 2);
  EXPECT_EQ(b->total, 5);
}

TEST_F(EventTest, DestroyedOwnersAreDropped) {
  Event<int> e;
  e.Subscribe(a, &Listener::OnValue);
  e.Subscribe(b, &Listener::OnValue);
  // The listener dies with its game object, so nothing below reads a.
  engine::Object::DestroyImmediate(&a->gameObject());
  e.Invoke(2);
  EXPECT_EQ(b->total, 2);
  EXPECT_EQ(e.Count(), 1u);
}

int staticCalls = 0;
void StaticHandler() { ++staticCalls; }

TEST_F(EventTest, EmptyInvokeDoesNothingAndStaticHandlersWork) {
  Event<> e;
  e.Invoke();
  // The counter is a global that outlives the test, so it is zeroed before use.
  staticCalls = 0;
  e.Subscribe(&StaticHandler);
  e.Invoke();
  e.Unsubscribe(&StaticHandler);
  e.Invoke();
  EXPECT_EQ(staticCalls, 1);
}

TEST_F(EventTest, ConfiguredEventRunsWiredListenersFirstAndKeepsThemOnRemoveAll) {
  engine::ConfiguredEvent<int> e;
  std::vector<int> order;
  e.AddListener([&](int v) { order.push_back(v); });
  // Added second but expected first; -1 marks its call, as it takes no argument.
  e.AddWiredListener({[&] { order.push_back(-1); }, "wired"});
  e.Invoke(7);
  EXPECT_EQ(order, (std::vector<int>{-1, 7}));
  e.RemoveAllListeners();
  e.Invoke(8);
  EXPECT_EQ(order, (std::vector<int>{-1, 7, -1}));
}

}  // namespace

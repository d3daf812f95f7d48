// Multicast events: order, removal by identity, self-removal during the call, dead subscribers.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace {

// Subscribes component methods and lambdas to an Event and reads the calls back from a shared log.
// Each entry is id * 100 + value, so 201 means listener 2 received 1, and one list shows both who
// was called and in what order. A test must set log, and source for Once, before invoking.
struct Listener : eng::Behaviour {
  std::vector<int>* log = nullptr;
  eng::Event<void(int)>* source = nullptr;
  int id = 0;
  void OnValue(int v) { log->push_back(id * 100 + v); }
  void Once(int v) {
    log->push_back(id * 100 + v);
    // Removes the handler while Invoke is still going through the list; the listener after it must
    // still be called, which the 201 entry shows.
    source->Remove(*this, &Listener::Once);
  }
};

TEST(Event, CallsInOrderAndRemovesByIdentity) {
  eng::Scene scene;
  std::vector<int> log;
  eng::Event<void(int)> ev;
  auto& a = scene.CreateObject("a").AddComponent<Listener>();
  auto& b = scene.CreateObject("b").AddComponent<Listener>();
  a.log = b.log = &log;
  a.id = 1;
  b.id = 2;
  ev.Add(a, &Listener::OnValue);
  ev.Add(b, &Listener::OnValue);
  // A lambda has no object and method to be identified by, so the returned token is what removes
  // it.
  auto token = ev.Add([&](int v) { log.push_back(900 + v); });
  ev.Invoke(1);
  ev.Remove(a, &Listener::OnValue);
  ev.Remove(token);
  ev.Invoke(2);
  EXPECT_EQ(log, (std::vector<int>{101, 201, 901, 202}));
}

TEST(Event, HandlerRemovingItselfAndDestroyedSubscribers) {
  eng::Scene scene;
  std::vector<int> log;
  eng::Event<void(int)> ev;
  auto& a = scene.CreateObject("a").AddComponent<Listener>();
  auto& b = scene.CreateObject("b").AddComponent<Listener>();
  a.log = b.log = &log;
  a.source = &ev;
  a.id = 1;
  b.id = 2;
  ev.Add(a, &Listener::Once);
  ev.Add(b, &Listener::OnValue);
  ev.Invoke(1);
  ev.Invoke(2);
  scene.Destroy(b.gameObject());
  // Destroy takes effect at the end of a frame, so without this one b would still receive the 3.
  scene.Frame(0.02f);
  ev.Invoke(3);  // the destroyed listener is skipped, not called
  EXPECT_EQ(log, (std::vector<int>{101, 201, 202}));
}

// A subscriber destroyed without leaving, and a new one built in its memory (the allocator
// often does that): the new one's removal takes away its own handler, not the dead one's.
TEST(Event, RemovingASubscriberBuiltWhereADestroyedOneLayRemovesItsOwnHandler) {
  struct Plain : eng::Object {
    std::vector<int>* log = nullptr;
    void OnValue(int v) { log->push_back(v); }
  };
  std::vector<int> log;
  eng::Event<void(int)> ev;
  alignas(Plain) unsigned char storage[sizeof(Plain)];
  Plain* first = new (storage) Plain;
  first->log = &log;
  ev.Add(*first, &Plain::OnValue);
  first->~Plain();
  Plain* second = new (storage) Plain;
  ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
  second->log = &log;
  ev.Add(*second, &Plain::OnValue);
  ev.Invoke(1);
  ev.Remove(*second, &Plain::OnValue);
  ev.Invoke(2);
  EXPECT_EQ(log, (std::vector<int>{1}));
  second->~Plain();
}

}  // namespace

TEST(Event, ClearRemovesEveryHandler) {
  eng::Event<void()> event;
  int calls = 0;
  for (int i = 0; i < 5; ++i) event.Add([&] { ++calls; });
  event.Clear();
  EXPECT_TRUE(event.empty());
  event.Invoke();
  EXPECT_EQ(calls, 0);
}

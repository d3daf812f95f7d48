// Destroying: end of frame, delayed (earliest wins), hierarchies, handles that test false.
#include <gtest/gtest.h>

#include <new>

#include "engine/core/scene.h"

namespace {

using eng::GameObject;
using eng::Ref;
using eng::Scene;

// Builds small scenes, destroys objects or components in them, and checks after one or more frames
// which handles still test true, what is left in the scene and which hooks ran. Counter adds one
// to an int owned by the test, so the count can be read after the component is gone. Its pointer
// must be set before the component is destroyed, because OnDestroy writes through it.
struct Counter : eng::Behaviour {
  int* destroyed = nullptr;
  void OnDestroy() override { ++*destroyed; }
};

TEST(Destroy, TakesEffectAtEndOfFrameForTheWholeBranch) {
  Scene scene;
  int destroyed = 0;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = scene.CreateObject("child", &parent.transform());
  child.AddComponent<Counter>().destroyed = &destroyed;
  Ref<GameObject> childRef = &child;
  Ref<Counter> counterRef = child.GetComponent<Counter>();

  scene.Destroy(parent);
  EXPECT_TRUE(childRef);  // still there during this frame
  scene.Frame(0.02f);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(counterRef);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(scene.objectCount(), 0);
}

// The allocator often hands a destroyed object's memory to the next one of its size: a handle to
// the old object must not take the new one for it.
TEST(Destroy, HandleToADestroyedObjectIsNotTheOneBuiltInItsPlace) {
  struct Plain : eng::Object {};
  alignas(Plain) unsigned char storage[sizeof(Plain)];
  Plain* first = new (storage) Plain;
  const Ref<const Plain> ref(first);
  first->~Plain();
  Plain* second = new (storage) Plain;
  // Without this check the test could pass for the wrong reason: two objects at different
  // addresses would differ anyway. Only at the same address do the next lines show that a Ref
  // compares more than the pointer.
  ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(ref == second);
  second->~Plain();
}

TEST(Destroy, DelayedDestroyEarlierTimeWins) {
  struct Case {
    float first, second, expectGoneBy;
  };
  // The pairs cover a later call that shortens the delay, a later call that must not lengthen it,
  // and a delay cut to none at all.
  for (const Case c : {Case{1.0f, 0.5f, 0.5f}, Case{0.5f, 1.0f, 0.5f}, Case{0.3f, 0.0f, 0.0f}}) {
    Scene scene;
    Ref<GameObject> ref = &scene.CreateObject("target");
    scene.Destroy(*ref, c.first);
    scene.Destroy(*ref, c.second);
    float t = 0.0f;
    while (ref && t < 2.0f) {
      scene.Frame(0.1f);
      t += 0.1f;
    }
    // The loop counts whole frames of 0.1 s, so 1.0 then 0.5 is gone after five frames, at t =
    // 0.5. A delay of 0 still needs the end of the first frame, hence the floor of 0.1.
    EXPECT_NEAR(t, std::max(c.expectGoneBy, 0.1f), 1e-4f) << c.first << " then " << c.second;
  }
}

TEST(Destroy, DestroyingAComponentKeepsItsObject) {
  Scene scene;
  int destroyed = 0;
  GameObject& obj = scene.CreateObject("obj");
  Counter& counter = obj.AddComponent<Counter>();
  counter.destroyed = &destroyed;
  scene.Destroy(counter);
  scene.Frame(0.02f);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(obj.GetComponent<Counter>(), nullptr);
  EXPECT_EQ(scene.objectCount(), 1);
}

TEST(Destroy, DestroyImmediateDuringUpdateKeepsOthersSafe) {
  struct Killer : eng::Behaviour {
    Ref<GameObject> victim;
    void Update() override {
      if (victim) scene().DestroyImmediate(*victim);
    }
  };
  struct Ticker : eng::Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
  };
  Scene scene;
  GameObject& killer = scene.CreateObject("killer");
  GameObject& victim = scene.CreateObject("victim");
  Ref<Ticker> ticker = &victim.AddComponent<Ticker>();
  killer.AddComponent<Killer>().victim = &victim;
  scene.Frame(0.02f);
  EXPECT_FALSE(ticker);
  // Killer updates again here. Its own handle to the victim is false by now, so it does not
  // destroy a second time.
  scene.Frame(0.02f);
  EXPECT_EQ(scene.objectCount(), 1);
}

TEST(Destroy, KeepsChildOrderOfSurvivors) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& a = scene.CreateObject("a", &parent.transform());
  GameObject& b = scene.CreateObject("b", &parent.transform());
  GameObject& c = scene.CreateObject("c", &parent.transform());
  GameObject& under = scene.CreateObject("under", &a.transform());
  GameObject& kept = scene.CreateObject("kept", &a.transform());
  int destroyed = 0;
  Counter& first = c.AddComponent<Counter>();
  first.destroyed = &destroyed;
  c.AddComponent<Counter>().destroyed = &destroyed;
  // In one frame: a child, a grandchild under a survivor, and one of two components of a survivor.
  scene.Destroy(b);
  scene.Destroy(under);
  scene.Destroy(first);
  scene.Frame(0.02f);
  ASSERT_EQ(parent.transform().childCount(), 2);
  EXPECT_EQ(parent.transform().GetChild(0), &a.transform());
  EXPECT_EQ(parent.transform().GetChild(1), &c.transform());
  ASSERT_EQ(a.transform().childCount(), 1);
  EXPECT_EQ(a.transform().GetChild(0), &kept.transform());
  // Both counters on c add to the same int, so 1 means that only the first was destroyed. The two
  // size checks below find the other one by type and in the object's full list.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(c.GetComponents<Counter>().size(), 1u);
  EXPECT_EQ(c.components().size(), 1u);
  // Left are parent, a, c and kept.
  EXPECT_EQ(scene.objectCount(), 4);
}

}  // namespace

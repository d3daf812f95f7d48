// Lifecycle of components: creation hooks, Start before the first Update, activation rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

using eng::GameObject;
using eng::Scene;

// Runs small scenes frame by frame and compares the exact sequence of hook calls with the expected
// one. The hooks of Probe append the probe's id and the hook's name to one shared list, so the
// order across several components shows as well as the order within one. The fixture empties the
// list before each test and gives each a scene of its own. Tests empty it again between steps to
// look at one step alone, so where a clear stands decides which calls a check sees.
std::vector<std::string> g_calls;

struct Probe : eng::Behaviour {
  std::string id;
  explicit Probe(std::string name = "p") : id(std::move(name)) {}
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Configured by its template before Awake runs.
struct Configured : eng::Behaviour {
  int value = 0;
  // Starts at a value no test sets, so an Awake that never ran is not mistaken for one that saw
  // the default 0.
  int seenInAwake = -1;
  void Awake() override { seenInAwake = value; }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  Scene scene;
};

TEST_F(Lifecycle, HooksRunInOrderAndStartPrecedesFirstUpdate) {
  eng::Template tmpl("probe", [](Scene& s) -> GameObject& {
    GameObject& o = s.CreateObject("probe");
    o.AddComponent<Probe>("a");
    return o;
  });
  scene.Instantiate(tmpl);
  // Both creation hooks have run by the time Instantiate returns, while Start waits for a frame.
  // The second frame below shows that Start runs once only.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  scene.Frame(0.1f);
  scene.Frame(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                               "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, TemplateConfiguresBeforeAwake) {
  eng::Template tmpl("cfg", [](Scene& s) -> GameObject& {
    GameObject& o = s.CreateObject("cfg");
    o.AddComponent<Configured>().value = 7;
    return o;
  });
  GameObject& made = scene.Instantiate(tmpl, eng::Vec3(1, 2, 3), eng::IdentityQuat());
  // Had Awake run inside AddComponent, before the assignment in the template, it would have seen
  // 0.
  EXPECT_EQ(made.GetComponent<Configured>()->seenInAwake, 7);
  EXPECT_FLOAT_EQ(made.transform().position().y, 2.0f);
}

TEST_F(Lifecycle, InactiveObjectsWakeOnActivationAndDisabledBehavioursSkipUpdates) {
  GameObject& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  GameObject& child = scene.CreateObject("child", &parent.transform());
  child.AddComponent<Probe>("c");
  // The child is active itself but its parent is not, so even Awake is held back until the parent
  // is activated.
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());

  parent.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  g_calls.clear();

  child.GetComponent<Probe>()->SetEnabled(false);
  scene.Frame(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));  // no Start while disabled
  g_calls.clear();
  child.GetComponent<Probe>()->SetEnabled(true);
  scene.Frame(0.1f);
  // Enabling again repeats OnEnable but not Awake. Start, held back so far, comes in the next
  // frame, before the first Update.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
  g_calls.clear();
  parent.SetActive(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
}

// Components kept waiting over many quiet frames still start the frame they may, however they are
// let go, and in the order they were made, whichever was let go first.
TEST_F(Lifecycle, WaitingComponentsStartInCreationOrderAfterQuietFrames) {
  // Four ways to be kept waiting: first and fourth wake and are then deactivated, second has only
  // its component disabled, and third sits under an inactive parent, so it has not even woken.
  GameObject& first = scene.CreateObject("first");
  first.AddComponent<Probe>("first");
  first.SetActive(false);
  GameObject& second = scene.CreateObject("second");
  Probe& secondProbe = second.AddComponent<Probe>("second");
  secondProbe.SetEnabled(false);
  GameObject& holder = scene.CreateObject("holder");
  holder.SetActive(false);
  scene.CreateObject("third", &holder.transform()).AddComponent<Probe>("third");
  GameObject& fourth = scene.CreateObject("fourth");
  fourth.AddComponent<Probe>("fourth");
  fourth.SetActive(false);

  const std::vector<std::pair<std::string, std::function<void()>>> releases = {
      {"second", [&] { secondProbe.SetEnabled(true); }},
      {"third", [&] { holder.SetActive(true); }},
  };
  for (const auto& [name, release] : releases) {
    for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
    g_calls.clear();
    release();
    scene.Frame(0.1f);
    // Counts one entry instead of comparing the whole list, because probes released earlier keep
    // adding their updates.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), name + ".Start"), 1) << name;
  }

  for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
  // Released in the reverse of creation order, so starting in order of release would give fourth
  // before first.
  fourth.SetActive(true);
  first.SetActive(true);
  // Cleared after the activations, so their OnEnable calls are dropped and the first two entries
  // of the next frame must be the two starts. The updates of second and third, already running,
  // come after them.
  g_calls.clear();
  scene.Frame(0.1f);
  const std::vector<std::string> starts(g_calls.begin(), g_calls.begin() + 2);
  EXPECT_EQ(starts, (std::vector<std::string>{"first.Start", "fourth.Start"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : eng::Behaviour {
    bool done = false;
    void Update() override {
      // Without the flag each frame would add another object, and the second frame's entries would
      // be mixed with new creation hooks.
      if (done) return;
      done = true;
      scene().CreateObject("late").AddComponent<Probe>("late");
    }
  };
  scene.CreateObject("spawner").AddComponent<Spawner>();
  scene.Frame(0.1f);
  // The hooks ran inside the spawner's Update. Nothing else is logged, so the new object got
  // neither Start nor an update in the frame that made it.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  scene.Frame(0.1f);
  EXPECT_EQ(g_calls.at(2), "late.Start");
  EXPECT_EQ(g_calls.at(3), "late.Update");
}

TEST_F(Lifecycle, TimeAdvancesWithScale) {
  eng::Time::timeScale = 0.5f;
  scene.Frame(0.1f);
  EXPECT_FLOAT_EQ(eng::Time::deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(eng::Time::unscaledDeltaTime, 0.1f);
  EXPECT_EQ(eng::Time::frameCount, 1);
  // The scale is static and outlives this scene, so it is put back; otherwise later tests in the
  // same process would run at half speed.
  eng::Time::timeScale = 1.0f;
}

TEST_F(Lifecycle, FindingComponents) {
  GameObject& root = scene.CreateObject("root");
  GameObject& a = scene.CreateObject("a", &root.transform());
  GameObject& b = scene.CreateObject("b", &a.transform());
  // b gets its probe before a does, so the lookups below tell hierarchy order from the order in
  // which components were added.
  b.AddComponent<Probe>("b");
  a.AddComponent<Probe>("a");
  // The search upwards begins at the object itself, so b finds its own probe and not the one on a.
  EXPECT_EQ(b.GetComponentInParent<Probe>()->id, "b");
  EXPECT_EQ(root.GetComponentInChildren<Probe>()->id, "a");
  a.SetActive(false);
  // Deactivating a also hides b beneath it, leaving no active probe. Passing true brings both
  // back.
  EXPECT_TRUE(root.GetComponentsInChildren<Probe>().empty());
  EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
  EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Probe>(true)->id, "a");
  // Find reaches below direct children, since b is a grandchild of root, and is not stopped by the
  // inactive a.
  EXPECT_EQ(root.transform().Find("b"), &b.transform());
}

}  // namespace

namespace {

TEST_F(Lifecycle, AssembledSceneRunsAllCreationHooksThenEveryStartBeforeAnyUpdate) {
  scene.Batch([&] {
    scene.CreateObject("one").AddComponent<Probe>("1");
    scene.CreateObject("two").AddComponent<Probe>("2");
  });
  scene.Frame(0.02f);
  // Creation hooks run object by object, both of 1 before those of 2. The frame then goes in
  // passes over all components: each Start, then each Update, then each LateUpdate, so an Update
  // can rely on the other's Start having run.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"1.Awake", "1.OnEnable", "2.Awake", "2.OnEnable", "1.Start",
                                               "2.Start", "1.Update", "2.Update", "1.LateUpdate",
                                               "2.LateUpdate"}));
}

}  // namespace

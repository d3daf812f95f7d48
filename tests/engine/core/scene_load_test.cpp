// Scene loads: kept objects survive with everything under them, every other object is destroyed,
// and the new scene's objects wake once all of them exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

using eng::GameObject;
using eng::Scene;

std::vector<std::string> g_calls;

struct Probe : eng::Behaviour {
  int updates = 0;
  void Awake() override { g_calls.push_back(gameObject().name() + ".Awake"); }
  void Update() override {
    ++updates;
    g_calls.push_back(gameObject().name() + ".Update");
  }
  void OnDestroy() override { g_calls.push_back(gameObject().name() + ".OnDestroy"); }
};

// Sees, in its Awake, whether its partner of the same load already exists.
struct FindsPartner : eng::Behaviour {
  bool partnerFound = false;
  void Awake() override { partnerFound = scene().Find("Partner") != nullptr; }
};

// Loads a scene of one "Next" object from its Update, then looks whether it is still there.
struct Loader : eng::Behaviour {
  void Update() override {
    scene().LoadScene([](Scene& s) { s.CreateObject("Next").AddComponent<Probe>(); });
    g_calls.push_back(gameObject().IsAlive() ? "Loader still alive" : "Loader gone");
  }
};

class SceneLoad : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  Scene scene;
};

TEST_F(SceneLoad, KeptObjectsSurviveWithTheirChildrenAndTheRestIsDestroyed) {
  GameObject& kept = scene.CreateObject("Kept");
  auto& keptProbe = kept.AddComponent<Probe>();
  GameObject& keptChild = scene.CreateObject("KeptChild", &kept.transform());
  GameObject& plain = scene.CreateObject("Plain");
  plain.AddComponent<Probe>();
  GameObject& plainChild = scene.CreateObject("PlainChild", &plain.transform());
  // Kept while under a parent that is not: lifted out, where it stood.
  plain.transform().SetPosition({5, 0, 0});
  GameObject& lifted = scene.CreateObject("Lifted", &plain.transform());
  lifted.transform().SetLocalPosition({1, 2, 3});
  scene.KeepAcrossLoads(kept);
  scene.KeepAcrossLoads(lifted);
  scene.Frame(0.1f);
  g_calls.clear();

  const eng::Ref<GameObject> plainRef(plain), plainChildRef(plainChild);
  scene.LoadScene([](Scene& s) {
    s.CreateObject("FindsIt").AddComponent<FindsPartner>();
    s.CreateObject("Partner");
  });

  EXPECT_FALSE(plainRef);
  EXPECT_FALSE(plainChildRef);
  EXPECT_TRUE(kept.IsAlive());
  EXPECT_TRUE(keptChild.IsAlive());
  EXPECT_EQ(keptChild.transform().parent(), &kept.transform());
  ASSERT_TRUE(lifted.IsAlive());
  EXPECT_EQ(lifted.transform().parent(), nullptr);
  EXPECT_EQ(lifted.transform().position(), eng::Vec3(6, 2, 3));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Plain.OnDestroy"}));
  g_calls.clear();
  ASSERT_NE(scene.Find("FindsIt"), nullptr);
  EXPECT_TRUE(scene.Find("FindsIt")->GetComponent<FindsPartner>()->partnerFound) << "hooks wait for the whole scene";
  EXPECT_EQ(scene.objectCount(), 5);

  // The survivor keeps running, and is still kept at the next load.
  scene.Frame(0.1f);
  EXPECT_EQ(keptProbe.updates, 2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Kept.Update"}));
  scene.LoadScene([](Scene&) {});
  EXPECT_TRUE(kept.IsAlive());
  EXPECT_TRUE(lifted.IsAlive());
  EXPECT_EQ(scene.Find("Partner"), nullptr);
}

TEST_F(SceneLoad, ALoadAskedForDuringAFrameHappensAtItsEnd) {
  GameObject& loaderObject = scene.CreateObject("Loader");
  loaderObject.AddComponent<Loader>();
  GameObject& other = scene.CreateObject("Other");
  other.AddComponent<Probe>();
  const eng::Ref<GameObject> loaderRef(loaderObject), otherRef(other);
  g_calls.clear();
  scene.Frame(0.1f);

  EXPECT_FALSE(loaderRef);
  EXPECT_FALSE(otherRef);
  ASSERT_NE(scene.Find("Next"), nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Loader still alive", "Other.Update", "Other.OnDestroy", "Next.Awake"}));
}

}  // namespace

// Ray and sphere queries see every enabled collider of active objects, nearest first.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;
using eng::Vec3;

// Each test starts from a fresh copy of this row and may move or disable its boxes. Shapes that
// tests add stand at y 10 or higher, out of the way of rays along the row.
class Queries : public PhysicsScene {
 protected:
  // A wall and two boxes in a row along +z, and a box off to the side.
  void SetUp() override {
    // The faces towards the origin are at z 4.75 for Wall, 9.5 for Near and 19 for Far; the
    // expected distances below come from these.
    Box("Wall", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 0.5f});
    // The only box here with a body, so hits can be checked both with and without one. Kinematic
    // keeps it in place.
    Box("Near", {0.0f, 0.0f, 10.0f}, Vec3(1.0f)).AddComponent<eng::Rigidbody>().SetKinematic(true);
    Box("Far", {0.0f, 0.0f, 20.0f}, Vec3(2.0f));
    // Spans x from 4.5 to 5.5, so rays along the z axis pass it by.
    Box("Side", {5.0f, 0.0f, 10.0f}, Vec3(1.0f));
  }
  std::vector<std::string> NamesAlongZ(float maxDistance = eng::Physics::kInfinity) {
    std::vector<std::string> names;
    // The direction has length 3 on purpose: distances and the limit must still be in world units.
    // Left unscaled, the wall would be reported at about 1.58, and a limit of 10 would reach out
    // to 30.
    for (const auto& h : eng::Physics::RaycastAll(scene, Vec3(0.0f), {0.0f, 0.0f, 3.0f}, maxDistance))
      names.push_back(h.collider->gameObject().name());
    return names;
  }
};

TEST_F(Queries, RayReturnsEveryColliderAlongItNearestFirst) {
  const auto hits = eng::Physics::RaycastAll(scene, Vec3(0.0f), {0.0f, 0.0f, 3.0f});
  ASSERT_EQ(hits.size(), 3u);
  const char* names[] = {"Wall", "Near", "Far"};
  const float distances[] = {4.75f, 9.5f, 19.0f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i].collider->gameObject().name(), names[i]);
    EXPECT_NEAR(hits[i].distance, distances[i], 1e-3f);
    // The ray starts at the origin and runs along z, so the hit's z equals its distance.
    EXPECT_NEAR(hits[i].point.z, distances[i], 1e-3f);
    EXPECT_NEAR(hits[i].normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hits[i].transform(), &hits[i].collider->transform());
  }
  EXPECT_EQ(hits[1].rigidbody, scene.Find("Near")->GetComponent<eng::Rigidbody>());
  EXPECT_EQ(hits[0].rigidbody, nullptr);
}

// The first-hit ray: the nearest collider within reach, or with a tag the nearest so tagged,
// whatever stands in front of it; nothing past its end, and nothing for a ray that cannot be cast.
TEST_F(Queries, FirstHitRayFindsTheNearestWithinReachOrTheNearestTagged) {
  scene.Find("Far")->SetTag("Enemy");
  scene.Find("Side")->SetTag("Enemy");
  struct Case {
    Vec3 direction;
    float reach;
    std::string tag;
    const char* expected;  // null: no hit
    float distance;
  } cases[] = {
      {{0.0f, 0.0f, 3.0f}, 100.0f, "", "Wall", 4.75f},
      {{0.0f, 0.0f, 3.0f}, 100.0f, "Enemy", "Far", 19.0f},
      {{0.0f, 0.0f, 3.0f}, 15.0f, "Enemy", nullptr, 0.0f},
      {{0.0f, 0.0f, 3.0f}, 4.0f, "", nullptr, 0.0f},
      {{0.0f, 0.0f, 3.0f}, 100.0f, "Nobody", nullptr, 0.0f},
      {{0.0f, 0.0f, 0.0f}, 100.0f, "", nullptr, 0.0f},
      {{0.0f, 0.0f, 3.0f}, eng::Physics::kInfinity, "", nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " reach " + std::to_string(c.reach));
    eng::RaycastHit hit;
    const bool found = eng::Physics::Raycast(scene, Vec3(0.0f), c.direction, c.reach, hit, c.tag);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  }
  // A tagged collider that moves into the line is seen at once.
  scene.Find("Side")->transform().SetPosition({0.0f, 0.0f, 12.0f});
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast(scene, Vec3(0.0f), {0.0f, 0.0f, 1.0f}, 100.0f, hit, "Enemy"));
  EXPECT_EQ(hit.collider->gameObject().name(), "Side");
  EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
}

// Where a ray meets a turned box and a ball: the entry point, its distance and the face normal.
TEST_F(Queries, RayMeetsTurnedBoxesAndBallsWhereTheirSurfaceIs) {
  // Turned by 45 degrees, the cube of edge 2 points an edge at the ray, about 1.414 in front of
  // its centre. The ray is shifted to x -0.3 because the normal on the edge itself would be
  // ambiguous; there the face lies 0.3 further back, at about 8.886.
  eng::GameObject& turned = Box("Turned", {0.0f, 10.0f, 10.0f}, Vec3(2.0f));
  turned.transform().SetRotation(eng::AngleAxis(45.0f, eng::kUp));
  Ball("Ball", {0.0f, 20.0f, 10.0f}, 1.5f).AddComponent<eng::Rigidbody>().SetUseGravity(false);
  // The ball has radius 1.5. Head on it is met at 10 - 1.5 = 8.5; half a unit higher the surface
  // is only sqrt(2.25 - 0.25), about 1.414, before the centre, which gives about 8.586.
  struct Case {
    Vec3 from;
    float distance;
    Vec3 normal;
  } cases[] = {
      {{-0.3f, 10.0f, 0.0f}, 10.0f - std::sqrt(2.0f) + 0.3f, glm::normalize(Vec3(-1.0f, 0.0f, -1.0f))},
      {{0.0f, 20.0f, 0.0f}, 8.5f, {0.0f, 0.0f, -1.0f}},
      {{0.0f, 20.5f, 0.0f}, 10.0f - std::sqrt(1.5f * 1.5f - 0.25f), glm::normalize(Vec3(0.0f, 0.5f, -std::sqrt(2.0f)))},
  };
  for (const Case& c : cases) {
    const auto hits = eng::Physics::RaycastAll(scene, c.from, {0.0f, 0.0f, 1.0f}, 100.0f);
    ASSERT_FALSE(hits.empty()) << c.from.y;
    EXPECT_NEAR(hits[0].distance, c.distance, 1e-3f) << c.from.y;
    // The dot product of two unit vectors is 1 only when they agree; this tolerance allows roughly
    // 2.5 degrees.
    EXPECT_NEAR(glm::dot(hits[0].normal, c.normal), 1.0f, 1e-3f) << c.from.y;
  }
}

TEST_F(Queries, RayLengthAndDirectionLimits) {
  // The limit of 10 lies between Near at 9.5 and Far at 19, and the 4 in the next check stops
  // short of the wall at 4.75.
  EXPECT_EQ(NamesAlongZ(10.0f), (std::vector<std::string>{"Wall", "Near"}));
  EXPECT_EQ(NamesAlongZ(4.0f), std::vector<std::string>{});
  // A zero vector cannot be normalised, so it has to give no hits.
  EXPECT_TRUE(eng::Physics::RaycastAll(scene, Vec3(0.0f), Vec3(0.0f)).empty());
  EXPECT_TRUE(eng::Physics::RaycastAll(scene, Vec3(0.0f), {0.0f, 0.0f, 1.0f}, -1.0f).empty());
  // NaN compares false with everything, so a plain test for a negative length would not catch it.
  EXPECT_TRUE(eng::Physics::RaycastAll(scene, Vec3(0.0f), {0.0f, 0.0f, 1.0f}, std::nanf("")).empty());
  // From far outside everything, an endless ray still reaches the whole row.
  const auto fromAfar = eng::Physics::RaycastAll(scene, {0.0f, 0.0f, -5000.0f}, {0.0f, 0.0f, 1.0f});
  ASSERT_EQ(fromAfar.size(), 3u);
  // The expected value is 5000 + 19. The tolerance is wider than elsewhere because floats near
  // 5000 are about 0.0005 apart.
  EXPECT_NEAR(fromAfar[2].distance, 5019.0f, 0.01f);
}

TEST_F(Queries, DisabledAndInactiveCollidersAreInvisible) {
  // One box loses just its collider and the other its whole object. Queries follow at once, with
  // no frame in between.
  scene.Find("Wall")->GetComponent<eng::Collider>()->SetEnabled(false);
  scene.Find("Far")->SetActive(false);
  EXPECT_EQ(NamesAlongZ(), std::vector<std::string>{"Near"});
  EXPECT_TRUE(eng::Physics::OverlapSphere(scene, {0.0f, 0.0f, 5.0f}, 1.0f).empty());

  scene.Find("Wall")->GetComponent<eng::Collider>()->SetEnabled(true);
  // Only the wall returns, as Far is still inactive.
  EXPECT_EQ(NamesAlongZ(), (std::vector<std::string>{"Wall", "Near"}));
}

// The colliders sit on children without bodies of their own. Each gives its own hit, while both
// report the parent's body.
TEST_F(Queries, RayHitsEachColliderOfACompoundBody) {
  eng::GameObject& body = scene.CreateObject("Body");
  body.transform().SetPosition({0.0f, 10.0f, 0.0f});
  body.AddComponent<eng::Rigidbody>().SetKinematic(true);
  Box("Upper", {0.0f, 12.0f, 0.0f}, Vec3(1.0f), &body.transform());
  Box("Lower", {0.0f, 10.0f, 0.0f}, Vec3(1.0f), &body.transform());

  const auto hits = eng::Physics::RaycastAll(scene, {0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "Upper");
  EXPECT_EQ(hits[1].collider->gameObject().name(), "Lower");
  // Lower's top is at 10.5, so the ray from 20 meets it after 9.5, even though Upper is in the
  // way.
  EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
  EXPECT_EQ(hits[0].rigidbody, body.GetComponent<eng::Rigidbody>());
  EXPECT_EQ(hits[1].rigidbody, body.GetComponent<eng::Rigidbody>());
}

TEST_F(Queries, OverlapSphereFindsEachTouchedColliderOnce) {
  // Near ends at z 10.5, so a sphere of radius 1 reaches it from 11.4 but not from 11.6. From x
  // 2.5, the faces of Near and Side are both 2.0 away, just inside a radius of 2.1. The negative
  // radius is tried inside Near, where any real sphere would find something.
  struct Case {
    Vec3 centre;
    float radius;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, 10.0f}, 0.1f, {"Near"}},           // inside a box
      {{0.0f, 0.0f, 11.4f}, 1.0f, {"Near"}},           // reaches its face
      {{0.0f, 0.0f, 11.6f}, 1.0f, {}},                 // just short of it
      {{2.5f, 0.0f, 10.0f}, 2.1f, {"Near", "Side"}},   // between two boxes
      {{0.0f, 0.0f, 15.0f}, 20.0f, {"Wall", "Near", "Far", "Side"}},
      {{0.0f, 0.0f, 10.0f}, -1.0f, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (eng::Collider* col : eng::Physics::OverlapSphere(scene, c.centre, c.radius)) names.push_back(col->gameObject().name());
    // The order of an overlap result is not being tested, so both lists are sorted. Duplicates
    // survive sorting, so a collider returned twice still fails the comparison.
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = c.names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << "sphere at z " << c.centre.z << " x " << c.centre.x << " radius " << c.radius;
  }
}

TEST_F(Queries, RoundShapesHaveTheirSize) {
  eng::GameObject& standing = scene.CreateObject("Standing");
  standing.transform().SetPosition({0.0f, 10.0f, 40.0f});
  auto& upright = standing.AddComponent<eng::CapsuleCollider>();
  upright.SetRadius(0.5f);
  // The height includes both caps: the capsule runs from y 8.5 to 11.5, with the centre of the top
  // cap at y 11. A ray 0.3 off the axis therefore meets the cap at 11 + sqrt(0.25 - 0.09) = 11.4,
  // a distance of 8.6 from 20.
  upright.SetHeight(3.0f);
  eng::GameObject& lying = scene.CreateObject("Lying");
  lying.transform().SetPosition({0.0f, 10.0f, 50.0f});
  auto& sideways = lying.AddComponent<eng::CapsuleCollider>();
  // The radius stays at its default, and the expected side hit at 9.5 counts on that being 0.5.
  sideways.SetHeight(3.0f);
  sideways.SetDirection(0);
  eng::GameObject& ball = scene.CreateObject("Ball");
  ball.transform().SetPosition({0.0f, 10.0f, 60.0f});
  ball.AddComponent<eng::SphereCollider>().SetRadius(0.7f);
  // Lifts the sphere to y 11 while its object stays at 10, so its top is at 11.7.
  ball.GetComponent<eng::SphereCollider>()->SetCenter({0.0f, 1.0f, 0.0f});

  struct Case {
    Vec3 from, direction;
    float distance;
  };
  const Case cases[] = {
      {{0.0f, 20.0f, 40.0f}, {0.0f, -1.0f, 0.0f}, 8.5f},   // top cap of the upright capsule
      {{5.0f, 10.0f, 40.0f}, {-1.0f, 0.0f, 0.0f}, 4.5f},   // its side
      {{0.3f, 20.0f, 40.0f}, {0.0f, -1.0f, 0.0f}, 8.6f},   // its top cap, off the axis
      {{5.0f, 11.2f, 40.2f}, {-1.0f, 0.0f, 0.0f}, 4.5f + 0.5f - std::sqrt(0.25f - 0.04f - 0.04f)},  // the cap's edge
      {{10.0f, 10.0f, 50.0f}, {-1.0f, 0.0f, 0.0f}, 8.5f},  // end cap of the lying one
      {{0.0f, 20.0f, 50.0f}, {0.0f, -1.0f, 0.0f}, 9.5f},   // its side
      {{0.0f, 20.0f, 60.0f}, {0.0f, -1.0f, 0.0f}, 8.3f},   // ball lifted by its centre
  };
  for (const Case& c : cases) {
    const auto hits = eng::Physics::RaycastAll(scene, c.from, c.direction, 30.0f);
    // The shapes stand 10 apart along z, so each ray can meet only one of them.
    ASSERT_EQ(hits.size(), 1u) << "from " << c.from.x << "," << c.from.y << "," << c.from.z;
    EXPECT_NEAR(hits[0].distance, c.distance, 1e-3f) << "from " << c.from.x << "," << c.from.y << "," << c.from.z;
  }
  EXPECT_NEAR(sideways.bounds().size().x, 3.0f, 1e-5f);
  // Has to exist before the bad call to catch its warning. The rejected value must leave the
  // earlier direction, 0, in place.
  eng::LogCapture log;
  sideways.SetDirection(3);
  EXPECT_EQ(sideways.direction(), 0);
  EXPECT_TRUE(log.Contains("CapsuleCollider on 'Lying': direction must be 0 (X), 1 (Y) or 2 (Z), got 3"));
}

TEST_F(Queries, CollidersTakeTheWorldScaleOfTheirObjects) {
  eng::GameObject& statue = scene.CreateObject("Statue");
  statue.transform().SetPosition({0.0f, 10.0f, 0.0f});
  statue.transform().SetLocalScale(Vec3(2.0f));
  // Size 1 is in the box's local units; under a parent scaled by 2 the edge becomes 2 in the world
  // and the top lies at 11. The box is centred on the statue, so scaling does not shift it.
  Box("Plinth", {0.0f, 10.0f, 0.0f}, Vec3(1.0f), &statue.transform());
  // Casts anew on every call, so the rays after the second scale change cannot reuse an old
  // result.
  auto down = [&] { return eng::Physics::RaycastAll(scene, {0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}); };
  ASSERT_EQ(down().size(), 1u);
  EXPECT_NEAR(down()[0].distance, 9.0f, 1e-3f);

  statue.transform().SetLocalScale(Vec3(4.0f));
  ASSERT_EQ(down().size(), 1u);
  // With scale 4 the top is at 12, found without running a frame first.
  EXPECT_NEAR(down()[0].distance, 8.0f, 1e-3f);
}

// Under a stretched parent the lengths of a collider's own axes change as it turns: a static box
// and a kinematic body's box turned a quarter keep the world shape the stretch gives them.
TEST_F(Queries, CollidersTurnedUnderAStretchedParentKeepTheirWorldShape) {
  for (const bool kinematic : {false, true}) {
    eng::GameObject& rack = scene.CreateObject(kinematic ? "KinematicRack" : "StaticRack");
    rack.transform().SetPosition({0.0f, 10.0f, 0.0f});
    rack.transform().SetLocalScale({1.0f, 4.0f, 1.0f});
    eng::GameObject& bar = Box("Bar", {0.0f, 10.0f, 0.0f}, Vec3(1.0f), &rack.transform());
    if (kinematic) bar.AddComponent<eng::Rigidbody>().SetKinematic(true);
    auto down = [&] {
      const auto hits = eng::Physics::RaycastAll(scene, {0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
      return hits.size() == 1 ? hits[0].distance : -1.0f;
    };
    RunFrames(1);
    EXPECT_NEAR(down(), 8.0f, 1e-3f) << kinematic;  // 4 high, its top at 12
    // Its own X axis now stands upright and is the one stretched; still 4 high.
    bar.transform().SetLocalRotation(eng::Euler(0.0f, 0.0f, 90.0f));
    EXPECT_NEAR(down(), 8.0f, 1e-3f) << kinematic;
    RunFrames(1);
    EXPECT_NEAR(down(), 8.0f, 1e-3f) << kinematic;
    scene.DestroyImmediate(rack);
    RunFrames(1);
  }
}

// Queries limited to some layers see only their objects, and always where they are now: after a
// move on another layer (which they need not wait for), after a move on theirs, and after an
// object moved and then changed layer.
TEST_F(Queries, QueriesOfSomeLayersSeeTheirObjectsWhereTheyAreNow) {
  using eng::Physics;
  const uint32_t three = Physics::LayerMask(3);
  eng::GameObject& far = *scene.Find("Far");
  eng::GameObject& near = *scene.Find("Near");
  eng::GameObject& side = *scene.Find("Side");
  far.layer = 3;
  const auto names = [&](uint32_t layers) {
    std::vector<std::string> out;
    for (const auto& h : Physics::RaycastAll(scene, Vec3(0.0f), {0.0f, 0.0f, 1.0f}, Physics::kInfinity, layers))
      out.push_back(h.collider->gameObject().name());
    return out;
  };
  using Names = std::vector<std::string>;
  RunFrames(1);
  EXPECT_EQ(names(three), Names{"Far"});
  EXPECT_EQ(names(Physics::LayerMask(0)), (Names{"Wall", "Near"}));
  EXPECT_TRUE(names(0).empty());

  near.transform().SetPosition({0.0f, 0.0f, 30.0f});  // a body on layer 0 goes behind Far
  EXPECT_EQ(names(three), Names{"Far"});
  EXPECT_EQ(names(Physics::kAllLayers), (Names{"Wall", "Far", "Near"}));
  far.transform().SetPosition({0.0f, 0.0f, 40.0f});
  EXPECT_EQ(names(three), Names{"Far"});
  EXPECT_EQ(names(Physics::kAllLayers), (Names{"Wall", "Near", "Far"}));

  side.transform().SetPosition({0.0f, 0.0f, 50.0f});
  side.layer = 3;
  EXPECT_EQ(names(three), (Names{"Far", "Side"}));
  eng::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(scene, Vec3(0.0f), {0.0f, 0.0f, 1.0f}, 100.0f, hit, {}, three));
  EXPECT_EQ(hit.collider->gameObject().name(), "Far");
  EXPECT_TRUE(Physics::OverlapSphere(scene, {0.0f, 0.0f, 40.0f}, 0.5f, Physics::LayerMask(0)).empty());
  EXPECT_EQ(Physics::OverlapSphere(scene, {0.0f, 0.0f, 40.0f}, 0.5f, three).size(), 1u);

  // A layer number outside 0 to 31 is in no mask: only queries of every layer see the object.
  far.layer = 40;
  EXPECT_EQ(names(three), Names{"Side"});
  EXPECT_EQ(names(Physics::kAllLayers), (Names{"Wall", "Near", "Far", "Side"}));
}

TEST_F(Queries, StaticColliderMovedThisFrameIsFoundWhereItIsNow) {
  // At z 30 the box stands behind Far, so its name must move to the end of the list.
  scene.Find("Side")->transform().SetPosition({0.0f, 0.0f, 30.0f});
  EXPECT_EQ(NamesAlongZ(), (std::vector<std::string>{"Wall", "Near", "Far", "Side"}));
}

// However a body moves between two rays, the second sees it where it is now: a kinematic piece
// carried by its parent, a collider animated under a kinematic body, a dynamic body placed by
// game code, and a body that has just fallen a step.
TEST_F(Queries, RayAfterABodyMovedSeesItWhereItIsNow) {
  eng::GameObject& rig = scene.CreateObject("Rig");
  rig.transform().SetPosition({0.0f, 10.0f, 0.0f});
  Box("Carried", {0.0f, 10.0f, 12.0f}, Vec3(1.0f), &rig.transform()).AddComponent<eng::Rigidbody>().SetKinematic(true);
  // Has no body of its own, so it belongs to Carried, the nearest body above it.
  eng::GameObject& arm = Box("Arm", {0.0f, 10.0f, 16.0f}, Vec3(1.0f), &scene.Find("Carried")->transform());
  eng::GameObject& ball = Ball("Ball", {0.0f, 10.0f, 25.0f});
  // Keeps the ball at its height through the frames, so only the code below moves it.
  ball.GetComponent<eng::Rigidbody>()->SetUseGravity(false);
  eng::GameObject& faller = Ball("Faller", {0.0f, 10.0f, 30.0f});
  const auto namesAt = [&](float y) {
    std::vector<std::string> names;
    for (const auto& h : eng::Physics::RaycastAll(scene, {0.0f, y, 0.0f}, {0.0f, 0.0f, 1.0f}))
      names.push_back(h.collider->gameObject().name());
    return names;
  };
  // The bodies are stepped once before anything moves, so the checks below are about updating
  // known poses. Faller sinks only about 0.004 and is still in the ray at 10.
  RunFrames(1);
  ASSERT_EQ(namesAt(10.0f), (std::vector<std::string>{"Carried", "Arm", "Ball", "Faller"}));

  rig.transform().SetPosition({0.0f, 20.0f, 0.0f});  // takes Carried and Arm up to 20
  EXPECT_EQ(namesAt(10.0f), (std::vector<std::string>{"Ball", "Faller"}));
  EXPECT_EQ(namesAt(20.0f), (std::vector<std::string>{"Carried", "Arm"}));

  // Relative to Carried, now at (0, 20, 12), this puts the arm at (0, 25, 16).
  arm.transform().SetLocalPosition({0.0f, 5.0f, 4.0f});  // animated up to 25 under its body
  EXPECT_EQ(namesAt(20.0f), (std::vector<std::string>{"Carried"}));
  EXPECT_EQ(namesAt(25.0f), (std::vector<std::string>{"Arm"}));

  ball.transform().SetPosition({0.0f, 25.0f, 40.0f});
  EXPECT_EQ(namesAt(25.0f), (std::vector<std::string>{"Arm", "Ball"}));

  faller.GetComponent<eng::Rigidbody>()->SetVelocity({0.0f, -60.0f, 0.0f});
  RunFrames(1);  // down 1.2 in one step: out of the ray at 10
  EXPECT_EQ(namesAt(10.0f), std::vector<std::string>{});
  // Aims at the height the step wrote to the transform, so this fails if the transform and the
  // collider disagree.
  EXPECT_EQ(namesAt(faller.transform().position().y), (std::vector<std::string>{"Faller"}));
}

}  // namespace

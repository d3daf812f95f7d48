// Spline paths and followers, driven through a real scene: arc-length evenness, trigger and
// end notifications, jumps that notify nothing, and a listener that stops the ride at its trigger.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/path/spline_follower.h"
#include "engine/path/spline_path.h"

namespace {

using eng::Scene;
using eng::SplineFollower;
using eng::SplinePath;
using eng::Vec3;

constexpr float kDt = 0.02f;

struct Ride {
  Scene scene;
  SplinePath* path = nullptr;
  SplineFollower* follower = nullptr;
  int ends = 0;

  explicit Ride(std::vector<Vec3> points, float speed) {
    eng::GameObject& p = scene.CreateObject("path");
    path = &p.AddComponent<SplinePath>();
    path->SetPoints(std::move(points));
    eng::GameObject& rig = scene.CreateObject("rig");
    follower = &rig.AddComponent<SplineFollower>();
    follower->followSpeed = speed;
    follower->SetPath(path);
    follower->onEndReached.Add([this] { ++ends; });
  }
  // A counter of how often the trigger at `position` fires.
  int* Count(double position) {
    counts.push_back(0);
    int* slot = &counts.back();
    path->AddTrigger("stops", position).onCross.Add([slot] { ++*slot; });
    return slot;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame(kDt);
  }
  std::deque<int> counts;
};

TEST(SplinePath, ArcLengthSamplesAreEvenAndTheCurvePassesThroughItsPoints) {
  Scene scene;
  eng::GameObject& obj = scene.CreateObject("path");
  obj.transform().SetPosition({5, 1, -3});
  SplinePath& path = obj.AddComponent<SplinePath>();
  const std::vector<Vec3> points = {{0, 0, 0}, {1, 0, 0}, {10, 0, 5}, {12, 2, 20}, {12.5f, 2, 21}};
  path.SetPoints(points);

  double polyline = 0.0;
  for (size_t i = 1; i < points.size(); ++i) polyline += glm::length(points[i] - points[i - 1]);
  EXPECT_GE(path.length(), polyline - 1e-3);
  EXPECT_LT(path.length(), polyline * 1.2);

  const int n = 200;
  const double step = path.length() / n;
  Vec3 prev = path.Evaluate(0.0).position;
  for (int i = 1; i <= n; ++i) {
    const Vec3 p = path.Evaluate(static_cast<double>(i) / n).position;
    EXPECT_NEAR(glm::length(p - prev), step, step * 0.02) << "sample " << i;
    prev = p;
  }
  // Every control point lies on the curve, in world space.
  for (const Vec3& cp : points) {
    const Vec3 world = cp + Vec3(5, 1, -3);
    float best = 1e9f;
    for (int i = 0; i <= 2000; ++i) best = std::min(best, glm::length(path.Evaluate(i / 2000.0).position - world));
    EXPECT_LT(best, 0.05f) << cp.x << "," << cp.y << "," << cp.z;
  }
  EXPECT_NEAR(glm::length(path.Evaluate(-1.0).position - Vec3(5, 1, -3)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(path.Evaluate(2.0).position - Vec3(17.5f, 3, 18)), 0.0f, 1e-4f);
}

TEST(SplinePath, DegenerateInputsAreSafe) {
  Scene scene;
  SplinePath& path = scene.CreateObject("path").AddComponent<SplinePath>();
  path.SetPoints({{1, 2, 3}, {1, 2, 3}});  // one point, repeated
  EXPECT_EQ(path.length(), 0.0);
  EXPECT_EQ(path.Evaluate(0.5).position, Vec3(1, 2, 3));

  eng::LogCapture log;
  EXPECT_EQ(path.AddTrigger("g", 1.5, "far").position, 1.0);
  EXPECT_TRUE(log.Contains("'far'"));
  EXPECT_TRUE(log.Contains("outside 0..1"));
}

TEST(SplineFollower, ReachesTheEndAfterLengthOverSpeedAndNotifiesOnce) {
  Ride ride({{0, 0, 0}, {0, 0, 4}, {0, 0, 10}}, 2.0f);  // a straight path of length 10
  ASSERT_NEAR(ride.path->length(), 10.0, 1e-3);
  int* half = ride.Count(0.5);
  int* atEnd = ride.Count(1.0);

  int frames = 0;
  while (ride.ends == 0 && frames < 1000) {
    ride.scene.Frame(kDt);
    ++frames;
  }
  EXPECT_NEAR(frames * kDt, 5.0f, 2 * kDt);
  EXPECT_EQ(*half, 1);
  EXPECT_EQ(*atEnd, 1);
  const eng::Transform& rig = ride.follower->transform();
  EXPECT_NEAR(glm::length(rig.position() - Vec3(0, 0, 10)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(rig.forward(), Vec3(0, 0, 1)), 1.0f, 1e-3f);

  ride.Run(100);  // standing at the end notifies nothing more
  EXPECT_EQ(ride.ends, 1);
  EXPECT_EQ(*atEnd, 1);
}

TEST(SplineFollower, JumpsNotifyNothingAndMotionFromThereFiresOnlyWhatItPasses) {
  Ride ride({{0, 0, 0}, {0, 0, 10}}, 5.0f);
  int* early = ride.Count(0.2);
  int* late = ride.Count(0.8);

  ride.follower->SetPercent(0.9);  // past both
  ride.Run(1);
  ride.follower->SetDistance(1.0);  // back before both
  ride.follower->SetDistance(10.0);  // right at the end
  ride.Run(3);
  EXPECT_EQ(*early + *late + ride.ends, 0);
  EXPECT_NEAR(ride.follower->transform().position().z, 10.0f, 1e-4f);

  ride.follower->SetPercent(0.5);
  ride.Run(60);
  EXPECT_EQ(*early, 0);
  EXPECT_EQ(*late, 1);
  EXPECT_EQ(ride.ends, 1);

  // Riding back passes both again and arrives at the start.
  int starts = 0;
  ride.follower->onBeginningReached.Add([&] { ++starts; });
  ride.follower->followSpeed = -5.0f;
  ride.Run(150);
  EXPECT_EQ(*early, 1);
  EXPECT_EQ(*late, 2);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ride.ends, 1);
}

TEST(SplineFollower, AListenerThatStopsTheRideLeavesItAtItsTrigger) {
  // Fast enough to pass both triggers within one frame.
  Ride ride({{0, 0, 0}, {0, 0, 10}}, 400.0f);
  int* second = ride.Count(0.6);
  ride.path->AddTrigger("stops", 0.3).onCross.Add([&] { ride.follower->SetEnabled(false); });

  ride.Run(1);
  EXPECT_FALSE(ride.follower->enabled());
  EXPECT_NEAR(ride.follower->distance(), 3.0, 1e-6);
  EXPECT_NEAR(ride.follower->transform().position().z, 3.0f, 1e-4f);
  EXPECT_EQ(*second, 0);
  EXPECT_EQ(ride.ends, 0);

  ride.follower->SetEnabled(true);
  ride.Run(2);
  EXPECT_EQ(*second, 1);
  EXPECT_EQ(ride.ends, 1);
}

TEST(SplineFollower, ListenersAddedTwiceFireTwiceAndADestroyedPathStopsTheRide) {
  Ride ride({{0, 0, 0}, {0, 0, 10}}, 10.0f);
  int calls = 0;
  eng::SplineTrigger& t = ride.path->AddTrigger("stops", 0.5);
  t.onCross.Add([&] { ++calls; });
  t.onCross.Add([&] { ++calls; });
  ride.Run(40);
  EXPECT_EQ(calls, 2);

  ride.follower->SetDistance(0.0);
  ride.scene.Destroy(ride.path->gameObject());
  ride.Run(40);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(ride.follower->path(), nullptr);
}

}  // namespace

namespace {

// A trip whose last stop is the very end: the stop's listener halts the ride, and the end of the
// path has still been reached, once; riding on from there reaches nothing more.
TEST(SplineFollower, AStopAtTheVeryEndStillReachesTheEnd) {
  Ride ride({{0, 0, 0}, {0, 0, 10}}, 100.0f);
  ride.path->AddTrigger("stops", 1.0).onCross.Add([&] { ride.follower->SetEnabled(false); });
  ride.Run(10);
  EXPECT_FALSE(ride.follower->enabled());
  EXPECT_EQ(ride.ends, 1);
  ride.follower->SetEnabled(true);
  ride.Run(3);
  EXPECT_EQ(ride.ends, 1);
}

}  // namespace

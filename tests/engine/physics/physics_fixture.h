// A real scene with the physics service, and builders for the bodies the physics tests drop,
// push and shoot at.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

// Counts the physics callbacks its object receives.
struct ContactRecorder : eng::Component {
  std::vector<eng::Collision> collisions;
  std::vector<std::string> triggers;  // names of the other colliders' objects
  void OnCollisionEnter(const eng::Collision& c) override { collisions.push_back(c); }
  // Names are copied, so a record can still be read after the other object is destroyed.
  void OnTriggerEnter(eng::Collider& other) override { triggers.push_back(other.gameObject().name()); }
};

class PhysicsScene : public ::testing::Test {
 protected:
  // Expected values in the tests rely on one frame of this length being one physics step.
  static constexpr float kDt = 0.02f;

  eng::PhysicsWorld& world() { return scene.GetService<eng::PhysicsWorld>(); }

  void RunFrames(int frames, float dt = kDt) {
    for (int i = 0; i < frames; ++i) scene.Frame(dt);
  }
  // Adding 0.5 rounds to the nearest frame; the cast alone would lose one when the division lands
  // just under a whole number.
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kDt + 0.5f)); }

  // The slab is 1 thick, so its centre lies 0.5 below the wanted surface. It has no Rigidbody and
  // therefore stays put.
  eng::GameObject& Ground(float top = 0.0f) {
    eng::GameObject& g = scene.CreateObject("Ground");
    g.SetTag("Ground");
    g.transform().SetPosition({0.0f, top - 0.5f, 0.0f});
    g.AddComponent<eng::BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
    return g;
  }

  // The position is set after parenting, so it is a world position even for a child. The box is
  // static until the caller adds a Rigidbody.
  eng::GameObject& Box(const std::string& name, const eng::Vec3& at, const eng::Vec3& size, eng::Transform* parent = nullptr) {
    eng::GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetPosition(at);
    o.AddComponent<eng::BoxCollider>().SetSize(size);
    return o;
  }

  // Unlike Box, this comes with a Rigidbody and falls unless gravity is turned off.
  eng::GameObject& Ball(const std::string& name, const eng::Vec3& at, float radius = 0.5f) {
    eng::GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<eng::SphereCollider>().SetRadius(radius);
    o.AddComponent<eng::Rigidbody>();
    return o;
  }

  // GoogleTest builds a new fixture for each test, so no objects carry over.
  eng::Scene scene;
};

}  // namespace physics_test

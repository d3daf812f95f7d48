// What a contact-begin callback receives: the other collider, its body and object, the contact
// points and the relative velocity at the moment the two began to touch.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};       // unit, from the other collider towards this one
  float separation = 0.0f;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// Seen from the side receiving the callback: `collider` is the one it touched. The pointers are
// valid for the duration of the callback.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other collider's attached body; null when it is static
  GameObject* gameObject = nullptr;
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity{0.0f};  // this side's velocity minus the other's, just before the contact
};

}  // namespace eng

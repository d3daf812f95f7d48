// NavMeshAgent: walks its object over the scene's NavMesh towards a destination, at up to
// `speed` with `acceleration`, turning at `angularSpeed`, and stops within `stoppingDistance`.
// The object's position is the agent's feet (plus baseOffset); moving the object by other means
// places the agent there.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class NavMesh;

class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;          // units per second
  float acceleration = 8.0f;   // units per second squared
  float angularSpeed = 120.0f; // degrees per second
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;     // height of the object's origin above the surface
  bool updateRotation = true;  // turn the object to face where it walks
  // A stopped agent keeps its destination but does not walk; clearing the flag walks on.
  bool isStopped = false;

  // Walks to the point of the surface nearest `target`; false when the surface is nowhere near
  // it (the agent then keeps its previous destination).
  bool SetDestination(const Vec3& target);
  // Forgets the destination and comes to a halt.
  void ResetPath();
  // Moves the agent to `position` at once; false when it is not near the surface.
  bool Warp(const Vec3& position);

  bool hasPath() const { return hasDestination_; }
  const Vec3& destination() const { return destination_; }
  // Distance still to walk along the path (straight on the ground when off the surface).
  float remainingDistance() const { return remaining_; }
  const Vec3& velocity() const { return velocity_; }
  // Placed on a navigation surface (rather than walking straight).
  bool isOnNavMesh() const { return onSurface_; }

  void OnEnable() override;

 private:
  friend class NavMesh;
  Vec3 destination_{0.0f};
  Vec3 velocity_{0.0f};
  float remaining_ = 0.0f;
  bool hasDestination_ = false;
  bool destinationChanged_ = false;
  bool warped_ = false;
  bool onSurface_ = false;
  bool registered_ = false;
  bool walking_ = false;  // the crowd has a move request for it
  bool arrived_ = false;  // came within stoppingDistance of the destination
  unsigned placedVersion_ = 0;  // transform version after the agent last moved it
};

}  // namespace eng

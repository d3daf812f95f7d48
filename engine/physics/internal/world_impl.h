// Bullet side of the physics world: the records that tie our components to Bullet objects, and the
// world that steps them. Included only by the .cpp files of engine/physics.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/internal/pool.h"
#include "engine/physics/physics_world.h"

namespace eng {
class Collider;
class Joint;
class Rigidbody;
class Transform;
}  // namespace eng

namespace eng::physics_detail {

// Broadphase groups. A pair is tested when each side's group is in the other's mask.
enum Group : int {
  kStatic = 1 << 0,
  kKinematic = 1 << 1,
  kDynamic = 1 << 2,
  kTriggerStatic = 1 << 3,  // trigger without a body: sees only colliders of bodies
  kTriggerBody = 1 << 4,    // trigger moving with a body: sees everything
  kAllGroups = (1 << 5) - 1,
};
int MaskOf(int group);

struct BodyRec;
struct TransformRec;

// Bullet's world, but bounds are refreshed only where poses change: by the sync, once, for what
// game code moved, and at the end of a step's integration for the bodies it moved. So queries
// between steps see every body where it is, and nothing is refreshed twice.
// Shots are swept by the engine itself, so Bullet's own continuous collision is off: a step
// predicts no poses, widens no bounds and makes no predictive contacts.
class StepWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {}

 protected:
  // Bullet's pass over the kinematic bodies, which also keeps what each moved at before the step
  // (its body record is the body's user pointer).
  void saveKinematicState(btScalar timeStep) override;
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar) override {}
  void integrateTransforms(btScalar timeStep) override;
};

struct ColliderRec {
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's, kept here for the per-step passes
  TransformRec* follower = nullptr;  // what physics keeps for that transform
  uint32_t id = 0;  // never reused, so pairs of removed colliders cannot be mistaken for new ones
  size_t index = 0;
  std::unique_ptr<btCollisionShape> shape;
  Vec3 builtScale{1.0f};
  BodyRec* body = nullptr;                    // attached body
  std::unique_ptr<btCollisionObject> object;  // static colliders and triggers have their own
  bool inWorld = false;                       // `object` is in the world
  bool dirty = false;                         // queued for re-attachment
  bool shapeStale = true;                     // the shape must be rebuilt
  bool onOtherObject = false;                 // solid of a body whose object is an ancestor
  btTransform offset = btTransform::getIdentity();  // pose within the body
  unsigned version = ~0u;                     // transform version last pushed to Bullet
  unsigned scaleVersion = ~0u;                // transform scale version builtScale was checked at
  uintptr_t ancestry = 0;                     // AncestryKey of a static collider's transform
  unsigned queryStamp = 0;
};

struct JointRec {
  Joint* joint = nullptr;
  size_t index = 0;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;
  bool warned = false;
};

struct alignas(64) BodyRec {
  // What the sync, the passes of every step and the write-back read comes first, in two cache
  // lines.
  Transform* transform = nullptr;  // the body's, kept here for the per-step passes
  Pool<btRigidBody>::Ptr body;
  bool inWorld = false;
  bool builtKinematic = false;
  uint32_t slot = 0;  // the transform's slot in the scene's store
  unsigned version = ~0u;
  unsigned scaleVersion = ~0u;  // transform scale version builtScale was checked at
  btScalar sweepRadius = 0;  // bounding radius of a continuous body; zero when not swept
  // Where the body's mass is centred, in its transform's frame: the middle of its solids, so a
  // limb whose block hangs below its joint swings down under its own weight.
  btVector3 centreOfMass{0, 0, 0};
  btVector3 preStepVelocity{0, 0, 0};
  btVector3 preStepOrigin{0, 0, 0};
  Vec3 builtScale{1.0f};

  Rigidbody* rb = nullptr;
  size_t index = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> retired;  // shapes Bullet may still point at
  std::vector<ColliderRec*> solids;                        // in compound child order
  std::vector<JointRec*> joints;
  bool dirty = false;         // queued for a rebuild
  bool reinsert = false;      // the rebuild must take the body out of the world and back
  bool hasOtherObjectSolids = false;
  bool offsetsMoved = false;  // a solid on a child object moved since the last sync
  bool firstInsert = true;
};

// What the sync reads for one transform physics follows, in 24 bytes: its slot and the body on its
// object. Its colliders are kept apart, under the same index.
struct TransformRec {
  const GameObject* object = nullptr;  // whose layer says which queries a move concerns
  uint32_t slot = 0;  // the transform's slot in the scene's store
  // Every collider of the transform is a solid that moves with its body as a part of it (or waits
  // to be attached again): a move of the transform has nothing to tell them. Cleared by any change
  // of one.
  bool collidersIdle = false;
  BodyRec* body = nullptr;
};

// A collider whose transform's moves need no sync of its own.
inline bool Idle(const ColliderRec& c) { return !c.inWorld && (!c.body || !c.onOtherObject || c.dirty); }

// One trigger entry or contact begin found after a step, waiting to be delivered.
struct PairEvent {
  Ref<Collider> a;
  Ref<Collider> b;
  bool trigger = false;
  std::vector<ContactPoint> contacts;  // seen from `a`
  Vec3 relativeVelocity{0.0f};         // a minus b
};

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform PoseOf(const Transform& t);
inline btTransform PoseOf(const TransformSlot& s) { return btTransform(ToBt(s.worldRotation), ToBt(Vec3(s.world[3]))); }
// The pose of Bullet's body: the transform's pose moved to the centre of mass.
btTransform BodyPose(const BodyRec& b);
btTransform BodyPose(const BodyRec& b, const TransformSlot& placed);
// Lengths of the transform's world axes: the scale its colliders are built with.
Vec3 WorldScale(const Transform& t);
Vec3 WorldScale(const TransformSlot& placed);
// Changes when the chain of ancestors of `t` changes.
uintptr_t AncestryKey(const Transform& t);
btTransform ColliderPose(const Collider& c);
// The collider a Bullet object's shape (or compound child `index`) stands for.
ColliderRec* ResolveCollider(const btCollisionShape* shape, int index);
std::unique_ptr<btCollisionShape> BuildShape(const Collider& c, const Vec3& worldScale, ColliderRec* owner);
// Bullet damping per second that slows a body like `drag` per step of `step` seconds does.
float DampingFromDrag(float drag, float step);

}  // namespace eng::physics_detail

namespace eng {

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  void MarkColliderDirty(physics_detail::ColliderRec& c);
  void MarkBodyDirty(physics_detail::BodyRec& b, bool reinsert);
  void MarkJointDirty(physics_detail::JointRec& j);
  // Bodies and colliders at or below `root` may now belong to other bodies.
  void HierarchyChanged(Transform& root);
  void FindBodiesUnder(const Transform& t);

  // Applies queued structural changes; cheap when there are none.
  void Flush();
  // Pushes moved transforms of static, trigger and kinematic colliders (and teleported dynamic
  // bodies) to Bullet, with their bounds.
  void SyncTransforms();
  void StepOnce(float step);

  void ProcessCollider(physics_detail::ColliderRec& c);
  void RebuildBody(physics_detail::BodyRec& b);
  void ApplyBodyProperties(physics_detail::BodyRec& b);
  void UpdateChildOffsets(physics_detail::BodyRec& b);
  void SyncBody(physics_detail::BodyRec& b, const TransformSlot& placed);
  void SyncCollider(physics_detail::ColliderRec& c);
  // The index of the transform's records (its move tag), made on first use.
  uint32_t Follow(Transform& t);
  void Unfollow(Transform& t);
  void TryBuildJoint(physics_detail::JointRec& j);
  void DestroyConstraint(physics_detail::JointRec& j);
  physics_detail::BodyRec* FindBody(const Collider& c) const;
  void WriteBack();
  // Continuous bodies that went through something during the step are put back where they
  // first touched it, so the next step meets it.
  void SweepContinuous();
  // How far a ray from `origin` needs to reach: `maxDistance`, or just past the farthest corner of
  // everything in the world when that is nearer, which keeps hit points precise.
  float RayLength(const Vec3& origin, float maxDistance) const;
  // Fraction of the segment at which it first meets a solid collider that is not `self`'s.
  bool FirstSolidHit(const btVector3& from, const btVector3& to, const physics_detail::BodyRec* self,
                     btScalar& fraction);
  void CollectContacts(std::vector<physics_detail::PairEvent>& out);
  void Deliver(std::vector<physics_detail::PairEvent>& events);

  PhysicsWorld& owner;
  TransformStore& store;  // the scene's placements, read by slot in the sync
  // Bullet's bodies and our records of them, each kind side by side; they outlive both lists.
  physics_detail::Pool<btRigidBody> rigidBodies;
  physics_detail::Pool<physics_detail::BodyRec> bodyRecs;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  physics_detail::StepWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<physics_detail::Pool<physics_detail::BodyRec>::Ptr> bodies;
  std::vector<std::unique_ptr<physics_detail::ColliderRec>> colliders;
  std::vector<std::unique_ptr<physics_detail::JointRec>> joints;
  std::vector<physics_detail::ColliderRec*> dirtyColliders;
  std::vector<physics_detail::BodyRec*> dirtyBodies;
  std::vector<physics_detail::BodyRec*> writeOrder;  // dynamic bodies in the world, parents first
  // Transforms of bodies and colliders that moved since the last sync, and what each one holds.
  MoveList moves;
  std::unordered_map<Transform*, uint32_t> followed;
  // The records of followed transforms, side by side in the order they were first followed, so
  // the sync reads neighbours; a transform's move tag is its record's index. Records given up
  // wait for reuse.
  std::deque<physics_detail::TransformRec> transformRecs;
  std::deque<std::vector<physics_detail::ColliderRec*>> followedColliders;
  std::vector<uint32_t> freeTransformRecs;
  std::vector<physics_detail::BodyRec*> offsetsToUpdate;
  // Bodies with a sweep radius, in the order of `bodies`; made again after any change of either.
  std::vector<physics_detail::BodyRec*> swept;
  bool sweptDirty = true;
  std::vector<Ref<GameObject>> attachRoots;  // subtrees whose colliders must find their bodies again
  bool jointsDirty = false;
  bool writeOrderDirty = false;
  uint32_t nextColliderId = 1;
  unsigned queryStamp = 0;

  // Brings the world up to date for a query of `layers`; a no-op when nothing was added since, and
  // nothing on those layers moved.
  void SyncForQuery(uint32_t layers);
  bool UpToDate() const;

  // Collider pairs touching after the last step, as sorted keys (low id << 32 | high id).
  std::vector<uint64_t> touching;
  std::vector<uint64_t> touchingNext;
  struct PointRef {
    uint64_t key;
    physics_detail::ColliderRec* a;
    physics_detail::ColliderRec* b;
    const btManifoldPoint* point;
    bool aIsBody0;
  };
  std::vector<PointRef> points;
};

}  // namespace eng

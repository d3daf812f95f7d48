/*
 * Turns static geometry into a Detour surface and moves agents over it once per Movers phase.
 * Build reuses a kept surface, takes one from the baker or bakes one on the spot, then sets up a
 * path query and a crowd on it. Run first refreshes the surface if needed, then hands each agent's
 * wishes to the crowd with Sync, steps the crowd, and copies results to the transforms with
 * ReadBack; agents without a crowd slot go through MoveStraight. The order matters: Sync compares
 * transform versions recorded at the end of the previous Run to notice moves made by others.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/detail/recast_build.h"
#include "engine/nav/detail/surface_baker.h"
#include "engine/nav/nav_from_colliders.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"

namespace eng {
namespace {

// Search nodes the query may use in one findPath; when they run out Detour gives the best partial
// path it has.
constexpr int kQueryNodes = 4096;
// Bounds both the polygons of a path and its corner points in CalculatePath.
constexpr int kMaxPathPolys = 512;

// Detour allocates through its own allocator, so its objects must go back through the matching
// dtFree function, not delete.
struct FreeMesh {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct FreeQuery {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct FreeCrowd {
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

Vec3 ToVec(const float* p) { return Vec3(p[0], p[1], p[2]); }

// `current` turned towards the horizontal direction of `velocity` by at most `degrees`.
Quat FaceAlong(const Quat& current, const Vec3& velocity, float degrees) {
  // Height is dropped so a walker on a slope stays upright. Below 0.05 units per second the
  // direction means little, and at zero there is none, so the old facing stays.
  const Vec3 flat(velocity.x, 0.0f, velocity.z);
  if (glm::length(flat) < 0.05f) return current;
  const Quat target = LookRotation(flat);
  // A quaternion and its negative are the same turn, hence abs; the cap at 1 keeps rounding from
  // making acos return NaN.
  const float cosHalf = std::min(std::abs(glm::dot(current, target)), 1.0f);
  const float angle = glm::degrees(2.0f * std::acos(cosHalf));
  // The tiny-angle test also keeps the division below away from zero. With 90 degrees to go and 4
  // allowed, slerp gets 4/90, about 0.044.
  if (angle <= degrees || angle < 1e-3f) return target;
  return glm::slerp(current, target, degrees / angle);
}

// Places a walker at `position`, turned along `velocity` if it turns itself: one move of its
// transform, so its body and everything it carries are marked moved once.
void PlaceWalker(const NavMeshAgent& a, Transform& t, const Vec3& position, const Vec3& velocity, float dt) {
  if (a.updateRotation)
    t.SetPositionAndRotation(position, FaceAlong(t.rotation(), velocity, a.angularSpeed * dt));
  else
    t.SetPosition(position);
}

}  // namespace

constexpr size_t kKeptSurfaces = 4;

struct NavMesh::Impl {
  struct Kept {
    NavGeometry geometry;
    NavMeshSettings settings;
    std::shared_ptr<dtNavMesh> mesh;
  };
  std::vector<Kept> kept;  // most recently built last
  nav_detail::SurfaceBaker baker;
  // The query and the crowd hold plain pointers into this mesh. It is declared before them so that
  // they are destroyed first.
  std::shared_ptr<dtNavMesh> mesh;
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
  std::unique_ptr<dtCrowd, FreeCrowd> crowd;
  dtQueryFilter filter;

  // `extents` are half sizes of the search box. Returns 0 when no polygon is in it, and
  // `onSurface` is then left as it was.
  dtPolyRef Nearest(const Vec3& p, const Vec3& extents, Vec3* onSurface) const {
    dtPolyRef ref = 0;
    float nearest[3] = {p.x, p.y, p.z};
    query->findNearestPoly(&p.x, &extents.x, &filter, &ref, nearest);
    if (ref && onSurface) *onSurface = ToVec(nearest);
    return ref;
  }
};

NavMesh::NavMesh(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

// The crowd stands for the whole surface: Build stores mesh, query and crowd together, and Clear
// drops all three.
bool NavMesh::hasSurface() const { return impl_->crowd != nullptr; }

int NavMesh::polygonCount() const {
  if (!impl_->mesh) return 0;
  const dtNavMesh& mesh = *impl_->mesh;
  int count = 0;
  // getMaxTiles counts slots, not tiles in use; an empty slot has no header.
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

void NavMesh::Clear() {
  // Agents on the old surface are placed again on the next one (or walk straight).
  for (Entry& e : entries_) {
    // No removeAgent is needed, since the crowd itself is dropped below. Resetting offSurface lets
    // Sync try the agent again on the next surface.
    e.crowdIndex = -1;
    e.offSurface = false;
    if (NavMeshAgent* a = e.agent.Get()) {
      a->walking_ = false;
      a->onSurface_ = false;
    }
  }
  // Users of the mesh go before the mesh. Surfaces in `kept` hold their own reference and outlive
  // this.
  impl_->crowd.reset();
  impl_->query.reset();
  impl_->mesh.reset();
}

bool NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& settings) {
  Clear();
  // RefreshSurface sets this again after its own call. After a direct Build it stays empty, so a
  // refresh that finds no active surface component leaves the built surface in place.
  builtBy_.Reset();
  settings_ = settings;
  std::shared_ptr<dtNavMesh> mesh;
  auto& kept = impl_->kept;
  const auto same = std::find_if(kept.begin(), kept.end(),
                                 [&](const Impl::Kept& k) { return k.settings == settings && k.geometry == geometry; });
  if (same != kept.end()) {
    mesh = same->mesh;
    // Moves the reused surface to the end, as eviction takes from the front: reusing B in A B C D
    // gives A C D B, and A goes next.
    std::rotate(same, same + 1, kept.end());
  } else {
    if (auto prepared = impl_->baker.Take(geometry, settings)) {
      // The result may hold null, meaning the background build failed; it is then not tried again
      // here. Only an empty optional leads to building on this thread.
      mesh = std::move(*prepared);
      ++surfacesPrepared_;
    } else {
      mesh = std::shared_ptr<dtNavMesh>(nav_detail::BuildDetourMesh(geometry, settings), FreeMesh{});
    }
    if (!mesh) return false;
    ++surfacesBuilt_;
    if (kept.size() >= kKeptSurfaces) kept.erase(kept.begin());
    kept.push_back({geometry, settings, mesh});
  }
  // Set up in locals and moved into place only once both work, so a failure leaves the scene
  // without a surface, as Clear left it.
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query(dtAllocNavMeshQuery());
  std::unique_ptr<dtCrowd, FreeCrowd> crowd(dtAllocCrowd());
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)) || !crowd ||
      !crowd->init(settings.maxAgents, settings.maxAgentRadius, mesh.get())) {
    LogError("NavMesh build: could not set up path queries for " + std::to_string(settings.maxAgents) + " agents");
    return false;
  }
  // Avoidance refines its sampled velocities twice instead of Detour's default five times: still
  // enough to keep walkers apart and clear of walls, at well under half the cost.
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.adaptiveDivs = 7;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 3;
  // Set 0 is the one the agents use, because AgentParams leaves obstacleAvoidanceType at zero.
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  impl_->mesh = std::move(mesh);
  impl_->query = std::move(query);
  impl_->crowd = std::move(crowd);
  return true;
}

bool NavMesh::SamplePosition(const Vec3& point, float maxDistance, Vec3& onSurface) const {
  if (!impl_->query) return false;
  // The widening applies to all three axes: with the default extents and a maxDistance of 30 the
  // box is 34, 50, 34 in half sizes. A negative distance counts as zero.
  return impl_->Nearest(point, settings_.searchExtents + Vec3(std::max(maxDistance, 0.0f)), &onSurface) != 0;
}

// Finds the chain of polygons first, then pulls a straight line through it for the corners. Also
// returns true when the path stops short of `to`, so a caller who must arrive has to check the
// last corner. On failure `corners` is empty.
bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
  corners.clear();
  if (!impl_->query) return false;
  Vec3 start, end;
  const dtPolyRef startRef = impl_->Nearest(from, settings_.searchExtents, &start);
  const dtPolyRef endRef = impl_->Nearest(to, settings_.searchExtents, &end);
  if (!startRef || !endRef) return false;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int polyCount = 0;
  if (dtStatusFailed(impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys.data(),
                                            &polyCount, kMaxPathPolys)) ||
      polyCount == 0)
    return false;
  // A path that cannot reach `to` ends at the nearest point it can reach.
  if (polys[static_cast<size_t>(polyCount - 1)] != endRef)
    impl_->query->closestPointOnPoly(polys[static_cast<size_t>(polyCount - 1)], &end.x, &end.x, nullptr);
  std::vector<float> points(kMaxPathPolys * 3);
  int pointCount = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(&start.x, &end.x, polys.data(), polyCount, points.data(), nullptr,
                                                    nullptr, &pointCount, kMaxPathPolys)))
    return false;
  for (int i = 0; i < pointCount; ++i) corners.push_back(ToVec(&points[static_cast<size_t>(i) * 3]));
  return true;
}

void NavMesh::Add(NavMeshAgent& agent) { entries_.push_back(Entry{Ref<NavMeshAgent>(&agent)}); }

void NavMesh::Release(Entry& e) {
  // Does nothing for an entry without a slot, so it can be called twice.
  if (impl_->crowd && e.crowdIndex >= 0) impl_->crowd->removeAgent(e.crowdIndex);
  e.crowdIndex = -1;
}

namespace {

dtCrowdAgentParams AgentParams(const NavMeshAgent& a, float maxRadius) {
  dtCrowdAgentParams p{};
  // The crowd was set up for maxAgentRadius, so a radius of 6 under a limit of 4 becomes 4. The
  // inner max keeps the clamp's bounds in order.
  p.radius = std::clamp(a.radius, 0.01f, std::max(maxRadius, 0.01f));
  p.height = std::max(a.height, 0.1f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = std::max(a.speed, 0.0f);
  // Ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and walls, and
  // 15 units ahead to shorten its path.
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  return p;
}

}  // namespace

void NavMesh::Place(Entry& e, NavMeshAgent& a) {
  const Vec3 feet = a.transform().position() - Vec3(0.0f, a.baseOffset, 0.0f);
  Vec3 onSurface;
  if (!impl_->Nearest(feet, settings_.searchExtents, &onSurface)) {
    // Stops Sync from searching and warning again every frame; cleared when something else moves
    // the agent or the surface is cleared.
    e.offSurface = true;
    LogWarning("NavMeshAgent on '" + a.gameObject().name() + "' is not near the navigation surface; it walks straight");
    return;
  }
  const dtCrowdAgentParams params = AgentParams(a, settings_.maxAgentRadius);
  const int index = impl_->crowd->addAgent(&onSurface.x, &params);
  if (index < 0) {
    e.offSurface = true;
    LogWarning("NavMeshAgent on '" + a.gameObject().name() + "': the crowd is full (" +
               std::to_string(settings_.maxAgents) + " agents); it walks straight");
    return;
  }
  e.crowdIndex = index;
  // A new slot has no move target, so this makes Sync request one again.
  a.walking_ = false;
}

void NavMesh::Sync(Entry& e, NavMeshAgent& a) {
  // Moved by something else since we last placed it: start again from where it is now.
  const bool moved = a.warped_ || a.transform().version() != a.placedVersion_;
  a.warped_ = false;
  if (moved) {
    Release(e);
    e.offSurface = false;
  }
  dtCrowd* crowd = impl_->crowd.get();
  if (crowd && e.crowdIndex < 0 && !e.offSurface) Place(e, a);
  a.onSurface_ = e.crowdIndex >= 0;
  if (!a.onSurface_) return;

  const dtCrowdAgentParams params = AgentParams(a, settings_.maxAgentRadius);
  crowd->updateAgentParameters(e.crowdIndex, &params);
  if (a.destinationChanged_) a.arrived_ = false;
  const bool wantWalk = a.hasDestination_ && !a.isStopped && !a.arrived_;
  // Asks only for a new goal or when not yet walking, as each request makes the crowd plan afresh.
  // If no polygon is found near the goal, walking_ stays false and the next frame tries again.
  if (wantWalk && (a.destinationChanged_ || !a.walking_)) {
    Vec3 target;
    const dtPolyRef ref = impl_->Nearest(a.destination_, settings_.searchExtents, &target);
    a.walking_ = ref && crowd->requestMoveTarget(e.crowdIndex, ref, &target.x);
  } else if (!wantWalk && a.walking_) {
    crowd->resetMoveTarget(e.crowdIndex);
    a.walking_ = false;
  }
  a.destinationChanged_ = false;
  // A stopped agent halts at once rather than coasting.
  if (!a.walking_) {
    dtCrowdAgent* ag = crowd->getEditableAgent(e.crowdIndex);
    // The current, desired and avoidance-adjusted velocities are all cleared, so none of them
    // carries the agent on.
    std::fill(std::begin(ag->vel), std::end(ag->vel), 0.0f);
    std::fill(std::begin(ag->dvel), std::end(ag->dvel), 0.0f);
    std::fill(std::begin(ag->nvel), std::end(ag->nvel), 0.0f);
  }
}

void NavMesh::ReadBack(Entry& e, NavMeshAgent& a, float dt) {
  const dtCrowdAgent* ag = impl_->crowd->getAgent(e.crowdIndex);
  const Vec3 feet = ToVec(ag->npos);
  a.velocity_ = ToVec(ag->vel);
  float remaining = 0.0f;
  if (a.hasDestination_) {
    Vec3 prev = feet;
    bool reachesEnd = false;
    // The crowd knows only the next few corners. If the last is not the path's end, the rest is
    // taken as a straight line: corners 3 and 7 units along a line to a goal at 12 give 3 + 4 + 5
    // = 12.
    for (int c = 0; c < ag->ncorners; ++c) {
      const Vec3 corner = ToVec(&ag->cornerVerts[c * 3]);
      remaining += glm::length(corner - prev);
      prev = corner;
      reachesEnd = (ag->cornerFlags[c] & DT_STRAIGHTPATH_END) != 0;
    }
    if (!reachesEnd) remaining += glm::length(a.destination_ - prev);
  }
  a.remaining_ = remaining;
  // With a stoppingDistance of zero this is skipped and the crowd brings the agent to the end of
  // its path itself.
  if (a.walking_ && a.stoppingDistance > 0.0f && remaining <= a.stoppingDistance) {
    impl_->crowd->resetMoveTarget(e.crowdIndex);
    dtCrowdAgent* edit = impl_->crowd->getEditableAgent(e.crowdIndex);
    std::fill(std::begin(edit->vel), std::end(edit->vel), 0.0f);
    a.walking_ = false;
    a.arrived_ = true;
    a.velocity_ = Vec3(0.0f);
  } else if (a.arrived_ && remaining > a.stoppingDistance + a.radius) {
    // The radius is a margin against flicker: with a stoppingDistance of 2 and a radius of 0.5 the
    // agent halts at 2 and sets off again only beyond 2.5. Sync makes the new request next frame.
    a.arrived_ = false;  // pushed away from the goal: walk back
  }
  PlaceWalker(a, a.transform(), feet + Vec3(0.0f, a.baseOffset, 0.0f), a.velocity_, dt);
}

// Works on X and Z only and keeps the height, with no regard for obstacles or other agents.
void NavMesh::MoveStraight(NavMeshAgent& a, float dt) {
  Transform& t = a.transform();
  Vec3 pos = t.position();
  Vec3 toGoal(0.0f);
  float distance = 0.0f;
  if (a.hasDestination_) {
    toGoal = Vec3(a.destination_.x - pos.x, 0.0f, a.destination_.z - pos.z);
    distance = glm::length(toGoal);
  }
  // The small minimum means `distance` is above zero whenever `walk` is true, so the divisions by
  // it hold.
  const float stopAt = std::max(a.stoppingDistance, 1e-3f);
  const bool walk = a.hasDestination_ && !a.isStopped && distance > stopAt;
  if (a.isStopped || !walk) a.velocity_ = Vec3(0.0f);
  if (walk) {
    const Vec3 desired = toGoal / distance * std::max(a.speed, 0.0f);
    Vec3 change = desired - a.velocity_;
    // Speed changes by at most this much per frame: from rest, with acceleration 8 and dt 0.1,
    // velocity first reaches 0.8.
    const float maxChange = std::max(a.acceleration, 0.0f) * dt;
    if (glm::length(change) > maxChange) change *= maxChange / glm::length(change);
    a.velocity_ += change;
    Vec3 step = a.velocity_ * dt;
    if (glm::length(step) >= distance - stopAt + 1e-3f) {
      // The last step is cut to end at the stopping distance: with 0.05 left and no stopping
      // distance, a step of 0.06 becomes 0.05.
      step = toGoal / distance * (distance - a.stoppingDistance);
      a.velocity_ = Vec3(0.0f);
    }
    pos += step;
    distance = glm::length(Vec3(a.destination_.x - pos.x, 0.0f, a.destination_.z - pos.z));
    // Faces along the step actually taken, since velocity_ is already zero on the last one. The
    // minimum covers a dt of zero.
    PlaceWalker(a, t, pos, step / std::max(dt, 1e-6f), dt);
  }
  a.remaining_ = a.hasDestination_ ? distance : 0.0f;
}

void NavMesh::Prepare(const NavGeometry& geometry, const NavMeshSettings& settings) {
  const bool kept = std::any_of(impl_->kept.begin(), impl_->kept.end(), [&](const Impl::Kept& k) {
    return k.settings == settings && k.geometry == geometry;
  });
  // A kept surface would be found by Build before it asks the baker, so queuing it would be wasted
  // work.
  if (!kept) impl_->baker.Queue(geometry, settings);
}

void NavMesh::FinishPreparing() { impl_->baker.Finish(); }

void NavMesh::SurfaceEnabled(NavMeshSurface& surface) {
  // Removing an earlier entry first puts a surface enabled again at the end, where RefreshSurface
  // looks first.
  std::erase_if(surfaces_, [&](const Ref<NavMeshSurface>& r) { return !r || r.Get() == &surface; });
  surfaces_.emplace_back(&surface);
  surfacesChanged_ = true;
  // Forces a rebuild even if this surface is already the current one, as the colliders may differ
  // by now.
  rebuild_ = true;
}

void NavMesh::RefreshSurface() {
  surfacesChanged_ = false;
  std::erase_if(surfaces_, [](const Ref<NavMeshSurface>& r) { return !r; });
  NavMeshSurface* top = nullptr;
  for (auto it = surfaces_.rbegin(); it != surfaces_.rend() && !top; ++it)
    if ((*it)->isActiveAndEnabled()) top = it->Get();
  // Disabling a surface other than the current one ends here and costs no rebuild.
  if (!rebuild_ && top == builtBy_.Get()) return;
  rebuild_ = false;
  if (!top) {
    Clear();
    builtBy_.Reset();
    return;
  }
  NavGeometry geometry;
  AddStaticColliders(geometry, scene_, top->wholeScene ? nullptr : &top->transform(), top->floorTag);
  if (!Build(geometry, top->settings))
    LogError("NavMesh: the surface of '" + top->gameObject().name() + "' could not be built; agents walk straight");
  // Must follow Build, which resets it. It is set after a failure too, so the same failing build
  // is not repeated until a surface is enabled again or another takes over.
  builtBy_ = Ref<NavMeshSurface>(top);
}

void NavMesh::Run(Phase phase, float dt) {
  if (phase != Phase::Movers) return;
  if (surfacesChanged_) RefreshSurface();
  // Entries added while the loops run wait for the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    NavMeshAgent* a = e.agent.Get();
    if (a && a->isActiveAndEnabled()) {
      Sync(e, *a);
      continue;
    }
    Release(e);
    if (a) {
      // Lets OnEnable add the agent again later. The emptied entry stays until the end of Run, so
      // indexes match in both loops.
      a->registered_ = false;
      a->walking_ = false;
      a->onSurface_ = false;
    }
    e.agent.Reset();
  }
  // Runs after every Sync, so all agents avoid each other with this frame's goals and parameters.
  if (impl_->crowd && dt > 0.0f) impl_->crowd->update(dt, nullptr);
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    NavMeshAgent* a = e.agent.Get();
    if (!a) continue;
    if (e.crowdIndex >= 0)
      ReadBack(e, *a, dt);
    else
      MoveStraight(*a, dt);
    // Taken after our own move, so that the next Sync sees only changes made by others.
    a->placedVersion_ = a->transform().version();
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.agent; });
}

}  // namespace eng

// NavMesh: the scene's navigation surface and the crowd that walks on it. Build it from the
// static world when a level's surroundings are set up; NavMeshAgents then keep to it, go around
// what blocks them and steer clear of each other. Agents move in the Movers phase of the frame;
// while there is no surface (or an agent stands off it) they walk straight over the ground plane.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_geometry.h"

namespace eng {

class NavMeshAgent;
class NavMeshSurface;

struct NavMeshSettings {
  float cellSize = 0.3f;     // horizontal resolution of the surface
  float cellHeight = 0.2f;   // vertical resolution
  float agentRadius = 0.6f;  // the surface keeps this far from walls and buildings
  float agentHeight = 2.0f;  // headroom needed to walk under something
  float maxClimb = 0.5f;     // highest step an agent walks up
  float maxSlope = 45.0f;    // steepest walkable slope in degrees
  float minRegionSize = 2.0f;  // islands smaller across than this (world units) are dropped
  int maxAgents = 256;
  float maxAgentRadius = 4.0f;  // agents are given at most this radius
  Vec3 searchExtents{4.0f, 20.0f, 4.0f};  // half size of the box searched around a point

  bool operator==(const NavMeshSettings&) const = default;
};

class NavMesh : public Service {
 public:
  explicit NavMesh(Scene& scene);
  ~NavMesh() override;

  // Replaces the surface. On failure (no walkable ground, bad settings) logs why and leaves the
  // scene without a surface; agents then walk straight. The last few surfaces are kept: building
  // one of them again (a level's surroundings switched back on) reuses it.
  bool Build(const NavGeometry& geometry, const NavMeshSettings& settings = {});
  // Starts building a surface on a worker thread. A later Build of the same geometry and
  // settings takes it from there, waiting for it if it is not quite done, instead of building
  // it again.
  void Prepare(const NavGeometry& geometry, const NavMeshSettings& settings = {});
  // Waits until every surface being prepared is built (they stay ready for a later Build).
  void FinishPreparing();
  int surfacesBuilt() const { return surfacesBuilt_; }        // built from scratch, not reused
  int surfacesPrepared() const { return surfacesPrepared_; }  // of those, built in the background
  void Clear();
  bool hasSurface() const;
  int polygonCount() const;
  const NavMeshSettings& settings() const { return settings_; }

  // Nearest point of the surface within the search extents of `point` (widened by maxDistance).
  bool SamplePosition(const Vec3& point, float maxDistance, Vec3& onSurface) const;
  // Corner points of the shortest walk from `from` to `to` over the surface.
  bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;

  // Surfaces report being enabled and disabled. In the next Movers phase the surface is rebuilt
  // from the most recently enabled one still active, or cleared when none is.
  void SurfaceEnabled(NavMeshSurface& surface);
  void SurfaceDisabled() { surfacesChanged_ = true; }

  void Run(Phase phase, float deltaTime) override;

 private:
  friend class NavMeshAgent;
  void RefreshSurface();
  struct Impl;
  struct Entry {
    Ref<NavMeshAgent> agent;
    int crowdIndex = -1;
    bool offSurface = false;  // could not be placed on the current surface
  };
  void Add(NavMeshAgent& agent);
  void Sync(Entry& e, NavMeshAgent& a);
  void Place(Entry& e, NavMeshAgent& a);
  void Release(Entry& e);
  void ReadBack(Entry& e, NavMeshAgent& a, float dt);
  void MoveStraight(NavMeshAgent& a, float dt);

  Scene& scene_;
  NavMeshSettings settings_;
  std::unique_ptr<Impl> impl_;
  std::vector<Entry> entries_;
  std::vector<Ref<NavMeshSurface>> surfaces_;  // in the order they were last enabled
  Ref<NavMeshSurface> builtBy_;
  bool surfacesChanged_ = false;
  bool rebuild_ = false;
  int surfacesBuilt_ = 0;
  int surfacesPrepared_ = 0;
};

}  // namespace eng

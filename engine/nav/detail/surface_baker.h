// Builds navigation surfaces on one worker thread, in the order they are asked for, so that a
// level's surroundings can have theirs ready before they are switched on. Where there are no
// threads (a page on a plain static host) nothing is queued, and each surface is built when it is
// taken.
#pragma once
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"

class dtNavMesh;

namespace eng::nav_detail {

class SurfaceBaker {
 public:
  SurfaceBaker() = default;
  SurfaceBaker(const SurfaceBaker&) = delete;
  SurfaceBaker& operator=(const SurfaceBaker&) = delete;
  ~SurfaceBaker();  // waits for the build in progress; those not started are dropped

  void Queue(const NavGeometry& geometry, const NavMeshSettings& settings);
  // The surface for this geometry and settings if it was queued: once built, waiting for it if it
  // is being built or about to be (null when the build failed). One waiting behind others is
  // taken off the queue and nothing is returned: the caller builds it at once instead.
  std::optional<std::shared_ptr<dtNavMesh>> Take(const NavGeometry& geometry, const NavMeshSettings& settings);
  // Blocks until every queued surface is built.
  void Finish();

 private:
  enum class State { Waiting, Building, Done };
  struct Job {
    NavGeometry geometry;
    NavMeshSettings settings;
    State state = State::Waiting;
    std::shared_ptr<dtNavMesh> mesh;
  };
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;   // a job was queued, or the baker is stopping
  std::condition_variable built_;  // a job is done
  std::list<Job> jobs_;            // a list: the job being built stays put while others come and go
  bool stopping_ = false;
  std::thread worker_;  // started with the first job
};

}  // namespace eng::nav_detail

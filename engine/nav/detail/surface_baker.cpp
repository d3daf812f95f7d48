/*
 * Builds navigation meshes on one background thread, in the order they were queued, and hands each
 * to a caller asking with equal geometry and settings. mutex_ guards the job list and the job
 * states, while the build itself runs unlocked. A job goes from Waiting to Building to Done and
 * stays listed until Take removes it.
 */
#include "engine/nav/detail/surface_baker.h"

#include <DetourNavMesh.h>

#include <algorithm>

#include "engine/nav/detail/recast_build.h"

namespace eng::nav_detail {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Without threads Queue adds nothing, so Take finds no job and Finish returns at once.
constexpr bool kWorkerThread = false;
#else
constexpr bool kWorkerThread = true;
#endif
}  // namespace

// Waiting jobs are dropped, but a build under way is finished before the join returns.
SurfaceBaker::~SurfaceBaker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SurfaceBaker::Queue(const NavGeometry& geometry, const NavMeshSettings& settings) {
  if (!kWorkerThread) return;
  {
    std::lock_guard lock(mutex_);
    const bool queued = std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) {
      return j.settings == settings && j.geometry == geometry;
    });
    if (queued) return;
    jobs_.push_back({geometry, settings, State::Waiting, nullptr});
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  wake_.notify_one();
}

// An empty optional means there is no result to hand over; a null pointer inside it means the
// build ran and failed.
std::optional<std::shared_ptr<dtNavMesh>> SurfaceBaker::Take(const NavGeometry& geometry,
                                                             const NavMeshSettings& settings) {
  std::unique_lock lock(mutex_);
  const auto job = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) {
    return j.settings == settings && j.geometry == geometry;
  });
  if (job == jobs_.end()) return std::nullopt;
  // Next in line with the worker free, it starts at once: waiting costs no more than building.
  const bool busy = std::any_of(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.state == State::Building; });
  const auto next = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.state == State::Waiting; });
  // With one job building, asking for a waiting one removes it, so the worker does not build it as
  // well.
  if (job->state == State::Waiting && (busy || next != job)) {
    jobs_.erase(job);
    return std::nullopt;
  }
  // The wait lets go of the mutex while job is held, so jobs_ must be a container whose elements
  // stay put when others are added or erased.
  built_.wait(lock, [&] { return job->state == State::Done; });
  std::shared_ptr<dtNavMesh> mesh = std::move(job->mesh);
  jobs_.erase(job);
  return mesh;
}

void SurfaceBaker::Finish() {
  std::unique_lock lock(mutex_);
  built_.wait(lock, [&] { return std::all_of(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.state == State::Done; }); });
}

void SurfaceBaker::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] {
      return stopping_ || std::any_of(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.state == State::Waiting; });
    });
    if (stopping_) return;
    Job& job = *std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.state == State::Waiting; });
    job.state = State::Building;
    lock.unlock();
    // Reading the job unlocked works because its inputs stay unchanged after queueing and Take
    // erases no job that is Building.
    std::shared_ptr<dtNavMesh> mesh(BuildDetourMesh(job.geometry, job.settings), [](dtNavMesh* m) { dtFreeNavMesh(m); });
    lock.lock();
    job.mesh = std::move(mesh);
    job.state = State::Done;
    // Take and Finish wait here on different conditions, so all of them must wake and test their
    // own.
    built_.notify_all();
  }
}

}  // namespace eng::nav_detail

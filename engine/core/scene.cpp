/*
 * Runs the life of objects and components, from creation and waking through the steps of each
 * frame to destruction. RegisterComponent puts a new component on the start and update lists and
 * wakes it at once, or when the outermost Batch ends. Destruction has two stages: the Mark
 * functions call the hooks and set flags, then Compact frees memory and purges the lists. Compact
 * holds off while a frame or a timed sequence runs, so raw pointers stay valid meanwhile, but
 * loops must test for dead entries.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

namespace {
// A wait counts as over when its time has come up to rounding of the summed frame times.
constexpr double kWaitSlack = 1e-6;
}  // namespace

// Time and Input are static state shared by all scenes, so creating a scene resets them for any
// other scene too.
Scene::Scene() {
  Time::Reset();
  Input::Reset();
}

// Order matters: hooks run while everything still exists, sequence frames go before the components
// they may refer to, and services outlast the objects that may use them.
Scene::~Scene() {
  tearingDown_ = true;
  // Index loop: an OnDestroy may still create or destroy objects.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.destroyed_ && !o.transform().parent()) MarkObjectDestroyed(o);
  }
  for (auto& r : sequences_) r.handle.destroy();
  sequences_.clear();
  objects_.clear();
  services_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& obj = *objects_.back();
  if (parent) obj.transform().SetParent(parent, false);
  return obj;
}

// Building inside a batch means the parent is already set when the first Awake runs.
GameObject& Scene::Instantiate(const Template& tmpl, Transform* parent) {
  GameObject* root = nullptr;
  Batch([&] {
    root = &tmpl.Build(*this);
    if (parent) root->transform().SetParent(parent, false);
  });
  return *root;
}

// The pose is set inside the batch as well, so an Awake already finds the object in its place.
GameObject& Scene::Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, Transform* parent) {
  GameObject* root = nullptr;
  Batch([&] {
    root = &tmpl.Build(*this);
    if (parent) root->transform().SetParent(parent, false);
    root->transform().SetPositionAndRotation(position, rotation);
  });
  return *root;
}

// Batches nest: with two open, the inner one brings the depth from 2 to 1 and wakes nothing; the
// outer one brings it to 0 and wakes them all.
void Scene::Batch(const std::function<void()>& build) {
  ++batchDepth_;
  build();
  if (--batchDepth_ == 0) AwakenPending();
}

// A component added outside a batch to an inactive object is not woken here;
// GameObject::RefreshActive does it on activation. Listing comes before waking, so a component
// precedes any that its own Awake adds.
void Scene::RegisterComponent(Component& c, bool hasUpdate, bool hasLateUpdate) {
  c.hasUpdate_ = hasUpdate;
  c.hasLateUpdate_ = hasLateUpdate;
  if (hasUpdate) updates_.push_back(&c);
  if (hasLateUpdate) lateUpdates_.push_back(&c);
  pendingStart_.push_back(&c);
  startsDue_ = true;
  if (batchDepth_ > 0)
    pendingAwake_.push_back(&c);
  else if (c.gameObject().activeInHierarchy())
    AwakenComponent(c);
}

void Scene::AwakenPending() {
  // Index loop: an Awake may create objects of its own.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    // An earlier Awake may have destroyed, woken or deactivated this one, so the state is tested
    // again. If an Awake runs a batch of its own, the nested call handles the rest and clears the
    // list, which ends this loop.
    Component* c = pendingAwake_[i];
    if (!c->destroyed_ && !c->awoken_ && c->gameObject().activeInHierarchy()) AwakenComponent(*c);
  }
  pendingAwake_.clear();
}

void Scene::AwakenComponent(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  // Set before the hook, so a hook that toggles the object cannot cause a second Awake.
  c.awoken_ = true;
  startsDue_ = true;
  c.Awake();
  if (c.enabled_ && !c.destroyed_ && c.gameObject().activeInHierarchy()) NotifyEnable(c);
}

// enableNotified_ pairs the two hooks: OnDisable runs only after an OnEnable, and neither runs
// twice in a row. Callers can therefore notify without checking first.
void Scene::NotifyEnable(Component& c) {
  if (c.enableNotified_ || c.destroyed_) return;
  c.enableNotified_ = true;
  c.OnEnable();
}

void Scene::NotifyDisable(Component& c) {
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  c.OnDisable();
}

// --- timed sequences ---

void Scene::StartSequence(Component& owner, Sequence seq) {
  // From here the scene owns the coroutine handle and must destroy it; an empty sequence is
  // ignored.
  Sequence::Handle h = seq.Release();
  if (!h) return;
  sequences_.push_back(Running{&owner, h, 0.0, Time::frameCount, false});
  // A sequence runs at once up to its first wait.
  Resume(sequences_.size() - 1);
}

// Takes an index because a sequence may start another and make the vector reallocate. Such starts
// nest, so the outer handle is saved and restored.
void Scene::Resume(size_t index) {
  Sequence::Handle h = sequences_[index].handle;
  Sequence::Handle outer = runningHandle_;
  runningHandle_ = h;
  h.resume();
  runningHandle_ = outer;
  // The vector may have grown while the sequence ran; look the entry up again.
  Running& r = sequences_[index];
  if (h.done()) {
    r.stopped = true;
  } else {
    // Waits count scaled time: a wait of 0.5 begun at 2.0 ends at 2.5, takes twice as long at time
    // scale 0.5, and does not end while the scale is 0.
    r.resumeAt = Time::timeAsDouble + static_cast<double>(h.promise().waitSeconds);
    r.suspendedFrame = Time::frameCount;
  }
  needsCompact_ = needsCompact_ || r.stopped;
}

// Only marks the entries, since a component may stop the very sequence that is calling this.
void Scene::StopSequences(const Component& owner) {
  for (auto& r : sequences_)
    if (r.owner == &owner) r.stopped = true;
}

void Scene::RunSequences() {
  const size_t count = sequences_.size();
  for (size_t i = 0; i < count; ++i) {
    const Running& r = sequences_[i];
    // A sequence advances by at most one wait per frame. One started in an Update of frame 10 has
    // suspendedFrame 10, so it resumes in frame 11 at the earliest, even after a zero wait.
    if (r.stopped || r.suspendedFrame >= Time::frameCount) continue;
    // With resumeAt 0.3 and a summed time of 0.2999995, the slack gives 0.3000005 and the sequence
    // resumes now, not a frame late.
    if (Time::timeAsDouble + kWaitSlack < r.resumeAt) continue;
    Resume(i);
  }
  // Drop finished and stopped sequences; the one running now (if any) is never destroyed here.
  std::erase_if(sequences_, [this](Running& r) {
    if (!r.stopped || r.handle == runningHandle_) return false;
    r.handle.destroy();
    return true;
  });
}

// --- frame ---

// Components that wait for Start while their objects are inactive (a body kept hidden until it is
// needed, say) are looked at again only once something was created, woken, enabled or activated.
void Scene::RunStarts() {
  if (!startsDue_) return;
  // Cleared before the loop, so a component created by a Start raises it again and is looked at
  // next frame.
  startsDue_ = false;
  const size_t count = pendingStart_.size();
  bool any = false;
  for (size_t i = 0; i < count; ++i) {
    Component* c = pendingStart_[i];
    if (c->started_ || c->destroyed_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    any = true;
    c->Start();
  }
  if (any || count > 0)
    std::erase_if(pendingStart_, [](Component* c) { return c->started_ || c->destroyed_; });
}

// Services run in the order they were added.
void Scene::RunServices(Phase phase, float dt) {
  for (size_t i = 0; i < services_.size(); ++i) services_[i].second->Run(phase, dt);
}

void Scene::Frame(float unscaledDelta) {
  inFrame_ = true;
  Input::NewFrame();

  // A negative delta counts as zero, so time never runs backwards here.
  const float dt = std::max(0.0f, unscaledDelta);
  Time::unscaledDeltaTime = dt;
  Time::deltaTime = dt * Time::timeScale;
  Time::unscaledTimeAsDouble += dt;
  // A delta of 0.02 at time scale 0.5 adds 0.01. The sums are kept as doubles because a float
  // would lose small steps as time grows; the floats are copies.
  Time::timeAsDouble += Time::deltaTime;
  Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
  Time::time = static_cast<float>(Time::timeAsDouble);
  ++Time::frameCount;

  // Starts come first, so a component started in this frame also gets its first Update in it.
  RunStarts();
  RunServices(Phase::Input, Time::deltaTime);
  RunServices(Phase::Physics, Time::deltaTime);

  // The count is taken once: components added during the loop wait for the next frame. The list
  // cannot shrink meanwhile, as Compact is held off.
  const size_t updates = updates_.size();
  for (size_t i = 0; i < updates; ++i) {
    Component* c = updates_[i];
    if (c->started_ && c->isActiveAndEnabled()) c->Update();
  }

  RunSequences();
  RunServices(Phase::Tweens, Time::deltaTime);
  RunServices(Phase::Movers, Time::deltaTime);

  // LateUpdate comes after updates, sequences, tweens and movers, so it sees where they left
  // things.
  const size_t lates = lateUpdates_.size();
  for (size_t i = 0; i < lates; ++i) {
    Component* c = lateUpdates_[i];
    if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }

  // Due delayed destroys join the queues first, so the flush below handles them in this same
  // frame.
  RunDueDelayedDestroys();
  FlushDestroys();
  if (pendingLoad_) {
    // Moved to a local because the build may itself call LoadScene; inFrame_ is still set, so that
    // request is stored for the end of the next frame.
    const std::function<void(Scene&)> build = std::move(pendingLoad_);
    pendingLoad_ = nullptr;
    RunLoad(build);
  }
  // Must be cleared before Compact, which otherwise returns without freeing anything.
  inFrame_ = false;
  Compact();
}

// Skips inactive objects but reaches disabled components, provided they have woken.
void Scene::SendApplicationPause(bool paused) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (o.destroyed_ || !o.activeInHierarchy()) continue;
    for (size_t k = 0; k < o.components_.size(); ++k) {
      Component& c = *o.components_[k];
      if (c.awoken_ && !c.destroyed_) c.OnApplicationPause(paused);
    }
  }
}

// Unlike the pause message, this also reaches components on inactive objects.
void Scene::SendApplicationQuit() {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (o.destroyed_) continue;
    for (size_t k = 0; k < o.components_.size(); ++k) {
      Component& c = *o.components_[k];
      if (c.awoken_ && !c.destroyed_) c.OnApplicationQuit();
    }
  }
}

// --- destroying ---

void Scene::Destroy(GameObject& obj, float delay) { ScheduleDestroy(&obj, nullptr, delay); }

void Scene::Destroy(Component& c, float delay) { ScheduleDestroy(nullptr, &c, delay); }

// One of obj and c is null. Without a positive delay the target is queued for the next
// FlushDestroys, so its hooks do not run inside this call.
void Scene::ScheduleDestroy(GameObject* obj, Component* c, float delay) {
  if ((obj && obj->destroyed_) || (c && c->destroyed_)) return;
  if (delay > 0.0f) {
    // The Ref tells whether the target died before its time came; the raw pointers stored beside
    // it may be used only while it tests true.
    Ref<Object> target = obj ? static_cast<Object*>(obj) : static_cast<Object*>(c);
    delayed_.push_back(Delayed{target, obj, c, Time::timeAsDouble + static_cast<double>(delay)});
    return;
  }
  if (obj)
    destroyObjects_.push_back(obj);
  else
    destroyComponents_.push_back(c);
}

void Scene::DestroyImmediate(GameObject& obj) {
  if (obj.destroyed_) return;
  MarkObjectDestroyed(obj);
  // Inside a frame the memory stays until the frame ends, so loops that hold pointers stay valid.
  if (!inFrame_) Compact();
}

// --- scene loads ---

void Scene::KeepAcrossLoads(GameObject& obj) {
  if (!obj.destroyed_) obj.keptAcrossLoads_ = true;
}

// Inside a frame the load waits for the end of that frame, and a later request in the same frame
// replaces an earlier one.
void Scene::LoadScene(std::function<void(Scene&)> build) {
  if (inFrame_) {
    pendingLoad_ = std::move(build);
    return;
  }
  RunLoad(build);
  Compact();
}

void Scene::RunLoad(const std::function<void(Scene&)>& build) {
  const auto rootKept = [](const GameObject& o) {
    const Transform* t = &o.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject().keptAcrossLoads_;
  };
  const size_t before = objects_.size();
  for (size_t i = 0; i < before; ++i) {
    GameObject& o = *objects_[i];
    // A kept object under a root that is not kept would die with that root, so it is detached
    // first.
    if (o.keptAcrossLoads_ && !o.destroyed_ && o.transform().parent() && !rootKept(o)) o.transform().SetParent(nullptr, true);
  }
  // Index loop: an OnDestroy may create objects, which belong to the scene being left.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    // Only roots are tested, so an object under a kept root survives even if it is not marked
    // itself.
    if (!o.destroyed_ && !o.transform().parent() && !o.keptAcrossLoads_) MarkObjectDestroyed(o);
  }
  FlushDestroys();
  // As a batch, no Awake runs before the build function has returned, unless the build wakes
  // something itself.
  Batch([&] { build(*this); });
}

void Scene::RunDueDelayedDestroys() {
  if (delayed_.empty()) return;
  const double now = Time::timeAsDouble + kWaitSlack;
  for (size_t i = 0; i < delayed_.size(); ++i) {
    const Delayed& d = delayed_[i];
    if (d.when > now || !d.target) continue;
    if (d.object)
      destroyObjects_.push_back(d.object);
    else
      destroyComponents_.push_back(d.component);
  }
  // Uses the same `now` as the loop, so each entry queued above is dropped here and cannot be
  // queued again.
  std::erase_if(delayed_, [now](const Delayed& d) { return !d.target || d.when <= now; });
}

void Scene::FlushDestroys() {
  // OnDestroy may destroy more; keep going until nothing is left for this frame.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // Swapped into locals because hooks push onto the member queues during the loops. A target
    // queued twice is skipped the second time by its destroyed_ flag.
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    objects.swap(destroyObjects_);
    components.swap(destroyComponents_);
    for (Component* c : components)
      if (!c->destroyed_ && !c->gameObject().destroyed_) MarkComponentDestroyed(*c);
    for (GameObject* o : objects)
      if (!o->destroyed_) MarkObjectDestroyed(*o);
  }
}

// The flags are set after the hooks, so the component can still be found and its Refs still hold
// during OnDestroy. One that never woke gets no OnDestroy.
void Scene::MarkComponentDestroyed(Component& c) {
  if (c.destroyed_) return;
  NotifyDisable(c);
  StopSequences(c);
  if (c.awoken_) c.OnDestroy();
  c.destroyed_ = true;
  c.MarkDestroyed();
  diedOn_.push_back(&c.gameObject());
  needsCompact_ = true;
}

void Scene::MarkObjectDestroyed(GameObject& obj) {
  if (obj.destroyed_) return;
  // Children go first, like leaves falling before the branch.
  for (Transform* child : std::vector<Transform*>(obj.transform().children()))
    MarkObjectDestroyed(child->gameObject());
  for (size_t i = 0; i < obj.components_.size(); ++i) MarkComponentDestroyed(*obj.components_[i]);
  obj.destroyed_ = true;
  // Set directly, without RefreshActive, as the components have already had their OnDisable.
  obj.activeInHierarchy_ = false;
  obj.MarkDestroyed();
  // Only the top of a destroyed branch still hangs under a living parent.
  const Transform* parent = obj.transform().parent();
  // A child is marked before its parent, so it is queued here too; Compact tests the parent again
  // and detaches only those whose parent lives on.
  if (parent && !parent->gameObject().destroyed_) deadTops_.push_back(&obj);
  objectsDied_ = true;
  needsCompact_ = true;
}

void Scene::Compact() {
  // Never while a frame or a timed sequence is running: callers still hold pointers.
  if (!needsCompact_ || inFrame_ || runningHandle_) return;
  needsCompact_ = false;
  std::erase_if(sequences_, [](Running& r) {
    if (!r.stopped && !r.owner->destroyed_) return false;
    r.handle.destroy();
    return true;
  });
  if (!diedOn_.empty()) {
    auto dead = [](const Component* c) { return c->destroyed_; };
    // Raw pointers leave these lists before the components they point to are freed below.
    std::erase_if(updates_, dead);
    std::erase_if(lateUpdates_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(pendingAwake_, dead);
    // Only objects that lost components, and of those only the ones that live on.
    for (GameObject* o : diedOn_)
      if (!o->destroyed_ &&
          std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; }) > 0)
        ++o->componentSetVersion_;
    diedOn_.clear();
  }
  if (objectsDied_) {
    objectsDied_ = false;
    for (GameObject* o : deadTops_) {
      Transform& t = o->transform();
      // A living parent must drop its pointer to the dead child before the child's memory goes.
      if (t.parent() && !t.parent()->gameObject().destroyed_) t.DetachFromParent();
    }
    deadTops_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
  }
}

// --- queries and services ---

GameObject* Scene::Find(const std::string& name) const {
  // Returns the first match in creation order, passing over inactive objects.
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

int Scene::objectCount() const {
  int n = 0;
  for (const auto& o : objects_)
    if (!o->destroyed_) ++n;
  return n;
}

// Compares the exact type key given to AddService; a base or derived type does not match.
Service* Scene::FindServiceByType(std::type_index type) const {
  for (const auto& [t, s] : services_)
    if (t == type) return s.get();
  return nullptr;
}

void Scene::AddService(std::type_index type, std::unique_ptr<Service> s) { services_.emplace_back(type, std::move(s)); }

}  // namespace eng

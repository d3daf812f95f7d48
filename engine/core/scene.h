// Scene: owns every game object and runs the frame in its fixed order. Engine services (physics,
// tweens, navigation, ...) attach to it by type and take part in the phases of the frame.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/core/transform_store.h"

namespace eng {

class Scene;

// A recipe that builds a fresh object hierarchy and returns its root.
class Template {
 public:
  using Builder = std::function<GameObject&(Scene&)>;
  Template() = default;
  Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(build_); }
  GameObject& Build(Scene& scene) const { return build_(scene); }

 private:
  std::string name_;
  Builder build_;
};

// The phases of a frame in which services run.
enum class Phase {
  Input,    // after Start, before physics: the UI takes this frame's presses first
  Physics,  // then, before Update: fixed steps and contact callbacks
  Tweens,   // after timed sequences
  Movers,   // navigation agents and path followers, before LateUpdate
};

class Service {
 public:
  virtual ~Service() = default;
  virtual void Run(Phase, float /*deltaTime*/) {}
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Objects made outside a template batch get their creation hooks at once.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  // Builds the template; Awake then OnEnable of every new component run before it returns.
  GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
  GameObject& Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  // Runs `build` with creation hooks held back, then runs them all: used to assemble a scene so
  // every object exists and is configured before any Awake.
  void Batch(const std::function<void()>& build);

  // Destroy at the end of this frame, or after `delay` seconds of game time; the earlier wins.
  void Destroy(GameObject& obj, float delay = 0.0f);
  void Destroy(Component& c, float delay = 0.0f);
  void Destroy(GameObject* obj, float delay = 0.0f) {
    if (obj) Destroy(*obj, delay);
  }
  // Destroys at once, running OnDisable and OnDestroy; for teardown and tests.
  void DestroyImmediate(GameObject& obj);

  // Scene loads. A kept object survives every later load together with everything under it; one
  // kept while under a parent that is not kept is lifted to the top of the scene (keeping its
  // world placement) when a load comes. LoadScene destroys every other object (OnDisable and
  // OnDestroy run), then `build` makes the new scene's objects, whose creation hooks run once all
  // of them exist. Called during a frame, the load happens at the end of that frame, after its
  // destroys; a later call in the same frame replaces an earlier one.
  void KeepAcrossLoads(GameObject& obj);
  void LoadScene(std::function<void(Scene&)> build);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
  }
  GameObject* Find(const std::string& name) const;
  int objectCount() const;

  // Where every transform of the scene keeps its placement.
  TransformStore& transforms() { return transforms_; }

  // Service of type S, made on first use with S(Scene&).
  template <class S>
  S& GetService();
  template <class S>
  S* FindService() const;

  // One frame of the fixed order: applies the queued input (Input::NewFrame), advances time by
  // `unscaledDelta` real seconds, then runs starts, physics, updates, sequences, tweens, movers,
  // late updates and destroys. Rendering is the caller's.
  void Frame(float unscaledDelta);
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

 private:
  friend class GameObject;
  friend class Component;
  struct Running {
    Component* owner;
    Sequence::Handle handle;
    double resumeAt;
    int suspendedFrame;
    bool stopped;
  };
  struct Delayed {
    Ref<Object> target;
    GameObject* object;
    Component* component;
    double when;
  };

  void RegisterComponent(Component& c, bool hasUpdate, bool hasLateUpdate);
  void AwakenPending();
  void AwakenComponent(Component& c);
  void NotifyEnable(Component& c);
  void NotifyDisable(Component& c);
  void StartSequence(Component& owner, Sequence seq);
  void Resume(size_t index);
  void StopSequences(const Component& owner);
  void RunStarts();
  void RunSequences();
  void ScheduleDestroy(GameObject* obj, Component* c, float delay);
  void RunDueDelayedDestroys();
  void FlushDestroys();
  void RunLoad(const std::function<void(Scene&)>& build);
  void MarkObjectDestroyed(GameObject& obj);
  void MarkComponentDestroyed(Component& c);
  void Compact();
  void RunServices(Phase phase, float dt);
  Service* FindServiceByType(std::type_index type) const;
  void AddService(std::type_index type, std::unique_ptr<Service> s);

  TransformStore transforms_;  // first in, last out: every transform of the objects below keeps a slot
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingAwake_;
  std::vector<Running> sequences_;
  Sequence::Handle runningHandle_{};
  std::vector<Delayed> delayed_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
  std::function<void(Scene&)> pendingLoad_;
  int batchDepth_ = 0;
  bool inFrame_ = false;
  bool needsCompact_ = false;
  bool startsDue_ = false;  // a component may have become ready to start since the last pass
  bool objectsDied_ = false;
  std::vector<GameObject*> diedOn_;    // objects that lost a component since the last compaction
  std::vector<GameObject*> deadTops_;  // destroyed objects that were under a living parent
  bool tearingDown_ = false;
};

template <class S>
S& Scene::GetService() {
  if (Service* s = FindServiceByType(typeid(S))) return static_cast<S&>(*s);
  auto owned = std::make_unique<S>(*this);
  S& ref = *owned;
  AddService(typeid(S), std::move(owned));
  return ref;
}

template <class S>
S* Scene::FindService() const {
  return static_cast<S*>(FindServiceByType(typeid(S)));
}

}  // namespace eng

// Component: the base of everything attached to a game object, with the lifecycle hooks the
// scene calls. Behaviour adds the enabled flag that gates the per-frame hooks.
#pragma once
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
struct Collision;
class Collider;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;

  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Timed sequences run on game time and stop when this component is destroyed, when its object
  // is deactivated, or on StopAllSequences.
  void StartSequence(Sequence sequence);
  void StopAllSequences();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTransformParentChanged() {}

 protected:
  Component() = default;
  bool enabledFlag() const { return enabled_; }
  void SetEnabledFlag(bool value);

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not
  bool hasUpdate_ = false;
  bool hasLateUpdate_ = false;
  bool destroyed_ = false;
};

// A component with an enabled flag; disabled behaviours get no Start, Update or LateUpdate.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabledFlag(); }
  void SetEnabled(bool value) { SetEnabledFlag(value); }
};

}  // namespace eng

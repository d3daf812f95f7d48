// GameObject: a named, tagged node of the scene that owns its transform and components.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;

// Components and the transform keep a pointer or reference back to this object, so its address
// must stay fixed; Object deletes copying, and the scene holds it through a unique_ptr.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }

  // Marked by Scene::KeepAcrossLoads.
  bool keptAcrossLoads() const { return keptAcrossLoads_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  // Matches by dynamic_cast, so T may also be a base class, and the component added first wins.
  // Destroyed components stay in the list until Scene::Compact, hence the test.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // The search begins with this object and climbs to the root, whatever the active flags say.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  // An inactive object ends the search of its whole branch, as nothing below it can be active in
  // the hierarchy.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_.children())
      if (T* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  // Self first, then descendants depth first in child order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added to or removed from this object: a search for one by
  // type need not run again while it stays the same.
  unsigned componentSetVersion() const { return componentSetVersion_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  // One vector is passed down the recursion, so the order is kept without merging a list per
  // level.
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject().CollectInChildren(out, includeInactive);
  }
  // Bridges the AddComponent template to the scene, so this header needs no definition of Scene.
  void Register(Component& c, bool hasUpdate, bool hasLateUpdate);
  void OnParentChanged();
  void RefreshActive(bool notify);

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  // Declared before components_, so it is destroyed after them.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // Scene::Compact raises it once per sweep that frees components here, not at the moment one is
  // marked destroyed.
  unsigned componentSetVersion_ = 0;
  bool activeSelf_ = true;
  // Cached: own flag and the parent's cached flag together. RefreshActive must run after either
  // changes.
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool keptAcrossLoads_ = false;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  // Owner and list entry must be in place before Register, which may run Awake at once, and Awake
  // may look up components through the owner.
  ref.owner_ = this;
  components_.push_back(std::move(owned));
  ++componentSetVersion_;
  // A class that declares its own Update or LateUpdate is put on the per-frame lists.
  constexpr bool hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  // If T only inherits the method, &T::LateUpdate has the type void (Component::*)(); if T
  // declares it, the class in that type is T, so the types differ. The name must be accessible and
  // not overloaded in T.
  constexpr bool hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  Register(ref, hasUpdate, hasLateUpdate);
  return ref;
}

// These forwarders need the full GameObject, so they are defined here. AddComponent sets owner_
// after construction, so a component's constructor must not call them.
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace eng

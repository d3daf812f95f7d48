#include "engine/core/game_object.h"

#include "engine/core/scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(true);
}

void GameObject::Register(Component& c, bool hasUpdate, bool hasLateUpdate) {
  scene_.RegisterComponent(c, hasUpdate, hasLateUpdate);
}

void GameObject::OnParentChanged() {
  RefreshActive(true);
  for (auto& c : components_)
    if (!c->destroyed_ && c->awoken_) c->OnTransformParentChanged();
}

// Recomputes the hierarchy flag from the parent and tells components when it flips: activation
// wakes components that never woke and enables the rest; deactivation disables them and stops
// their timed sequences.
void GameObject::RefreshActive(bool notify) {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) scene_.startsDue_ = true;
  if (notify && !destroyed_) {
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.destroyed_) continue;
      if (now) {
        if (!c.awoken_)
          scene_.AwakenComponent(c);
        else if (c.enabled_)
          scene_.NotifyEnable(c);
      } else {
        scene_.NotifyDisable(c);
        scene_.StopSequences(c);
      }
      if (activeInHierarchy_ != now) return;  // a hook flipped us again; that call finished the job
    }
  }
  for (Transform* child : std::vector<Transform*>(transform_.children())) child->gameObject().RefreshActive(notify);
}

}  // namespace eng

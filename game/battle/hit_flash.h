// The short white flash of a titan part that a shot strikes: the part's renderers draw with a
// bright unlit material for a moment, then get their own back.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Material;
class MeshRenderer;
}  // namespace eng

class HitFlash : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> wholeBody;  // flashed when the struck collider shows nothing itself
  float seconds = 0.08f;

  // Flashes what `struck` shows, or the whole body when it shows nothing (a titan's one capsule).
  void Flash(eng::GameObject& struck);

  void Update() override;
  void OnDestroy() override;

 private:
  struct Lit {
    eng::Ref<eng::MeshRenderer> renderer;
    std::shared_ptr<eng::Material> own;
  };
  void Restore();

  std::vector<Lit> lit_;
  float left_ = 0.0f;
};

// A soft dark disc on the ground under a titan or a falling piece, which grounds it in the scene.
// It shrinks as its caster rises, hides while the caster is inactive and goes with it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"

class BlobShadow : public eng::Behaviour {
 public:
  float radius = 1.0f;
  // The ground lies at the height of this object (a titan's feet); when it is gone, at the height
  // it last had.
  eng::Ref<eng::GameObject> ground;
  float groundY = 0.0f;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  eng::Ref<eng::GameObject> disc_;
};

// Gives a piece breaking off a body its own shadow on the ground its body stands on.
void CastPieceShadow(eng::GameObject& piece);

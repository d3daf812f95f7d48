#include "game/battle/ragdoll_controller.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/blob_shadow.h"

namespace {
constexpr float kLoosePieceLifetime = 4.0f;
}

void RagdollController::Awake() {
  if (ragdoll) ragdoll->SetActive(false);
  if (typeBodyCharacter == TypeBodyCharacter::LooseCharacter) piecesAtStart_ = PiecesOn();
}

int RagdollController::PiecesOn() const {
  return static_cast<int>(GetComponentsInChildren<eng::Rigidbody>().size());
}

bool RagdollController::MostlyShotAway() const {
  return typeBodyCharacter == TypeBodyCharacter::LooseCharacter && piecesAtStart_ > 0 && PiecesOn() * 3 < piecesAtStart_;
}

void RagdollController::OnDestroy() {
  if (ragdoll && !ragdoll->transform().IsChildOf(transform())) scene().Destroy(*ragdoll);
  for (const eng::Ref<eng::GameObject>& piece : loosePieces_)
    if (piece) scene().Destroy(*piece);
}

void RagdollController::ToggleDead() {
  const bool wasDead = dead;
  dead = !dead;
  if (wasDead) {
    if (ragdoll) {
      ragdoll->SetActive(false);
      ragdoll->transform().SetParent(&transform(), true);
    }
    if (animatedModel) animatedModel->SetActive(true);
    return;
  }
  if (typeBodyCharacter == TypeBodyCharacter::LooseCharacter) {
    BreakApart();
    return;
  }
  if (animatedModel && ragdoll) CopyTransformData(animatedModel->transform(), ragdoll->transform());
  if (ragdoll) ragdoll->SetActive(true);
  if (animatedModel) animatedModel->SetActive(false);
  // The fallen body lies on its own: the titan's object, still nudged by the walkers around it,
  // must not drag the bodies along and keep them from coming to rest.
  if (ragdoll) ragdoll->transform().SetParent(nullptr, true);
}

// Every piece with its own body falls free under gravity and is gone a few seconds later, or with
// the titan if that goes first; parts without a body stay on the titan and leave with it.
void RagdollController::BreakApart() {
  if (auto* agent = GetComponentInParent<eng::NavMeshAgent>()) agent->isStopped = true;
  // The pieces cast their own shadows now, the body's one goes.
  if (animatedModel)
    if (auto* shadow = animatedModel->GetComponent<BlobShadow>()) shadow->SetEnabled(false);
  const std::vector<eng::Collider*> colliders = GetComponentsInChildren<eng::Collider>();
  for (eng::Collider* collider : colliders) {
    eng::Rigidbody* body = collider->attachedRigidbody();
    if (!body) continue;
    CastPieceShadow(collider->gameObject());
    body->SetUseGravity(true);
    body->SetKinematic(false);
    collider->transform().SetParent(nullptr, true);
    scene().Destroy(collider->gameObject(), kLoosePieceLifetime);
    loosePieces_.emplace_back(&collider->gameObject());
  }
}

void RagdollController::CopyTransformData(const eng::Transform& source, eng::Transform& destination) {
  if (source.childCount() != destination.childCount()) {
    eng::LogWarning("Invalid transform copy, they need to match transform hierarchies");
    return;
  }
  for (int i = 0; i < source.childCount(); ++i) {
    const eng::Transform& from = *source.GetChild(i);
    eng::Transform& to = *destination.GetChild(i);
    to.SetPositionAndRotation(from.position(), from.rotation());
    CopyTransformData(from, to);
  }
}

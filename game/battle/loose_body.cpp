#include "game/battle/loose_body.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/blob_shadow.h"
#include "game/state/game_sounds.h"

void BreakOff(eng::Collider& piece, eng::GameObject* container) {
  eng::Rigidbody& body = *piece.attachedRigidbody();
  // A piece that was held on a body breaks off with a crack and casts its own shadow from now on.
  if (body.isKinematic()) {
    CastPieceShadow(piece.gameObject());
    Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.pieceLoose, 0.7f);
  }
  body.SetKinematic(false);
  body.SetUseGravity(true);
  if (piece.transform().parent() && container) piece.transform().SetParent(&container->transform(), true);
}

void LooseBody::AddPiece(eng::GameObject& piece, const eng::Vec3& centre, const eng::Vec3& size, bool upper) {
  pieces_.push_back({&piece, centre.y + size.y * 0.5f, upper});
}

// A piece is still on the body while it hangs under the titan, held in place (kinematic).
bool LooseBody::OnBody(const Piece& piece) const {
  if (!piece.object || !piece.object->transform().IsChildOf(transform())) return false;
  const auto* body = piece.object->GetComponent<eng::Rigidbody>();
  return body && body->isKinematic();
}

bool LooseBody::AfterHit() {
  bool standing = false;
  float top = 0.0f;
  for (const Piece& piece : pieces_) {
    if (!OnBody(piece)) continue;
    standing = standing || piece.upper;
    top = std::max(top, piece.top);
  }
  if (healthBar) {
    eng::Transform& bar = healthBar->transform();
    const eng::Vec3 at = bar.localPosition();
    if (top + barAbove < at.y) bar.SetLocalPosition(eng::Vec3(at.x, top + barAbove, at.z));
  }
  return standing;
}

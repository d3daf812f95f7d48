#include "game/battle/loose_body.h"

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

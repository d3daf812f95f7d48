#include "game/battle/loose_body.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/battle/blob_shadow.h"
#include "game/state/game_sounds.h"

namespace {
constexpr float kTouchTolerance = 0.05f;  // rest-pose boxes closer than this hold each other
constexpr float kGroundedHeight = 0.3f;   // a piece whose rest box reaches this low stands on the ground
}  // namespace

void BreakOff(eng::Collider& piece, eng::GameObject* container) {
  CastPieceShadow(piece.gameObject());
  eng::Rigidbody& body = *piece.attachedRigidbody();
  if (body.isKinematic()) Tolvik::Utils::GameSounds::Play(Tolvik::Utils::GameSounds::sounds.pieceLoose, 0.7f);
  body.SetKinematic(false);
  body.SetUseGravity(true);
  if (piece.transform().parent() && container) piece.transform().SetParent(&container->transform(), true);
  piece.gameObject().SetTag("Untagged");
}

void LooseBody::AddPiece(eng::GameObject& piece, const eng::Vec3& centre, const eng::Vec3& size, bool upper) {
  Piece added{&piece, centre - size * 0.5f, centre + size * 0.5f, {}, false, upper};
  added.grounded = added.min.y < kGroundedHeight;
  const int index = static_cast<int>(pieces_.size());
  for (int i = 0; i < index; ++i) {
    Piece& other = pieces_[static_cast<size_t>(i)];
    const bool apart = glm::any(glm::greaterThan(added.min, other.max + kTouchTolerance)) ||
                       glm::any(glm::greaterThan(other.min, added.max + kTouchTolerance));
    if (apart) continue;
    other.touching.push_back(index);
    added.touching.push_back(i);
  }
  pieces_.push_back(std::move(added));
}

// A piece is still on the body while it is held in place (kinematic) and has not been removed.
bool LooseBody::OnBody(const Piece& piece) const {
  if (!piece.object) return false;
  const auto* body = piece.object->GetComponent<eng::Rigidbody>();
  return body && body->isKinematic();
}

int LooseBody::DropUnsupported(eng::GameObject* container) {
  std::vector<char> held(pieces_.size(), 0);
  std::vector<int> open;
  for (size_t i = 0; i < pieces_.size(); ++i)
    if (pieces_[i].grounded && OnBody(pieces_[i])) {
      held[i] = 1;
      open.push_back(static_cast<int>(i));
    }
  while (!open.empty()) {
    const int at = open.back();
    open.pop_back();
    for (int next : pieces_[static_cast<size_t>(at)].touching) {
      const auto n = static_cast<size_t>(next);
      if (held[n] || !OnBody(pieces_[n])) continue;
      held[n] = 1;
      open.push_back(next);
    }
  }
  int dropped = 0;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (held[i] || !OnBody(pieces_[i])) continue;
    if (auto* collider = pieces_[i].object->GetComponent<eng::Collider>()) {
      BreakOff(*collider, container);
      ++dropped;
    }
  }
  return dropped;
}

bool LooseBody::AfterHit(eng::GameObject* container) {
  DropUnsupported(container);
  bool standing = false;
  float top = 0.0f;
  for (const Piece& piece : pieces_) {
    if (!OnBody(piece)) continue;
    standing = standing || piece.upper;
    top = std::max(top, piece.max.y);
  }
  if (healthBar) {
    eng::Transform& bar = healthBar->transform();
    const eng::Vec3 at = bar.localPosition();
    if (top + barAbove < at.y) bar.SetLocalPosition(eng::Vec3(at.x, top + barAbove, at.z));
  }
  return standing;
}

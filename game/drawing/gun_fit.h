// GunFit: makes any confirmed drawing a gun that fits the hand. Before the strokes become the gun
// it moves and scales their points so the drawing's bounds sit centred on the mount with their
// longer side `length` stroke units long, whatever size or place on the paper it was drawn at; once the
// mount is in the gun's place it puts the muzzle at the drawing's front end (its barrel side, +X
// on the paper) aimed at the far middle of the view. The component sits on the gun mount.
#pragma once
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

class GunFit : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> muzzle;  // the gun's muzzle: shots leave from it along its forward axis
  eng::Ref<eng::Camera> view;        // the camera the gun is held in front of
  float length = 9.0f;               // longer side of the fitted drawing, in the strokes' units
  float strokeScale = 1.0f;          // the strokes' scale on the mount
  float aimDistance = 60.0f;         // how far ahead of the camera the muzzle aims
  // Where the drawing is held on the gun, and its turn there for a drawing about as tall as it is
  // long. A long drawing (a rifle, a machine gun) is turned further round to show its side, as a
  // short one shows it at the held turn, and held a little smaller.
  eng::Ref<eng::GameObject> heldAt;
  eng::Quat heldTurn = eng::IdentityQuat();
  float longTurn = -40.0f;  // degrees more about the gun's up axis for the longest drawings
  float longShrink = 0.75f;  // their size, against a short drawing's

  // The drawing's bounds on the paper (x, y of its points).
  struct Bounds {
    eng::Vec2 min{0.0f}, max{0.0f};
  };

  // Rewrites the world points of every stroke under this object; none when nothing was drawn.
  std::optional<Bounds> FitDrawing();
  // Puts the muzzle at the fitted drawing's front end; call once the mount is in the gun's place.
  void PlaceMuzzle();

  // The front end of the fitted drawing, in the strokes' units (z is the strokes' depth).
  const eng::Vec3& frontEnd() const { return frontEnd_; }

 private:
  eng::Vec3 frontEnd_{0.0f};
  bool fitted_ = false;
};

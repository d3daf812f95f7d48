// Camera: renders the scene from its object's placement, looking along the object's +Z axis.
// Screen points are in pixels from the bottom-left corner of the screen; their z is the distance
// in world units in front of the camera. Viewport points are the same in 0..1.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/color.h"

namespace eng {

class Material;

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags {
  Skybox,      // the sky gradient of RenderSettings::skybox (solid colour when none is set)
  SolidColor,  // backgroundColor
  Depth,       // keep colour, clear depth
  Nothing,
};

// Depth-texture flags (bits, combined with |).
enum DepthTextureMode : int {
  kDepthTextureNone = 0,
  kDepthTextureDepth = 1,
  kDepthTextureDepthNormals = 2,
  kDepthTextureMotionVectors = 4,
};

class Camera : public Behaviour {
 public:
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the vertical extent of the view, in world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // cameras render in ascending depth
  int depthTextureMode = kDepthTextureNone;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  // Width / height: the screen's unless SetAspect fixed it.
  float aspect() const;
  void SetAspect(float value) { aspectOverride_ = value; }
  void ResetAspect() { aspectOverride_ = 0.0f; }
  int pixelWidth() const;
  int pixelHeight() const;

  Mat4 projectionMatrix() const;
  // World to eye space (OpenGL convention: the eye looks down its -Z).
  Mat4 worldToCameraMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Ray ScreenPointToRay(const Vec2& screen) const;

  // Turns the camera's object to face the target.
  void LookAt(const Vec3& target, const Vec3& up = kUp);

  // The enabled camera on an active object tagged "MainCamera"; else the first enabled camera; else null.
  static Camera* main();
  // Enabled cameras on active objects, in ascending depth.
  static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspectOverride_ = 0.0f;
};

}  // namespace eng
